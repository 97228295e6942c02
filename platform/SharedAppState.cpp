#include "platform/SharedAppState.h"

CDorvaneAppState theApp;

std::string CDorvaneAppState::GetFileNameFromPath(std::string path)
{
    const auto slash = path.rfind(kPathSeparator);
    if (slash == std::string::npos)
        return {};
    return path.substr(slash + 1);
}
