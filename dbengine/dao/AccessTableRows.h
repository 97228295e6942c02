#pragma once
#include "dbengine/TableRows.h"
#include "dbengine/jet/JetRow.h"

#include <string>
#include <vector>

namespace dbengine::jet {
class JetTableWriter;
}

namespace dbengine::dao {

// A table of an Access database as the recordsets see it: values arrive as text or
// bytes and are converted to the column's type as Jet converts them; a value the column
// cannot hold is counted and refused, a row the table cannot take is counted and
// refused. An empty text stores NULL in every column (no zero-length strings).
class AccessTableRows final : public TableRows {
public:
    // names: the column names of the statement that made the table, in column order
    // (the table may store them changed to names that Access accepts).
    AccessTableRows(jet::JetTableWriter& table, std::string name, std::vector<std::string> names);

    const std::string& TableName() const override { return name_; }
    size_t ColumnCount() const override { return names_.size(); }
    const std::string& ColumnName(size_t column) const override { return names_[column]; }
    // The first column of that name not yet addressed in this row (a refused value counts
    // as addressed), else the first of that name.
    int FindColumn(std::string_view name) const override;
    void BeginRow() override;
    bool InRow() const override { return inRow_; }
    void SetValue(int column, const Variant& value) override;
    // A row too large for a page raises DaoException 3047 (counted, nothing stored); a
    // file that cannot take the row raises the disk's DaoException.
    void CommitRow() override;
    void CancelRow() override
    {
        inRow_ = false;
        counts_.valuesRefused = valuesRefusedBeforeRow_;  // a row not stored refused nothing
    }
    void Close() override { closed_ = true; inRow_ = false; }
    WriteCounts Counts() const override { return counts_; }
    bool KeepsNulls() const override { return true; }

    jet::JetTableWriter& Table() const { return table_; }
    // Whether a date column received a value with a time of day.
    bool HoldsTimeOfDay(size_t column) const { return holdsTime_[column]; }

private:
    jet::JetTableWriter& table_;
    std::string name_;
    std::vector<std::string> names_;
    jet::JetRow row_;
    std::vector<bool> set_;  // addressed in this row
    std::vector<bool> holdsTime_;
    size_t next_ = 0;  // the column after the last one addressed in this row
    bool inRow_ = false;
    bool closed_ = false;
    WriteCounts counts_;
    int64_t valuesRefusedBeforeRow_ = 0;
};

}  // namespace dbengine::dao
