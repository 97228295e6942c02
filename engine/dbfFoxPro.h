#pragma once
#include "engine/DbfBaseClass.h"

// Reader of Visual FoxPro and FoxPro 2.x tables (version bytes 0x30, 0x31, 0x32, 0xF5);
// its memo file is the .FPT beside the table.
class dbfFoxPro : public DbfBaseClass {
public:
    dbfFoxPro() = default;

    // Output schema and writer (dbfFoxProSchema.cpp, dbfFoxProSave.cpp).
    std::string GetFieldTypeName(int field) override;
    std::string BuildMdbCreateTableSql(const std::string& tableName);
};
