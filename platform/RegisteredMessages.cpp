#include "platform/RegisteredMessages.h"

#include "platform/WindowMessages.h"

#include <map>
#include <mutex>
#include <string>

namespace platform {

uint32_t RegisterWindowMessage(std::string_view name)
{
    static std::mutex guard;
    static std::map<std::string, uint32_t, std::less<>> ids;
    std::lock_guard lock(guard);
    auto found = ids.find(name);
    if (found != ids.end())
        return found->second;
    const uint32_t id = FIRST_REGISTERED_MESSAGE + static_cast<uint32_t>(ids.size());
    ids.emplace(std::string(name), id);
    return id;
}

}  // namespace platform
