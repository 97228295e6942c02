#pragma once
#include "platform/SharedAppState.h"

#include <string>

// The path without the extension of its file name: up to, not including, the last '.'
// of the file name, or the whole path when the file name has none. A dot in a folder
// name never counts, so what is built on the result stays in the file's own folder.
inline std::string PathWithoutExtension(const std::string& path)
{
    const auto slash = path.rfind(kPathSeparator);
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = path.rfind('.');
    return dot != std::string::npos && dot >= nameStart ? path.substr(0, dot) : path;
}
