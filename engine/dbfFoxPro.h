#pragma once
#include "engine/DbfBaseClass.h"
#include "engine/MemoFileAccess.h"

#include <cstdint>
#include <string>

// Reader of Visual FoxPro and FoxPro 2.x tables (version bytes 0x30, 0x31, 0x32, 0xF5);
// its memo file is the .FPT beside the table.
class dbfFoxPro : public DbfBaseClass {
public:
    dbfFoxPro() = default;

    // Value text of field f of record r, decoded by the field's type letter.
    std::string GetFieldText(int record, int field) override;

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

private:
    MemoFileAccess memoFile_;
};
