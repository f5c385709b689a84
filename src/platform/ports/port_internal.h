// What the port files share inside the platform: the targets a port reaches and the
// checks of a device or file before it is opened. Not for use outside ports*.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ports/ports.h"

namespace ports::internal {

// True while a stand-in serves every port (ports.cpp).
bool StandInServes();

// DOS error codes reported by LastError.
constexpr uint16_t kFileNotFound = 2, kPathNotFound = 3, kAccessDenied = 5, kWriteFault = 29;

std::string Upper(std::string_view text);

// What a port's target is, told by its text.
enum class TargetKind {
  Device,    // under /dev/
  File,      // any other file name: receives the bytes
  PageFile,  // a file name ending in .pdf or .png: receives the page
  Cups,      // cups:QUEUE, the page as a PDF job
  CupsRaw,   // cups-raw:QUEUE, the bytes as a raw job
};
struct Target {
  TargetKind kind = TargetKind::File;
  std::string name;  // device path, file name or queue ("" the default destination)
  PageFormat format = PageFormat::Pdf;  // of a page file
  bool pathsAllowed = false;            // a file may be a path from / or ~/ (a target of the port map)
};
Target ParseTarget(const std::string& target);

// The queue of a CUPS target as a user reads it: its name, or "(default)".
inline std::string QueueName(const Target& target) { return target.name.empty() ? "(default)" : target.name; }

// True when the target leads to CUPS.
inline bool IsCups(const Target& target) {
  return target.kind == TargetKind::Cups || target.kind == TargetKind::CupsRaw;
}

// True when the CUPS queue of the target takes jobs now; its state in words goes to
// *words. The server is asked once per port map hold.
bool CupsReady(const Target& target, std::string* words = nullptr);
// A queue's state kept by the port map hold ("" ready); nothing outside a hold or
// before it was asked. HoldQueueState keeps one while a hold lives.
const std::string* HeldQueueState(const std::string& queue);
void HoldQueueState(const std::string& queue, const std::string& state);

// The device a /dev/ target really is, when it is a printer or serial device (a link
// or ".." leading outside /dev/, or any other kind of device, is none); "" otherwise.
std::string PrinterDevicePath(const std::string& target);

// Where a file or page-file target is written, and whether it may be (see Open and
// file_targets.cpp): the one decision of a print and of the listing of the ports.
struct FileDecision {
  uint16_t fault = 0;  // 0 when the file may be written, else a DOS error code
  std::string path;    // where it is written, {screen} and {n} filled in
  std::string reason;  // why it may not be, in words; "" when it may
};
FileDecision DecideFile(const Target& target, std::string_view keepPath);
// The user's documents folder: XDG_DOCUMENTS_DIR of user-dirs.dirs, else ~/Documents;
// "" without a home folder. It need not exist.
std::string DocumentsFolder();
// The name {screen} stands for: the title of the jobs (see SetJobTitle).
const std::string& JobTitle();

// ---- the Linux devices (real_devices.cpp) ----
// Opens a printer or serial device without waiting on it, output processing off so
// the stream reaches the printer byte for byte; -1 with errno set (ENODEV when the
// opened file is no printer device after all).
int OpenDevice(const std::string& path, int mode);
// The BIOS status byte of the printer device open as `fd` (a USB printer has no busy line).
uint8_t DeviceParallelStatus(int fd, bool usb);
// The BIOS line status of the serial device open as `fd`: the error counters that
// grew since the last read for `port`.
uint8_t DeviceSerialStatus(int fd, const std::string& port);

// ---- documents: a print kept whole until its port closes (port_documents.cpp) ----
struct Document {
  Target target;                // a page file or a CUPS queue
  std::string path;             // where a page file is written
  std::vector<uint8_t> stream;  // every byte the print sent
};
// Checks a document's target when its port opens: 0, or a DOS error code with the
// reason in *reason.
uint16_t OpenDocument(const Target& target, std::string_view keepPath, Document* document, std::string* reason);
// Keeps the bytes; fewer are taken once the document reaches its limit.
size_t AppendToDocument(Document& document, const uint8_t* bytes, size_t count);
// Makes the page file or sends the job; false with LastDocumentError set.
bool FinishDocument(Document& document);
// Forgets the reason of an earlier document: every close starts without one.
void ClearDocumentError();

}  // namespace ports::internal
