// Messages that quote what a file or a server holds (a name, a price, a queue)
// reach the terminal with its control characters shown escaped, so that the text
// of a file can never move the cursor, clear the screen or retitle the window.
#pragma once

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace cli {

// `text` with every control character other than a line feed or a tab (the bytes
// 0x00 to 0x1F and 0x7F, the C1 controls U+0080 to U+009F in UTF-8, and a byte 0x80
// to 0x9F that continues no UTF-8 character) written as \xHH ("\x1b"); everything
// else as it is.
std::string Printable(std::string_view text);

// A stream buffer that passes what is written to it on to `target` as Printable
// makes it, however the writes cut the text.
class EscapingBuffer : public std::streambuf {
 public:
  explicit EscapingBuffer(std::streambuf* target);
  ~EscapingBuffer() override;

 protected:
  int overflow(int c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  class Escaper;
  bool Put(const std::string& out);

  std::streambuf* target_;
  std::unique_ptr<Escaper> escaper_;
};

// From now on, what `stream` writes goes out as Printable makes it. For the
// standard error of a tool (and the standard output of one that only lists).
void EscapeControlsOf(std::ostream& stream);

}  // namespace cli
