#pragma once
#include "dbengine/dbf/ColumnSpec.h"
#include "dbengine/dbf/DbfTableWriter.h"
#include "dbengine/sql/SqlStatement.h"

#include <memory>
#include <string>

namespace dbengine::dbf {

// A folder of dBASE or Visual FoxPro tables as the engine's connections see it. Tables
// created here stay open for appending, in this process, until their recordset closes
// them; they are found again by their path whichever object asks.
class DbfFolder {
public:
    DbfFolder(std::string folder, TableFormat format, int codePage);

    const std::string& Folder() const { return folder_; }
    TableFormat Format() const { return format_; }
    std::string TablePath(const std::string& tableName) const;

    // Creates the table (StorageError Exists when its file or memo file is there already,
    // DefinitionRefused for no columns, an unknown type word, an unusable name or a record
    // too long).
    std::shared_ptr<DbfTableWriter> CreateTable(const sql::CreateTableStatement& statement);
    // The table created by this process and not yet closed, by name in this folder or by
    // path; nullptr when there is none.
    std::shared_ptr<DbfTableWriter> FindOpenTable(const std::string& tableName) const;
    static std::shared_ptr<DbfTableWriter> FindOpenTableByPath(const std::string& path);
    // Forgets a closed table.
    static void Release(const std::string& path);

    static bool IsUsableTableName(const std::string& name);

private:
    std::string folder_;
    TableFormat format_;
    int codePage_;
};

}  // namespace dbengine::dbf
