#include "dbengine/dao/AccessTableRows.h"

#include "dbengine/AsciiCase.h"
#include "dbengine/Errors.h"
#include "dbengine/jet/JetError.h"
#include "dbengine/jet/JetTableWriter.h"
#include "dbengine/jet/OleDate.h"
#include "dbengine/jet/TextConversion.h"

namespace dbengine::dao {
namespace {

// Names compared as Access compares them, without regard to case.
bool SameColumnName(const std::string& a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    bool ascii = true;
    for (size_t i = 0; i < a.size() && ascii; ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        ascii = x < 0x80 && y < 0x80;
        if (ascii && AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    }
    return ascii || jet::SameName(a, std::string(b));
}

}  // namespace

AccessTableRows::AccessTableRows(jet::JetTableWriter& table, std::string name, std::vector<std::string> names)
    : table_(table), name_(std::move(name)), names_(std::move(names)), row_(table.NewRow()), set_(names_.size(), false),
      holdsTime_(names_.size(), false)
{
}

int AccessTableRows::FindColumn(std::string_view name) const
{
    // Rows usually address their columns in order: the column after the last one first.
    if (inRow_ && next_ < names_.size() && !set_[next_] && SameColumnName(names_[next_], name))
        return static_cast<int>(next_);
    int first = -1;
    for (size_t i = 0; i < names_.size(); ++i) {
        if (!SameColumnName(names_[i], name))
            continue;
        if (first < 0)
            first = static_cast<int>(i);
        if (!inRow_ || !set_[i])
            return static_cast<int>(i);
    }
    return first;
}

void AccessTableRows::BeginRow()
{
    if (closed_)
        throw DaoException(kDaoReservedError, "the table " + name_ + " is closed");
    row_.Clear();
    set_.assign(set_.size(), false);
    next_ = 0;
    inRow_ = true;
    valuesRefusedBeforeRow_ = counts_.valuesRefused;
}

void AccessTableRows::SetValue(int column, const Variant& value)
{
    if (!inRow_ || column < 0 || static_cast<size_t>(column) >= names_.size())
        throw DaoException(kDaoUpdateWithoutAddNew, "no row is being added");
    const auto index = static_cast<size_t>(column);
    // Addressed, whether the value is stored or refused: a name that several columns
    // share then goes on to the next of them.
    set_[index] = true;
    next_ = index + 1;
    if (value.isEmpty())
        return;
    try {
        if (value.isNull() || (value.kind() == Variant::Kind::Text && value.text().empty())) {
            row_.SetNull(column);
        } else if (value.kind() == Variant::Kind::Bytes) {
            row_.SetBytes(column, value.bytes().data(), value.bytes().size());
        } else {
            jet::SetFromText(row_, column, value.text());
            if (table_.Columns()[index].type == jet::ColumnType::DateTime && !row_.IsNull(column)) {
                const jet::DateParts parts = jet::FromOleDate(row_.CellAt(column).real);
                if (parts.hour != 0 || parts.minute != 0 || parts.second != 0)
                    holdsTime_[index] = true;
            }
        }
    } catch (const jet::JetError& error) {
        ++counts_.valuesRefused;
        throw ValueRefused(error.what());
    }
}

void AccessTableRows::CommitRow()
{
    if (!inRow_)
        throw DaoException(kDaoUpdateWithoutAddNew, "Update without AddNew or Edit");
    inRow_ = false;
    try {
        table_.Append(row_);
    } catch (const jet::JetError& error) {
        if (error.Kind == jet::JetErrorKind::RecordTooLarge)
            ++counts_.rowsRefused;
        throw DaoException(error.Number(), error.what());
    }
    ++counts_.rowsWritten;
}

}  // namespace dbengine::dao
