// The dBASE writer: creates the table through the dBASE connection, then adds the rows
// through a DAO recordset on the output folder, one value at a time.
#include "dbengine/CreatedFiles.h"
#include "dbengine/Errors.h"
#include "dbengine/ado/Connection.h"
#include "dbengine/dao/Database.h"
#include "dbengine/sql/SqlNames.h"
#include "engine/ValueTextForms.h"
#include "engine/dbFoxBASE.h"
#include "platform/SharedAppState.h"
#include "platform/WindowMessages.h"

#include <algorithm>

using dbengine::DaoException;
using dbengine::Variant;

bool ExecuteDbaseSql(std::string folder, std::string statement, std::string* failure)
{
    dbengine::ado::Connection connection;
    try {
        if (connection.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dbengine::ado::QuoteConnectionValue(folder)
                                + ";Extended Properties=dBase 5.0;",
                            "", "", dbengine::ado::adConnectUnspecified)
            != dbengine::S_OK)
            return false;
        connection.Execute(statement, dbengine::ado::adCmdUnspecified);
        return connection.Close() == dbengine::S_OK;
    } catch (const dbengine::ComError& error) {
        if (failure)
            *failure = error.what();
        if (connection.IsOpen()) {
            try {
                connection.Close();
            } catch (const dbengine::ComError&) {
            }
        }
        return error.Error == dbengine::DB_E_ERRORSINCOMMAND;
    } catch (const std::exception& error) {
        if (failure)
            *failure = error.what();
        return false;
    }
}

bool dbFoxBASE::SaveAsDbf(const std::string& sourcePath)
{
    LastSaveReport = {};
    // A save that fails leaves none of the files it created; a stopped one keeps them.
    dbengine::CreatedFiles created;
    dbengine::dao::Database database;
    dbengine::dao::Recordset recordset(&database);
    std::string tableName;
    // The statement's own failure, kept when the engine counts it as done: a table that was
    // already there then cannot be opened, and this names the file and why.
    std::string failure;
    try {
        const std::string folder = theApp.OutputFolderPath;
        tableName = GetTableName(sourcePath);
        const std::string sql = BuildCreateTableSql(tableName);
        if (!ExecuteDbaseSql(folder, sql, &failure)) {
            LastSaveReport.Failure = failure.empty() ? "the table could not be created" : failure;
            return false;
        }
        database.Open(folder, true, false, "dBase 5.0;");
        recordset.Open(dbengine::dao::AFX_DAO_USE_DEFAULT_TYPE, "SELECT * FROM " + dbengine::sql::QuoteName(tableName), 0);
    } catch (const DaoException& error) {
        // Also when the statement was refused and no table of that name was created here.
        LastSaveReport.Failure = failure.empty() ? std::string(error.what()) : failure;
        return false;
    }

    const int rows = RecordCount;
    const int32_t fields = std::min<int32_t>(FieldCount, static_cast<int32_t>(FieldDescriptors.size()));
    std::vector<std::string> columnNames;
    for (int32_t j = 0; j < fields; ++j)
        columnNames.push_back(SanitizeColumnName(FieldDescriptors[static_cast<size_t>(j)].NameText()));
    const NullFlags nulls = NullLayout();
    NotifyProgress(platform::WM_PROGRESS_SETRANGE, 0, rows + 1);
    NotifyProgress(platform::WM_PROGRESS_SETPOS, 0, 0);
    int i = 0;
    for (; i < rows; ++i) {
        if (theApp.GetRunningFlag() == 0)
            break;
        NotifyProgress(platform::WM_PROGRESS_SETPOS, static_cast<uintptr_t>(i) + 1, 0);
        recordset.AddNew();
        for (int32_t j = 0; j < fields; ++j) {
            AboutToSaveField(i, j);
            if (theApp.GetRunningFlag() == 0)
                break;
            // dBASE keeps no nulls: a null value is left blank.
            if (!IsOutputField(j) || nulls.IsNull(*this, i, j))
                continue;
            const char type = FieldDescriptors[static_cast<size_t>(j)].Type;
            std::string text = ValueText(i, j, nulls);
            if (type == 'L')
                text = valuetext::LogicalForOutput(text, "?");  // dBASE keeps an unknown logical
            if (text.empty())
                continue;
            try {
                if (type == 'G' || type == 'P') {
                    recordset.SetFieldValue(columnNames[static_cast<size_t>(j)], Variant::MakeBytes(ReadGeneralFieldBytes(text)));
                } else {
                    if (type == 'D')
                        text = valuetext::MonthDayYearToIso(text);
                    recordset.SetFieldValue(columnNames[static_cast<size_t>(j)], Variant::MakeText(std::move(text)));
                }
            } catch (const DaoException& error) {
                // The value is counted by the table; the field stays unset. A disk that
                // cannot take it ends the save.
                if (error.ErrorNumber == dbengine::kDaoDiskIo)
                    throw;
            }
        }
        // A record that a stop cut short is not stored: the table keeps whole records only.
        if (theApp.GetRunningFlag() == 0) {
            recordset.CancelUpdate();
            break;
        }
        recordset.Update();
    }
    LastSaveReport.Stopped = i < rows;
    database.Close();
    LastSaveReport.TakeCounts(recordset.Counts());
    NotifyProgress(platform::WM_PROGRESS_SETPOS, static_cast<uintptr_t>(rows) + 1, 0);
    created.Keep();
    return true;
}

std::vector<uint8_t> dbFoxBASE::ReadGeneralFieldBytes(const std::string& blockText)
{
    MemoBuffer buffer;
    const int32_t count = ReadDbtMemoBlock(blockText, theApp.SourceTablePath, buffer);
    return MemoDataBytes(std::move(buffer), count);
}
