#include "dbengine/dao/Database.h"

#include "dbengine/AsciiCase.h"
#include "dbengine/Errors.h"
#include "dbengine/dao/DbaseFolderBackend.h"
#include "dbengine/sql/SqlParser.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <filesystem>

namespace dbengine::dao {
namespace {

Database::MdbBackendFactory& MdbFactory()
{
    static Database::MdbBackendFactory factory;
    return factory;
}

}  // namespace

void Database::SetMdbBackendFactory(MdbBackendFactory factory) { MdbFactory() = std::move(factory); }

Database::~Database()
{
    try {
        Close();
    } catch (const std::exception&) {
        // Released without a report, as an object going out of scope is.
    }
}

void Database::Create(const std::string& path, const std::string& locale, int options)
{
    if (backend_)
        throw DaoException(kDaoReservedError, "the database is already open");
    if (!MdbFactory())
        throw DaoException(kDaoReservedError, "Access databases cannot be created here");
    backend_ = MdbFactory()(path, locale, options);
}

void Database::Open(const std::string& name, bool, bool, const std::string& connect, int codePage)
{
    if (backend_)
        throw DaoException(kDaoReservedError, "the database is already open");
    if (!StartsWithIgnoringCase(connect, "dBase"))
        throw DaoException(kDaoReservedError, "no driver for the connect string " + connect);
    std::error_code error;
    if (name.empty() || !std::filesystem::is_directory(name, error))
        throw DaoException(kDaoInvalidPath, "not a valid path: " + name);
    backend_ = std::make_unique<DbaseFolderBackend>(name, codePage != 0 ? codePage : platform::GetAnsiCodePage());
}

DatabaseBackend& Database::Backend() const
{
    if (!backend_)
        throw DaoException(kDaoReservedError, "the database is not open");
    return *backend_;
}

void Database::Execute(const std::string& sql, int options, const LongestValues& longest)
{
    Backend().Execute(sql, options, longest);
}

void Database::Detach(Recordset* recordset)
{
    recordsets_.erase(std::remove(recordsets_.begin(), recordsets_.end(), recordset), recordsets_.end());
}

void Database::Close()
{
    while (!recordsets_.empty()) {
        Recordset* recordset = recordsets_.back();
        recordsets_.pop_back();
        if (recordset->IsOpen())
            recordset->Close();
        recordset->database_ = nullptr;
    }
    if (backend_) {
        auto backend = std::move(backend_);
        backend->Close();
    }
}

Recordset::Recordset(Database* database) : database_(database) {}

Recordset::~Recordset()
{
    try {
        if (table_)
            Close();
    } catch (const std::exception&) {
        // Released without a report, as an object going out of scope is.
    }
    if (database_)
        database_->Detach(this);
}

void Recordset::Open(int, const std::string& sql, int)
{
    if (table_)
        throw DaoException(kDaoReservedError, "the recordset is already open");
    if (!database_)
        throw DaoException(kDaoReservedError, "the recordset has no database");
    sql::Statement statement;
    try {
        statement = sql::ParseStatement(sql);
    } catch (const sql::SqlSyntaxError& error) {
        throw DaoException(kDaoSyntaxError, error.what());
    }
    const auto* select = std::get_if<sql::SelectAllStatement>(&statement);
    if (!select)
        throw DaoException(kDaoReservedError, "a recordset opens SELECT * FROM a table");
    table_ = database_->Backend().OpenTable(select->table);
    database_->Attach(this);
}

void Recordset::AddNew()
{
    if (!table_)
        throw DaoException(kDaoReservedError, "the recordset is not open");
    table_->BeginRow();
}

void Recordset::SetFieldValue(const std::string& column, const Variant& value)
{
    if (!table_ || !table_->InRow())
        throw DaoException(kDaoUpdateWithoutAddNew, "no row is being added");
    const int index = table_->FindColumn(column);
    if (index < 0)
        throw DaoException(kDaoItemNotFound, "Item not found in this collection: " + column);
    try {
        table_->SetValue(index, value);
    } catch (const ValueRefused& refused) {
        throw DaoException(kDaoConversionError, refused.what());
    } catch (const StorageError& error) {
        throw DaoException(kDaoDiskIo, error.what());
    }
}

void Recordset::Update()
{
    if (!table_ || !table_->InRow())
        throw DaoException(kDaoUpdateWithoutAddNew, "Update without AddNew or Edit");
    try {
        table_->CommitRow();
    } catch (const StorageError& error) {
        throw DaoException(kDaoDiskIo, error.what());
    }
}

void Recordset::CancelUpdate()
{
    if (table_ && table_->InRow())
        table_->CancelRow();
}

void Recordset::Close()
{
    if (!table_)
        return;
    auto table = std::move(table_);
    table_.reset();
    try {
        table->Close();
    } catch (const StorageError& error) {
        closedCounts_ = table->Counts();
        throw DaoException(kDaoDiskIo, error.what());
    }
    closedCounts_ = table->Counts();
    if (database_ && database_->IsOpen())
        database_->Backend().TableClosed(table);
}

WriteCounts Recordset::Counts() const { return table_ ? table_->Counts() : closedCounts_; }

}  // namespace dbengine::dao
