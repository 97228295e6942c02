#pragma once
#include <string>

// The existence tests of the dialogs and the folder search, on paths as the file system
// takes them (UTF-8).
namespace pathchecks {

// Something (a file, a folder, anything) exists at the path; false for an empty path.
bool PathExists(const std::string& path);

// The path names a folder, or a link to one.
bool IsFolder(const std::string& path);

}  // namespace pathchecks
