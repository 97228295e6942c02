#pragma once
#include "engine/DbfBaseClass.h"

// Reader of every other table: dBASE III and IV, FoxBASE and unknown versions; its memo
// file is the .DBT beside the table.
class dbFoxBASE : public DbfBaseClass {
public:
    dbFoxBASE() = default;

    // Output schema and writer (dbFoxBASESchema.cpp, dbFoxBASESave.cpp).
    std::string GetFieldTypeName(int field) override;
    std::string BuildMdbCreateTableSql(const std::string& tableName);
};
