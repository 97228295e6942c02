#include "engine/MemoPath.h"

#include "dbengine/AsciiCase.h"
#include "engine/PathWithoutExtension.h"
#include "platform/SharedAppState.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

std::string MemoFilePath(const std::string& tablePath, const char* extension)
{
    return PathWithoutExtension(tablePath) + extension;
}

std::string FindMemoFileOnDisk(const std::string& memoPath)
{
    std::error_code error;
    if (std::filesystem::exists(memoPath, error))
        return memoPath;
    const auto slash = memoPath.rfind(kPathSeparator);
    const std::string folder = slash == std::string::npos ? std::string(".") : memoPath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? memoPath : memoPath.substr(slash + 1);
    std::vector<std::string> matches;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string candidate = it->path().filename().string();
        if (dbengine::EqualsIgnoringCase(candidate, name))
            matches.push_back(candidate);
    }
    if (matches.empty())
        return memoPath;
    const std::string& first = *std::min_element(matches.begin(), matches.end());
    return slash == std::string::npos ? first : folder + first;
}
