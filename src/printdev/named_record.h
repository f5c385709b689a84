// Finding a printer's record in a device table by its name, for the default
// printer settings: the record that holds the default printer in the table
// that is actually there, not a fixed number.
#pragma once

#include <string>
#include <string_view>

namespace printdev {

// Opens the table file `name` for reading (a plain name is matched the DOS way
// in the current directory); -1 when it is missing or not a regular file.
int OpenTableFile(const std::string& name);

// The number (from 1) of the first record of the table `tableName` whose
// printer name is `printerName` (each cut at its first NUL, blanks at the end
// aside, as the printer lists show names); 0 when no
// record holds it or the table cannot be read. At most the first 32767 records
// are looked at, the most a record number can reach.
int FindRecordNamed(const std::string& tableName, std::string_view printerName);

// FindRecordNamed, or 1 when no record holds the name.
int DefaultRecordNumber(const std::string& tableName, std::string_view printerName);

}  // namespace printdev
