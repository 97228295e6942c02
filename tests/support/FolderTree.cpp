#include "support/FolderTree.h"

#include <fstream>
#include <stdexcept>

namespace testsupport {

void MakeTree(const std::filesystem::path& root, std::initializer_list<std::string> entries)
{
    for (const std::string& entry : entries) {
        const std::filesystem::path path = root / entry;
        if (!entry.empty() && entry.back() == '/') {
            std::filesystem::create_directories(path);
            continue;
        }
        std::filesystem::create_directories(path.parent_path());
        std::ofstream file(path);
        if (!file)
            throw std::runtime_error("cannot create " + path.string());
    }
}

}  // namespace testsupport
