// Device tables: choosing the table (file or memory), loading and checking one
// record, and the working values derived from it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/dos/dos.h"
#include "printdev/named_record.h"
#include "printdev/state.h"

namespace printdev {

namespace {

constexpr size_t kMaxTableName = 64;  // characters of deviceTableName

// The file to read a table from: a plain name is matched the DOS way in the
// current directory; a path is taken as it stands.
std::string TablePath(const std::string& name) {
  if (dos::IsPlainFileName(name)) {
    if (auto found = dos::FindFile(name)) return *found;
  }
  return name;
}

int OpenTable() { return OpenTableFile(state.deviceTableName); }

// Reads record n of the table file into the current record; false with its code.
bool ReadRecordFromFile(int n) {
  int fd = OpenTable();
  if (fd < 0) {
    state.lastDosError = 2;  // file not found
    SetStatus(TableNotFound);
    return false;
  }
  bool ok = false;
  const int64_t offset = static_cast<int64_t>(static_cast<int16_t>(n) - 1) * static_cast<int64_t>(kRecordSize);
  const off_t reached = offset < 0 ? -1 : ::lseek(fd, static_cast<off_t>(offset), SEEK_SET);
  if (reached < 0 || reached != offset) {
    state.lastDosError = 25;  // seek error
    SetStatus(InvalidTable);
  } else {
    size_t got = 0;
    while (got < kRecordSize) {
      ssize_t r = ::read(fd, state.record.data() + got, kRecordSize - got);
      if (r <= 0) break;
      got += static_cast<size_t>(r);
    }
    if (got < kRecordSize) {
      state.lastDosError = 30;  // read fault
      SetStatus(FileReadError);
    } else if (NameCheck(state.record.data()) != state.record[field::recordCheck]) {
      SetStatus(InvalidDeviceRecord);
    } else {
      ok = true;
    }
  }
  ::close(fd);
  return ok;
}

// The working values of a freshly loaded record.
void DeriveWorkingValues() {
  const uint8_t* r = state.record.data();
  state.horizontalResolution = ReadInt16(r, field::horizontalDpi);
  state.verticalResolution = ReadInt16(r, field::verticalDpi);
  for (int k = 0; k < kSequenceCount; ++k) {
    state.sequenceStart[k] = static_cast<uint16_t>(field::sequenceArea + ReadWord(r, field::sequenceOffsets + 2 * k));
  }
  state.transformActive = r[field::reverseBits] || r[field::shiftLeft] || r[field::orMask] ||
                          r[field::addValue] || r[field::doubledByte];
  const int bits = r[field::bitsPerByte];
  state.bytesPerColumn = static_cast<uint8_t>((r[field::pinsPerPass] - 1) / bits + 1);
  state.padBytes = static_cast<uint8_t>(((r[field::headBits] - 1) / bits + 1) - state.bytesPerColumn);
  state.planeCount = LayoutOf(r[field::graphicsMode]) == Layout::ColourRows ? 4 : 1;
}

}  // namespace

// Only a regular file is a table: DOS could not open a directory as a file, and
// a pipe or device could keep the load waiting.
int OpenTableFile(const std::string& name) {
  int fd = ::open(TablePath(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st{};
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    fd = -1;
  }
  return fd;
}

std::string TableFilePath() { return state.memoryTable ? std::string() : TablePath(state.deviceTableName); }

uint8_t NameCheck(const uint8_t* record) {
  uint8_t check = 0;
  for (size_t i = 0; i < kNameSize && record[i] != 0; ++i) check ^= record[i];
  return check;
}

Layout LayoutOf(uint8_t graphicsMode) {
  switch (graphicsMode) {
    case 'F': case 'f': case 'H': case 'h': case 'P': case 'p':
      return Layout::Rows;
    case 'C': case 'c':
      return Layout::ColourRows;
    default:
      return Layout::Columns;
  }
}

const char* RecordFault(const uint8_t* record) {
  const int bits = record[field::bitsPerByte];
  if (bits < 1 || bits > 8) return "bitsPerByte is not 1 to 8";
  if (record[field::headBits] < record[field::pinsPerPass]) return "headBits is below pinsPerPass";
  if (LayoutOf(record[field::graphicsMode]) == Layout::Columns && record[field::pinsPerPass] == 0) {
    return "a column layout needs at least one pin";
  }
  for (int k = 0; k < kSequenceCount; ++k) {
    const size_t start = field::sequenceArea + ReadWord(record, field::sequenceOffsets + 2 * k);
    if (start >= kRecordSize) return "a sequence offset points outside the sequence area";
    if (std::memchr(record + start, kSequenceEnd, kRecordSize - start) == nullptr) {
      return "a sequence has no 0xFF inside the record";
    }
  }
  return nullptr;
}

bool SetDeviceTableName(std::string_view name) {
  if (name.size() > kMaxTableName) {
    SetStatus(ValueNotUsable);
    return false;
  }
  state.deviceTableName = std::string(name);
  return true;
}

std::string_view DeviceTableName() { return state.deviceTableName; }

void UseMemoryTable(const uint8_t* block, uint16_t count) {
  state.memoryTable = true;
  state.memoryBlock = block;
  state.memoryCount = block ? count : 0;
}

void UseFileTable() { state.memoryTable = false; }

bool LoadDeviceRecord(int n) {
  state.recordLoaded = false;
  if (state.memoryTable) {
    if (n < 1 || n > state.memoryCount) {
      SetStatus(ValueNotUsable);
      return false;
    }
    std::memcpy(state.record.data(), state.memoryBlock + static_cast<size_t>(n - 1) * kRecordSize, kRecordSize);
  } else if (!ReadRecordFromFile(n)) {
    return false;
  }
  // Records from memory skip the name check but never the safety checks: a record
  // that would make the library divide by zero or read past its end is refused.
  if (RecordFault(state.record.data()) != nullptr) {
    SetStatus(InvalidDeviceRecord);
    return false;
  }
  state.recordLoaded = true;
  DeriveWorkingValues();
  return true;
}

bool RecordLoaded() { return state.recordLoaded; }

const uint8_t* CurrentRecord() { return state.record.data(); }

}  // namespace printdev
