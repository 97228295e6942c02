#include "dbengine/dbf/DbfFolder.h"

#include "dbengine/Errors.h"
#include "dbengine/dbf/TypeWordMap.h"

#include <filesystem>
#include <map>
#include <mutex>

namespace dbengine::dbf {
namespace {

std::mutex catalogGuard;

std::map<std::string, std::shared_ptr<DbfTableWriter>>& Catalog()
{
    static std::map<std::string, std::shared_ptr<DbfTableWriter>> catalog;
    return catalog;
}

std::string CatalogKey(const std::string& path)
{
    return std::filesystem::path(path).lexically_normal().string();
}

}  // namespace

DbfFolder::DbfFolder(std::string folder, TableFormat format, int codePage)
    : folder_(std::move(folder)), format_(format), codePage_(codePage)
{
}

bool DbfFolder::IsUsableTableName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
           && name.find('\0') == std::string::npos;
}

std::string DbfFolder::TablePath(const std::string& tableName) const
{
    return folder_ + "/" + tableName + ".dbf";
}

std::shared_ptr<DbfTableWriter> DbfFolder::CreateTable(const sql::CreateTableStatement& statement)
{
    if (!IsUsableTableName(statement.table))
        throw DefinitionRefused("not a usable table name: " + statement.table);
    // A table has at least one field: one without any would hold no value of its records.
    if (statement.columns.empty())
        throw DefinitionRefused("Syntax error in CREATE TABLE statement: no columns");
    std::vector<ColumnSpec> columns;
    for (const auto& definition : statement.columns) {
        auto column = ColumnFromDefinition(definition, format_);
        if (!column)
            throw DefinitionRefused("unknown column type: " + definition.typeWord);
        columns.push_back(std::move(*column));
    }
    const std::string path = TablePath(statement.table);
    auto table = std::make_shared<DbfTableWriter>(path, statement.table, format_, std::move(columns), codePage_);
    table->Create();
    std::lock_guard lock(catalogGuard);
    Catalog()[CatalogKey(path)] = table;
    return table;
}

std::shared_ptr<DbfTableWriter> DbfFolder::FindOpenTable(const std::string& tableName) const
{
    if (!IsUsableTableName(tableName))
        return nullptr;
    return FindOpenTableByPath(TablePath(tableName));
}

std::shared_ptr<DbfTableWriter> DbfFolder::FindOpenTableByPath(const std::string& path)
{
    std::lock_guard lock(catalogGuard);
    const auto found = Catalog().find(CatalogKey(path));
    if (found == Catalog().end() || found->second->IsClosed())
        return nullptr;
    return found->second;
}

void DbfFolder::Release(const std::string& path)
{
    std::lock_guard lock(catalogGuard);
    Catalog().erase(CatalogKey(path));
}

}  // namespace dbengine::dbf
