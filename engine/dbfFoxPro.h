#pragma once
#include "dbengine/Variant.h"
#include "engine/DbfBaseClass.h"

#include <memory>

// Reader of Visual FoxPro and FoxPro 2.x tables (version bytes 0x30, 0x31, 0x32, 0xF5);
// its memo file is the .FPT beside the table.
class dbfFoxPro : public DbfBaseClass {
public:
    dbfFoxPro() = default;

    // Output schema and writer (dbfFoxProSchema.cpp, dbfFoxProSave.cpp).
    std::string GetFieldTypeName(int field) override;
    std::string BuildMdbCreateTableSql(const std::string& tableName);
    bool SaveAsDbf(const std::string& sourcePath) override;
    bool WriteTableViaVfpOleDb(std::string folder, std::string tableName, std::string sql);
    void BuildFieldNameArray();
    void BuildRowValueArray(std::vector<std::string> texts);
    dbengine::Variant TextToVariant(const std::string& text, int code);

    // The Visual FoxPro writer's working arrays.
    std::vector<dbengine::Variant> FieldNameArray;
    std::vector<dbengine::Variant> RowValueArray;
    std::vector<std::string> RowValues;
    std::unique_ptr<int32_t[]> FieldIndexTable;
};
