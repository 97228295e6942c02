#include "engine/AccessSave.h"

#include "dbengine/CreatedFiles.h"
#include "dbengine/Errors.h"
#include "dbengine/dao/DaoEngine.h"
#include "dbengine/dao/Database.h"
#include "dbengine/sql/SqlNames.h"
#include "engine/AccessValueText.h"
#include "engine/DbfBaseClass.h"
#include "engine/dbFoxBASE.h"
#include "engine/dbfFoxPro.h"
#include "platform/SharedAppState.h"
#include "platform/WindowMessages.h"

#include <algorithm>

using dbengine::DaoException;
using dbengine::Variant;

namespace {

// The locale string of a new database in the General sort order (dbLangGeneral).
constexpr const char* kLangGeneral = ";LANGID=0x0409;CP=1252;COUNTRY=0";
constexpr const char* kDbaseConnect = "dBase 5.0;DATABASE=";

// The rows and values stored and refused, kept up to date whichever way the save ends.
class ReportKeeper {
public:
    ReportKeeper(SaveReport& report, const dbengine::dao::Recordset& recordset) : report_(report), recordset_(recordset) {}
    ~ReportKeeper() { Update(); }
    void Update()
    {
        report_.TakeCounts(recordset_.Counts());
        report_.ValuesRefused += notFound;
    }
    int64_t notFound = 0;  // values for a column the table does not have

private:
    SaveReport& report_;
    const dbengine::dao::Recordset& recordset_;
};

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind(kPathSeparator);
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Creates the database; when that fails, once more at the "R" alternative (the file
// exists) or at the path argument (any other failure), letting a second failure through.
// When the path argument fails too, the failure raised is the database's own, which
// names the database file and why it could not be made.
std::string CreateDatabase(dbengine::dao::Database& database, const std::string& path)
{
    std::string databasePath = DbfBaseClass::BuildMdbPath(theApp.OutputFolderPath);
    try {
        database.Create(databasePath, kLangGeneral, 0);
        return databasePath;
    } catch (const DaoException& error) {
        if (error.ErrorNumber != dbengine::kDaoFileExists) {
            try {
                database.Create(path, kLangGeneral, 0);
            } catch (const DaoException&) {
                throw error;
            }
            return path;
        }
        databasePath = DbfBaseClass::MakeAlternateOutputPath(databasePath);
    }
    database.Create(databasePath, kLangGeneral, 0);
    return databasePath;
}

void StoreField(DbfBaseClass& reader, dbengine::dao::Recordset& recordset, int record, int field,
                const std::string& column, const AccessSaveRules& rules, const NullFlags& nulls, ReportKeeper& keeper)
{
    const char type = reader.FieldDescriptors[static_cast<size_t>(field)].Type;
    try {
        if (nulls.IsNull(reader, record, field)) {
            recordset.SetFieldValue(column, Variant::MakeNull());
            return;
        }
        const std::string text = reader.ValueText(record, field, nulls);
        if (type == 'G' || type == 'P') {
            std::vector<uint8_t> bytes = reader.ReadGeneralFieldBytes(text);
            if (!bytes.empty())
                recordset.SetFieldValue(column, Variant::MakeBytes(std::move(bytes)));
            return;
        }
        bool unknownLogical = false;
        std::string value = accessvalue::TextForDatabase(type, text, rules.dayFirstDates, unknownLogical);
        if (unknownLogical)
            ++reader.LastSaveReport.LogicalsUnknown;
        recordset.SetFieldValue(column, Variant::MakeText(std::move(value)));
    } catch (const DaoException& error) {
        // Released: the column stays empty in this row. The table counts the values it
        // refuses; a column it does not have is counted here.
        if (error.ErrorNumber == dbengine::kDaoItemNotFound)
            ++keeper.notFound;
    }
}

}  // namespace

bool SaveTableToAccess(DbfBaseClass& reader, const std::string& path, const AccessSaveRules& rules)
{
    SaveReport& report = reader.LastSaveReport;
    report = {};
    dbengine::dao::AfxDaoInit();
    const std::string copyFolder = FolderOf(path);
    // A save that fails leaves none of the files it created; a stopped one keeps them.
    dbengine::CreatedFiles created;
    dbengine::dao::Database database;
    dbengine::dao::Recordset recordset(&database);
    report.DatabasePath = CreateDatabase(database, path);

    std::string table = DbfBaseClass::GetTableName(path);
    // The statement gives every character field as "text" (255 characters); the widths of
    // the source's fields tell the database how long the values really get, so that it
    // makes a Text column Memo only where these widths could make a row outgrow a page.
    // Built after the statement, whose type map may make fields memo fields.
    auto longestValues = [&reader] {
        dbengine::dao::LongestValues longest;
        for (const DbfFieldDescriptor& field : reader.FieldDescriptors)
            longest.push_back(accessvalue::LongestValueText(field));
        return longest;
    };
    try {
        const std::string sql = reader.BuildMdbCreateTableSql(table);
        database.Execute(sql, dbengine::dao::dbFailOnError, longestValues());
    } catch (const DaoException& error) {
        if (error.ErrorNumber != dbengine::kDaoSyntaxError) {
            report.Failure = error.what();
            return false;
        }
        table = "R_";
        try {
            const std::string sql = reader.BuildMdbCreateTableSql(table);
            database.Execute(sql, dbengine::dao::dbFailOnError, longestValues());
        } catch (const DaoException& again) {
            report.Failure = again.what();
            return false;
        }
    }

    recordset.Open(dbengine::dao::AFX_DAO_USE_DEFAULT_TYPE, "SELECT * FROM " + dbengine::sql::QuoteName(table), 0);
    ReportKeeper keeper(report, recordset);
    const int32_t records = reader.RecordCount;
    const int32_t fields = std::min<int32_t>(reader.FieldCount, static_cast<int32_t>(reader.FieldDescriptors.size()));
    std::vector<std::string> columns;
    for (int32_t j = 0; j < fields; ++j)
        columns.push_back(DbfBaseClass::SanitizeColumnName(reader.FieldDescriptors[static_cast<size_t>(j)].NameText()));

    reader.NotifyProgress(platform::WM_PROGRESS_SETRANGE, 0, static_cast<intptr_t>(records) + 1);
    reader.NotifyProgress(platform::WM_PROGRESS_SETPOS, 0, 0);
    const NullFlags nulls = reader.NullLayout();
    int32_t i = 0;
    for (; i < records && theApp.GetRunningFlag() != 0; ++i) {
        reader.NotifyProgress(platform::WM_PROGRESS_SETPOS, static_cast<uintptr_t>(i) + 1, 0);
        recordset.AddNew();
        for (int32_t j = 0; j < fields && (!rules.pollRunFlagPerField || theApp.GetRunningFlag() != 0); ++j) {
            reader.AboutToSaveField(i, j);
            if (reader.IsOutputField(j))
                StoreField(reader, recordset, i, j, columns[static_cast<size_t>(j)], rules, nulls, keeper);
        }
        // A record that a stop cut short is not stored: the table keeps whole records only.
        if (theApp.GetRunningFlag() == 0) {
            recordset.CancelUpdate();
            break;
        }
        try {
            recordset.Update();
        } catch (const DaoException& error) {
            // A row the table refuses is counted and lost; a disk that cannot take the row
            // ends the save.
            if (error.ErrorNumber != dbengine::kDaoRecordTooLarge)
                throw;
        }
    }
    report.Stopped = i < records;
    reader.NotifyProgress(platform::WM_PROGRESS_SETPOS, static_cast<uintptr_t>(records) + 1, 0);

    std::string target = table;
    std::replace(target.begin(), target.end(), ' ', '_');
    report.CopyPath = (copyFolder.empty() ? std::string() : copyFolder + kPathSeparator) + "EX" + target + ".dbf";
    try {
        database.Execute("select * into " + dbengine::sql::QuoteName(kDbaseConnect + copyFolder) + "."
                             + dbengine::sql::QuoteName("EX" + target) + " from " + dbengine::sql::QuoteName(table),
                         dbengine::dao::dbFailOnError);
        const auto copied = database.LastExecuteCounts();
        report.CopyRowsWritten = copied.rowsWritten;
        report.CopyValuesRefused = copied.valuesRefused;
    } catch (const DaoException& error) {
        report.CopyFailure = error.what();
    }

    recordset.Close();
    keeper.Update();
    database.Close();
    dbengine::dao::AfxDaoTerm();
    created.Keep();
    return true;
}

bool dbfFoxPro::SaveAsMdb(const std::string& sourcePath, const std::string&)
{
    return SaveTableToAccess(*this, sourcePath, {.pollRunFlagPerField = true, .dayFirstDates = true});
}

bool dbFoxBASE::SaveAsMdb(const std::string& sourcePath, const std::string&)
{
    return SaveTableToAccess(*this, sourcePath, {.pollRunFlagPerField = false, .dayFirstDates = false});
}
