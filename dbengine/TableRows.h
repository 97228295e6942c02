#pragma once
#include "dbengine/Variant.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dbengine {

// What happened to the rows and values offered to one table.
struct WriteCounts {
    int64_t rowsWritten = 0;
    int64_t rowsRefused = 0;
    // Values the table could not hold as given: refused outright (the column stays
    // empty), or stored but not exactly (cut to the column, a character the code page
    // lacks, a memo that a dBASE reader would end early).
    int64_t valuesRefused = 0;
};

// A table open for appending rows, as the recordsets of both object models see it.
// A row is begun, its values set one by one (an Empty value leaves the column unset),
// then committed or cancelled. Close ends the table; nothing can be added afterwards.
class TableRows {
public:
    virtual ~TableRows() = default;

    virtual const std::string& TableName() const = 0;
    virtual size_t ColumnCount() const = 0;
    virtual const std::string& ColumnName(size_t column) const = 0;
    // The column of that name (compared without regard to case) that the current row has
    // not set yet, else the first of that name; -1 when there is none. So a name that
    // several columns share addresses them in order within one row.
    virtual int FindColumn(std::string_view name) const = 0;

    virtual void BeginRow() = 0;
    virtual bool InRow() const = 0;
    // Converts the value to the column's type. A value the column cannot hold is counted
    // and raises ValueRefused; the column then stays unset in this row.
    virtual void SetValue(int column, const Variant& value) = 0;
    virtual void CommitRow() = 0;
    virtual void CancelRow() = 0;
    virtual void Close() = 0;

    virtual WriteCounts Counts() const = 0;
    // Whether a null is kept as a null (otherwise it leaves the column blank).
    virtual bool KeepsNulls() const = 0;
};

}  // namespace dbengine
