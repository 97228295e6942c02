#include "dbengine/ado/Recordset.h"

#include "dbengine/Errors.h"
#include "dbengine/ado/Connection.h"
#include "dbengine/dbf/DbfFolder.h"

namespace dbengine::ado {

Recordset::~Recordset()
{
    try {
        if (table_)
            Close();
    } catch (const std::exception&) {
        // Released without a report, as an object going out of scope is.
    }
}

int32_t Recordset::Open(const Variant& source, Connection* activeConnection, int cursorType, int, int)
{
    if (table_)
        throw ComError(ADO_E_INVALID_ARGUMENT, "the recordset is already open");
    if (!activeConnection || !activeConnection->IsOpen())
        throw ComError(ADO_E_OBJECT_CLOSED, "the connection is not open");
    if (source.kind() != Variant::Kind::Text)
        throw ComError(ADO_E_INVALID_ARGUMENT, "the source is not a text");
    CursorType = cursorType;
    auto table = dbf::DbfFolder::FindOpenTableByPath(source.text());
    if (!table || table->Format() != activeConnection->Folder().Format())
        throw ComError(DB_E_NOTABLE, "no table can be opened for adding rows: " + source.text());
    table_ = std::move(table);
    rowsRefused_ = 0;
    return S_OK;
}

void Recordset::AddNew(const std::vector<Variant>& fieldList, const std::vector<Variant>& values)
{
    if (!table_)
        throw ComError(ADO_E_OBJECT_CLOSED, "the recordset is not open");
    if (values.empty() || values.size() > fieldList.size()) {
        ++rowsRefused_;
        throw ComError(ADO_E_INVALID_ARGUMENT, "the values do not match the field list");
    }
    table_->BeginRow();
    for (size_t k = 0; k < values.size(); ++k) {
        const Variant& name = fieldList[k];
        const int column = name.kind() == Variant::Kind::Text ? table_->FindColumn(name.text()) : -1;
        if (column < 0) {
            table_->CancelRow();
            ++rowsRefused_;
            throw ComError(ADO_E_ITEM_NOT_FOUND, "no field named " + name.text());
        }
        try {
            table_->SetValue(column, values[k]);
        } catch (const ValueRefused&) {
            if (table_->KeepsNulls())
                table_->SetValue(column, Variant::MakeNull());
        } catch (const StorageError& error) {
            table_->CancelRow();
            ++rowsRefused_;
            throw ComError(E_FAIL, error.what());
        }
    }
    try {
        table_->CommitRow();
    } catch (const StorageError& error) {
        ++rowsRefused_;
        throw ComError(E_FAIL, error.what());
    }
}

int32_t Recordset::Close()
{
    if (!table_)
        throw ComError(ADO_E_OBJECT_CLOSED, "the recordset is not open");
    auto table = std::move(table_);
    table_.reset();
    try {
        table->Close();
    } catch (const StorageError& error) {
        closedCounts_ = table->Counts();
        throw ComError(E_FAIL, error.what());
    }
    closedCounts_ = table->Counts();
    if (auto* writer = dynamic_cast<dbf::DbfTableWriter*>(table.get()))
        dbf::DbfFolder::Release(writer->Path());
    return S_OK;
}

WriteCounts Recordset::Counts() const
{
    WriteCounts counts = table_ ? table_->Counts() : closedCounts_;
    counts.rowsRefused += rowsRefused_;
    return counts;
}

}  // namespace dbengine::ado
