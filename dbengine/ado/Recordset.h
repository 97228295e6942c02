#pragma once
#include "dbengine/TableRows.h"
#include "dbengine/Variant.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dbengine::ado {

class Connection;

// The ADO recordset on one table that its connection's folder created, opened by the
// table's path. AddNew with a field list and values stores one row at once.
class Recordset {
public:
    int CursorType = 0;
    int CursorLocation = 0;

    ~Recordset();

    int32_t Open(const Variant& source, Connection* activeConnection, int cursorType, int lockType, int options);
    // Field k of the list gets value k; fields without a value stay unset. A value the
    // column cannot hold becomes a null where the table keeps nulls, otherwise leaves the
    // column blank; either way the table counts it. A field name the table lacks, or no
    // values at all, refuses the row (ComError) and counts it.
    void AddNew(const std::vector<Variant>& fieldList, const std::vector<Variant>& values);
    int32_t Close();
    bool IsOpen() const { return table_ != nullptr; }

    WriteCounts Counts() const;

private:
    std::shared_ptr<TableRows> table_;
    WriteCounts closedCounts_;
    int64_t rowsRefused_ = 0;
};

}  // namespace dbengine::ado
