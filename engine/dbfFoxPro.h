#pragma once
#include "dbengine/Variant.h"
#include "engine/DbfBaseClass.h"
#include "engine/MemoFileAccess.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Reader of Visual FoxPro and FoxPro 2.x tables (version bytes 0x30, 0x31, 0x32, 0xF5);
// its memo file is the .FPT beside the table.
class dbfFoxPro : public DbfBaseClass {
public:
    dbfFoxPro() = default;

    // Value text of field f of record r, decoded by the field's type letter.
    std::string GetFieldText(int record, int field) override;
    std::string GetShortFieldText(int record, int field, size_t length) override;
    bool KeepsNullFlags() const override { return true; }

    // Memo readers. The text reader gives the block's text (empty when it cannot be
    // read); the block reader takes the block number as decimal text and gives the
    // block's data bytes in buffer (emptied first) with their count.
    std::string ReadFptMemoText(int32_t block, const std::string& tablePath);
    int32_t ReadFptMemoBlock(const std::string& blockNumberText, const std::string& tablePath, MemoBuffer& buffer);

    // A stored date (YYYYMMDD) as DD/MM/YYYY.
    static std::string FormatFoxProDate(const std::string& stored);
    // A Julian day number as "month/day/year " (note the trailing blank).
    static std::string JulianDayToDateText(double dayNumber);
    // A date-time field's day number and milliseconds since midnight as date text, one
    // blank and "h : m : s  AM" on the 12-hour clock; empty when both are 0.
    static std::string DateTimeText(uint32_t dayNumber, uint32_t milliseconds);

    static constexpr const char* kMemoExtension = ".FPT";

    // Output schema and writer (dbfFoxProSchema.cpp, dbfFoxProSave.cpp).
    std::string GetFieldTypeName(int field) override;
    bool SaveAsDbf(const std::string& sourcePath) override;
    // The Access save (AccessSave.cpp).
    bool SaveAsMdb(const std::string& sourcePath, const std::string& unused) override;
    std::vector<uint8_t> ReadGeneralFieldBytes(const std::string& blockText) override;
    bool WriteTableViaVfpOleDb(std::string folder, std::string tableName, std::string sql);
    void BuildFieldNameArray();
    // The values of one record's texts (one per field) for the columns of the field name
    // array; a field whose entry of nulls is set is null.
    void BuildRowValueArray(std::vector<std::string> texts, const std::vector<bool>& nulls = {});
    dbengine::Variant TextToVariant(const std::string& text, int code);

    // The Visual FoxPro writer's working arrays.
    std::vector<dbengine::Variant> FieldNameArray;
    std::vector<dbengine::Variant> RowValueArray;
    std::vector<std::string> RowValues;
    std::unique_ptr<int32_t[]> FieldIndexTable;

private:
    // The text of a value's first length bytes (at most the field's), by its type letter.
    std::string FieldText(const FieldBytes& value, size_t length);

    MemoFileAccess memoFile_;
};
