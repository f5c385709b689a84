// The home folder of `veltrand --home`: the program's files live in the user's
// data folder instead of the current directory, so that a start from the
// desktop menu finds them. On the first start the folder is made and the
// installed sample data, printer table and commented port map are copied into it.
#pragma once

#include <filesystem>
#include <string>

namespace app {

// $XDG_DATA_HOME/veltrand when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/veltrand; empty when HOME is not an absolute path either.
// Either argument may be null (the variable is not set).
std::filesystem::path HomeFolder(const char* xdgDataHome, const char* home);

// The folder of the installed copies of VELTRAND.DAT and VELTRAND.PDT: beside
// the program's own install tree (bin/../share/veltrand) when there is one, else
// the folder the build was configured to install into.
std::filesystem::path SharedDataFolder();

// The folder that `veltrand FOLDER` runs in: FOLDER itself, or the folder of the
// data file named (VELTRAND.DAT in any case, as a file manager opens it). Empty,
// with `error`, when the argument is neither.
std::filesystem::path FolderNamed(const std::filesystem::path& argument, std::string& error);

// Makes `folder` (with its parents) the current directory, creating it when it
// is missing, and copies each file of `shared` that the folder does not hold
// yet. A file it copied on an earlier start (recorded in the folder's
// .veltrand-copied) that the user has not changed since is replaced by a newer
// installed one; a changed one is never touched. False with `error` when the
// folder cannot be made or entered; a file that cannot be copied is named in
// `warning` and the start goes on.
bool EnterHomeFolder(const std::filesystem::path& folder, const std::filesystem::path& shared, std::string& error,
                     std::string& warning);

}  // namespace app
