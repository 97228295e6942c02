#include "app/PathChecks.h"

#include <sys/stat.h>
#include <unistd.h>

namespace pathchecks {

bool PathExists(const std::string& path)
{
    return !path.empty() && ::access(path.c_str(), F_OK) == 0;
}

bool IsFolder(const std::string& path)
{
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace pathchecks
