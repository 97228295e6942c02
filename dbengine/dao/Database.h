#pragma once
#include "dbengine/dao/DatabaseBackend.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dbengine::dao {

inline constexpr int dbFailOnError = 128;
inline constexpr int AFX_DAO_USE_DEFAULT_TYPE = -1;

class Recordset;

// The DAO database: Open on a folder with "dBase 5.0;" makes a folder of dBASE tables;
// Create makes a new Access database through the backend registered for it. Failures
// raise DaoException. Closing the database closes its recordsets.
class Database {
public:
    using MdbBackendFactory =
        std::function<std::unique_ptr<DatabaseBackend>(const std::string& path, const std::string& locale, int options)>;
    // The Access database writer registers itself here.
    static void SetMdbBackendFactory(MdbBackendFactory factory);

    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Create(const std::string& path, const std::string& locale, int options);
    // codePage 0: the process's ANSI code page.
    void Open(const std::string& name, bool exclusive, bool readOnly, const std::string& connect, int codePage = 0);
    void Execute(const std::string& sql, int options) { Execute(sql, options, {}); }
    // The same, telling the database the most characters each column's values will have
    // (see LongestValues).
    void Execute(const std::string& sql, int options, const LongestValues& longest);
    // Rows and values written and refused by the last Execute that copied rows.
    WriteCounts LastExecuteCounts() const { return Backend().LastExecuteCounts(); }
    void Close();
    bool IsOpen() const { return backend_ != nullptr; }
    DatabaseBackend& Backend() const;

private:
    friend class Recordset;
    void Attach(Recordset* recordset) { recordsets_.push_back(recordset); }
    void Detach(Recordset* recordset);

    std::unique_ptr<DatabaseBackend> backend_;
    std::vector<Recordset*> recordsets_;
};

// A DAO recordset on "SELECT * FROM [t]" for adding rows: AddNew, SetFieldValue by
// column name, Update.
class Recordset {
public:
    explicit Recordset(Database* database);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    void Open(int type, const std::string& sql, int options);
    void AddNew();
    // A column the table lacks raises kDaoItemNotFound; a value its column cannot hold,
    // kDaoConversionError (the column stays unset, the table counts it).
    void SetFieldValue(const std::string& column, const Variant& value);
    void Update();
    // Drops the row begun with AddNew: nothing of it is stored. Nothing when no row is
    // being added.
    void CancelUpdate();
    void Close();
    bool IsOpen() const { return table_ != nullptr; }
    WriteCounts Counts() const;

private:
    friend class Database;
    Database* database_;
    std::shared_ptr<TableRows> table_;
    WriteCounts closedCounts_;
};

}  // namespace dbengine::dao
