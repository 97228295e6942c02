#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>

namespace testsupport {

// Creates folders and empty files below root: a relative path that ends in '/' is a
// folder, any other a file (its folders are made as needed).
void MakeTree(const std::filesystem::path& root, std::initializer_list<std::string> entries);

}  // namespace testsupport
