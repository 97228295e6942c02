#pragma once
#include <string>
#include <string_view>

namespace dbengine::sql {

// The name in square brackets, with every ']' doubled, so that any text stays one name.
std::string QuoteName(std::string_view name);

}  // namespace dbengine::sql
