#include "engine/MemoFileAccess.h"

#include "engine/MemoPath.h"

#include <sys/stat.h>

#include <map>
#include <utility>

namespace {

using FileKey = std::pair<uint64_t, uint64_t>;  // device and inode

std::mutex registryGuard;
std::map<FileKey, std::weak_ptr<const platform::ReadOnlyFile>> openMemoFiles;

// The memo file at path, shared with every other holder of the same file.
std::shared_ptr<const platform::ReadOnlyFile> OpenShared(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return nullptr;
    const FileKey key {info.st_dev, info.st_ino};
    std::lock_guard lock(registryGuard);
    if (auto shared = openMemoFiles[key].lock())
        return shared;
    auto file = std::make_shared<platform::ReadOnlyFile>();
    if (!file->Open(path)) {
        openMemoFiles.erase(key);
        return nullptr;
    }
    std::erase_if(openMemoFiles, [](const auto& entry) { return entry.second.expired(); });
    openMemoFiles[key] = file;
    return file;
}

}  // namespace

std::shared_ptr<const platform::ReadOnlyFile> MemoFileAccess::Get(const std::string& memoPath)
{
    std::lock_guard lock(guard_);
    if (memoPath != memoPath_ || diskPath_.empty()) {
        memoPath_ = memoPath;
        diskPath_ = FindMemoFileOnDisk(memoPath);
        file_.reset();
    }
    if (!file_)
        file_ = OpenShared(diskPath_);
    return file_;
}
