#pragma once
#include "dbengine/sql/SqlStatement.h"

#include <stdexcept>
#include <string_view>

namespace dbengine::sql {

class SqlSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses one of the statements the writers send. Keywords are case-insensitive, blanks
// may stand between any two tokens, one trailing ';' is allowed. Names are written in
// square brackets, where "]]" stands for one ']'; a name without brackets is a run of
// letters, digits and '_'. Throws SqlSyntaxError for anything else.
Statement ParseStatement(std::string_view text);

}  // namespace dbengine::sql
