// Printable and the escaping stream buffer of escape.h.
#include "cli/escape.h"

#include <cstdio>
#include <sstream>
#include <streambuf>

namespace cli {

namespace {

void Escape(unsigned char c, std::string& out) {
  char hex[5];
  std::snprintf(hex, sizeof hex, "\\x%02x", c);
  out += hex;
}

// Escapes a text byte by byte. It follows UTF-8 just far enough to find the C1
// controls: U+0080 to U+009F (0xC2 then 0x80 to 0x9F), and a byte 0x80 to 0x9F
// that continues no character, which a terminal that is not set to UTF-8 reads as
// a control (0x9B starts a command as ESC [ does). A 0xC2 waits for the next byte.
}  // namespace

class EscapingBuffer::Escaper {
 public:
  void Take(unsigned char c, std::string& out) {
    const bool continuation = c >= 0x80 && c <= 0xBF;
    if (heldLead_) {
      heldLead_ = false;
      if (c <= 0x9F && continuation) {
        Escape(0xC2, out);
        Escape(c, out);
        return;
      }
      out += static_cast<char>(0xC2);
      if (continuation) return out += static_cast<char>(c), void();
    }
    if (continuation && following_ > 0) {
      --following_;
      out += static_cast<char>(c);
      return;
    }
    following_ = 0;
    if (c == 0xC2) {
      heldLead_ = true;
    } else if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F || (continuation && c <= 0x9F)) {
      Escape(c, out);
    } else {
      if (c >= 0xC3 && c <= 0xDF) following_ = 1;
      else if (c >= 0xE0 && c <= 0xEF) following_ = 2;
      else if (c >= 0xF0 && c <= 0xF4) following_ = 3;
      out += static_cast<char>(c);
    }
  }
  // A 0xC2 still held goes out as it is.
  void Finish(std::string& out) {
    if (heldLead_) out += static_cast<char>(0xC2);
    heldLead_ = false;
  }

 private:
  bool heldLead_ = false;  // a 0xC2 waits for its next byte
  int following_ = 0;      // continuation bytes the current character still has
};

EscapingBuffer::EscapingBuffer(std::streambuf* target) : target_(target), escaper_(std::make_unique<Escaper>()) {}
EscapingBuffer::~EscapingBuffer() = default;

int EscapingBuffer::overflow(int c) {
  if (c == traits_type::eof()) return traits_type::not_eof(c);
  std::string out;
  escaper_->Take(static_cast<unsigned char>(c), out);
  return Put(out) ? c : traits_type::eof();
}

std::streamsize EscapingBuffer::xsputn(const char* s, std::streamsize n) {
  std::string out;
  for (std::streamsize i = 0; i < n; ++i) escaper_->Take(static_cast<unsigned char>(s[i]), out);
  return Put(out) ? n : 0;
}

int EscapingBuffer::sync() {
  std::string out;
  escaper_->Finish(out);
  return Put(out) ? target_->pubsync() : -1;
}

bool EscapingBuffer::Put(const std::string& out) {
  return target_->sputn(out.data(), static_cast<std::streamsize>(out.size())) ==
         static_cast<std::streamsize>(out.size());
}


std::string Printable(std::string_view text) {
  std::stringbuf target;
  EscapingBuffer escaping(&target);
  escaping.sputn(text.data(), static_cast<std::streamsize>(text.size()));
  escaping.pubsync();
  return target.str();
}

void EscapeControlsOf(std::ostream& stream) {
  // Never freed: the standard streams write through it until the very end of the
  // program, after every static object is gone.
  stream.rdbuf(new EscapingBuffer(stream.rdbuf()));
}

}  // namespace cli
