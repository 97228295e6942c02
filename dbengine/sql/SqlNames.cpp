#include "dbengine/sql/SqlNames.h"

namespace dbengine::sql {

std::string QuoteName(std::string_view name)
{
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted.push_back('[');
    for (char c : name) {
        quoted.push_back(c);
        if (c == ']')
            quoted.push_back(']');
    }
    quoted.push_back(']');
    return quoted;
}

}  // namespace dbengine::sql
