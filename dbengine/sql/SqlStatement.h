#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace dbengine::sql {

// One column of a CREATE TABLE statement: its name, its type word as written and the
// size in brackets after the word, when one is given ("Character(20)", "Numeric(10,2)").
struct ColumnDefinition {
    std::string name;
    std::string typeWord;
    std::optional<int> size;
    std::optional<int> decimals;
};

struct CreateTableStatement {
    std::string table;
    std::vector<ColumnDefinition> columns;
};

// SELECT * FROM [t]
struct SelectAllStatement {
    std::string table;
};

// select * into [dBase 5.0;DATABASE=folder].[target] from [source]
struct SelectIntoStatement {
    std::string connect;   // the whole text of the first bracket
    std::string database;  // the value of its DATABASE= part
    std::string target;
    std::string source;
};

using Statement = std::variant<CreateTableStatement, SelectAllStatement, SelectIntoStatement>;

}  // namespace dbengine::sql
