// What the port files share inside the platform: the targets a port reaches and the
// checks of a device or file before it is opened. Not for use outside ports*.cpp.
#pragma once

#include <string>
#include <string_view>

namespace ports::internal {

// DOS error codes reported by LastError.
constexpr uint16_t kFileNotFound = 2, kPathNotFound = 3, kAccessDenied = 5, kWriteFault = 29;

std::string Upper(std::string_view text);

// Targets under /dev/ are devices; anything else is a file name.
bool IsDevicePath(const std::string& target);

// The device a /dev/ target really is, when it is a printer or serial device (a link
// or ".." leading outside /dev/, or any other kind of device, is none); "" otherwise.
std::string PrinterDevicePath(const std::string& target);

}  // namespace ports::internal
