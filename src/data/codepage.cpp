// Conversions through the C library's iconv, one character at a time from UTF-8
// so that a character without a CP437 form can be replaced and counted.
#include "data/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace codepage {

namespace {

constexpr const char* kCodePage = "IBM437";

// An iconv descriptor, closed when it goes.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (Usable()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool Usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Appends the conversion of `in` to `out`; false when iconv refuses it.
  bool Convert(std::string_view in, std::string& out) {
    char buffer[64];
    char* source = const_cast<char*>(in.data());
    size_t left = in.size();
    while (left > 0) {
      char* target = buffer;
      size_t room = sizeof buffer;
      size_t done = iconv(cd_, &source, &left, &target, &room);
      out.append(buffer, static_cast<size_t>(target - buffer));
      if (done == static_cast<size_t>(-1) && errno != E2BIG) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return false;
      }
    }
    return true;
  }

 private:
  iconv_t cd_;
};

// The length of the UTF-8 sequence at the start of `text`, 0 when it is none
// (a stray continuation byte, a cut or overlong sequence, a surrogate, beyond U+10FFFF).
size_t SequenceLength(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(0);
  size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0 || n > text.size()) return 0;
  uint32_t code = n == 1 ? lead : lead & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[n] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return n;
}

}  // namespace

FromUtf8 Utf8ToCp437(std::string_view utf8) {
  FromUtf8 result;
  Converter converter(kCodePage, "UTF-8");
  while (!utf8.empty()) {
    const size_t n = SequenceLength(utf8);
    if (n == 0) {
      result.valid = false;
      return result;
    }
    if (n == 1) {
      result.text += utf8[0];
    } else if (!converter.Usable() || !converter.Convert(utf8.substr(0, n), result.text)) {
      result.text += '?';
      ++result.replaced;
    }
    utf8.remove_prefix(n);
  }
  return result;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  Converter converter("UTF-8", kCodePage);
  for (char c : cp437) {
    if (static_cast<uint8_t>(c) < 0x80) out += c;
    else if (!converter.Usable() || !converter.Convert(std::string_view(&c, 1), out)) out += '?';
  }
  return out;
}

}  // namespace codepage
