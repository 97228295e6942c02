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
    bool SaveAsDbf(const std::string& sourcePath) override;
};

// Runs one statement on a folder of dBASE tables; true when it ran, or when the provider
// answered DB_E_ERRORSINCOMMAND.
bool ExecuteDbaseSql(std::string folder, std::string statement);
