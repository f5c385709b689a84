// Looking up a printer's record number by its name in a device table file.
#include "printdev/named_record.h"

#include <unistd.h>

#include <array>
#include <cstdint>

#include "printdev/record.h"

namespace printdev {

namespace {

constexpr int kMaxRecords = 32767;  // record numbers are signed 16-bit

// The text without the blanks (and NULs) at its end.
std::string_view TrimEnd(std::string_view text) {
  const size_t end = text.find_last_not_of(std::string_view(" \0", 2));
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// The printer name of a record: its 24 bytes up to the first NUL.
std::string_view RecordName(const std::array<uint8_t, kRecordSize>& record) {
  std::string_view name(reinterpret_cast<const char*>(record.data()) + field::printerName, kNameSize);
  return name.substr(0, name.find('\0'));
}

// Reads one whole record; false at the end of the table (a short last record is no record).
bool ReadRecord(int fd, std::array<uint8_t, kRecordSize>& record) {
  size_t got = 0;
  while (got < kRecordSize) {
    const ssize_t r = ::read(fd, record.data() + got, kRecordSize - got);
    if (r <= 0) return false;
    got += static_cast<size_t>(r);
  }
  return true;
}

}  // namespace

int FindRecordNamed(const std::string& tableName, std::string_view printerName) {
  const std::string_view wanted = TrimEnd(printerName.substr(0, printerName.find('\0')));
  if (wanted.empty()) return 0;
  const int fd = OpenTableFile(tableName);
  if (fd < 0) return 0;
  std::array<uint8_t, kRecordSize> record{};
  int found = 0;
  for (int n = 1; n <= kMaxRecords && found == 0 && ReadRecord(fd, record); ++n) {
    if (TrimEnd(RecordName(record)) == wanted) found = n;
  }
  ::close(fd);
  return found;
}

int DefaultRecordNumber(const std::string& tableName, std::string_view printerName) {
  const int found = FindRecordNamed(tableName, printerName);
  return found > 0 ? found : 1;
}

}  // namespace printdev
