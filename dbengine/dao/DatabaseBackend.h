#pragma once
#include "dbengine/TableRows.h"

#include <memory>
#include <string>

namespace dbengine::dao {

// What a DAO database stands on: a folder of dBASE tables, or an Access database file.
// Execute raises DaoException with the engine's error numbers.
class DatabaseBackend {
public:
    virtual ~DatabaseBackend() = default;
    virtual void Execute(const std::string& sql, int options) = 0;
    // The table for appending rows; DaoException kDaoTableNotFound when there is none.
    virtual std::shared_ptr<TableRows> OpenTable(const std::string& name) = 0;
    // Called once a recordset is done with a table it opened.
    virtual void TableClosed(const std::shared_ptr<TableRows>&) {}
    virtual void Close() = 0;
};

}  // namespace dbengine::dao
