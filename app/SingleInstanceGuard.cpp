#include "app/SingleInstanceGuard.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

SingleInstanceGuard::SingleInstanceGuard(const std::string& name)
{
    MutexHandle = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (MutexHandle < 0) {
        CreateError = static_cast<uint32_t>(errno);
        return;
    }
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // A leading zero byte puts the name into the abstract namespace: no file, and the
    // name goes with the last socket that holds it.
    const size_t length = std::min(name.size(), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name.data(), length);
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    if (::bind(MutexHandle, reinterpret_cast<const sockaddr*>(&address), size) == 0) {
        CreateError = 0;
        return;
    }
    CreateError = errno == EADDRINUSE ? ERROR_ALREADY_EXISTS : static_cast<uint32_t>(errno);
    ::close(MutexHandle);
    MutexHandle = -1;
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (MutexHandle >= 0) {
        ::close(MutexHandle);
        MutexHandle = -1;
    }
}
