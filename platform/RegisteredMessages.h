#pragma once
#include <cstdint>
#include <string_view>

namespace platform {

// Process-wide registry of message names. The first registration of a name hands out
// the next id from FIRST_REGISTERED_MESSAGE up; later registrations of the same name
// (compared exactly) return the same id. Thread-safe.
uint32_t RegisterWindowMessage(std::string_view name);

}  // namespace platform
