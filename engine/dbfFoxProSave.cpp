// The Visual FoxPro writer: creates the table through the Visual FoxPro provider's
// connection and adds one record per source record with a single AddNew each.
#include "dbengine/AsciiCase.h"
#include "dbengine/CreatedFiles.h"
#include "dbengine/Errors.h"
#include "dbengine/ado/Connection.h"
#include "dbengine/ado/Recordset.h"
#include "engine/ValueTextForms.h"
#include "engine/dbfFoxPro.h"
#include "platform/CodePage.h"
#include "platform/SharedAppState.h"
#include "platform/WindowMessages.h"

#include <algorithm>

using dbengine::ComError;
using dbengine::Variant;

namespace {

// Column-kind codes that TextToVariant understands; the writer passes 0, 4, 9 and 26.
constexpr int kCodeDouble = 0;
constexpr int kCodeDateTime = 4;
constexpr int kCodeInteger = 9;
constexpr int kCodeText = 26;

bool IsNullText(const std::string& text)
{
    const std::string_view trimmed = dbengine::AsciiTrimmed(text);
    return trimmed.empty() || trimmed == "NULL";
}

}  // namespace

bool dbfFoxPro::SaveAsDbf(const std::string& sourcePath)
{
    const std::string folder = theApp.OutputFolderPath;
    const std::string tableName = GetTableName(sourcePath);
    const std::string sql = BuildCreateTableSql(tableName);
    // A write that fails leaves none of the files it created; a stopped one keeps them.
    dbengine::CreatedFiles created;
    const bool written = WriteTableViaVfpOleDb(folder, tableName, sql);
    if (written)
        created.Keep();
    return written;
}

bool dbfFoxPro::WriteTableViaVfpOleDb(std::string folder, std::string tableName, std::string sql)
{
    LastSaveReport = {};
    const std::string statement = sql + ";";
    dbengine::ado::Connection connection;
    dbengine::ado::Recordset recordset;
    bool result = false;
    bool tableCreated = false;
    try {
        connection.Mode = dbengine::ado::adModeReadWrite;
        connection.CursorLocation = dbengine::ado::adUseNone;
        const int32_t opened = connection.Open("Provider=VFPOLEDB;SourceType=dbc;Mode=ReadWrite;Data Source="
                                                   + dbengine::ado::QuoteConnectionValue(folder)
                                                   + ";Collating Sequence=general;",
                                               "", "", dbengine::ado::adConnectUnspecified);
        if (opened == dbengine::S_OK) {
            connection.Execute(statement, dbengine::ado::adCmdText);
            tableCreated = true;
            recordset.CursorType = dbengine::ado::adOpenKeyset;
            recordset.CursorLocation = dbengine::ado::adUseServer;
            result = recordset.Open(Variant::MakeText(folder + kPathSeparator + tableName + ".dbf"), &connection,
                                    dbengine::ado::adOpenDynamic, dbengine::ado::adLockOptimistic,
                                    dbengine::ado::adCmdTableDirect)
                     == dbengine::S_OK;

            const int32_t fields = std::min<int32_t>(FieldCount, static_cast<int32_t>(FieldDescriptors.size()));
            const NullFlags nulls = NullLayout();
            std::vector<bool> rowNulls;
            BuildFieldNameArray();
            NotifyProgress(platform::WM_PROGRESS_SETRANGE, 0, RecordCount + 1);
            int32_t i = 0;
            for (; i < RecordCount; ++i) {
                if (theApp.GetRunningFlag() == 0)
                    break;
                NotifyProgress(platform::WM_PROGRESS_SETPOS, static_cast<uintptr_t>(i) + 1, 0);
                RowValues.clear();
                rowNulls.clear();
                for (int32_t j = 0; j < fields; ++j) {
                    AboutToSaveField(i, j);
                    if (theApp.GetRunningFlag() == 0)
                        break;
                    rowNulls.push_back(nulls.IsNull(*this, i, j));
                    std::string text = rowNulls.back() || !IsOutputField(j) ? std::string() : ValueText(i, j, nulls);
                    switch (FieldDescriptors[static_cast<size_t>(j)].Type) {
                    case 'L':
                        text = valuetext::LogicalForOutput(text, "");  // unknown stays unknown: a null
                        break;
                    case 'D':
                        text = valuetext::DayMonthYearToIso(text);
                        break;
                    case 'T':
                        text = valuetext::DateTimeToIso(text);
                        break;
                    default:
                        break;
                    }
                    RowValues.push_back(std::move(text));
                }
                BuildRowValueArray(std::move(RowValues), rowNulls);
                // A record that a stop cut short is not stored: the table keeps whole
                // records only.
                if (theApp.GetRunningFlag() == 0)
                    break;
                try {
                    recordset.AddNew(FieldNameArray, RowValueArray);
                } catch (const ComError& error) {
                    // Counted by the recordset; the next record follows, unless the disk
                    // could not take this one.
                    if (error.Error == dbengine::E_FAIL)
                        throw;
                }
                RowValues.clear();
            }
            LastSaveReport.Stopped = i < RecordCount;
            recordset.Close();
            connection.Close();
            RowValues.clear();
        }
    } catch (const ComError& error) {
        if (connection.IsOpen()) {
            try {
                connection.Close();
            } catch (const ComError&) {
            }
        }
        // A statement the provider refused counts as done only when the table was made.
        result = error.Error == dbengine::DB_E_ERRORSINCOMMAND && tableCreated;
        LastSaveReport.Failure = error.what();
    } catch (const std::exception& error) {
        result = false;
        LastSaveReport.Failure = error.what();
    }
    LastSaveReport.TakeCounts(recordset.Counts());
    NotifyProgress(platform::WM_PROGRESS_SETPOS, static_cast<uintptr_t>(RecordCount) + 1, 0);
    FieldIndexTable.reset();
    return result;
}

void dbfFoxPro::BuildFieldNameArray()
{
    const size_t count = FieldDescriptors.size();
    if (count == 0)
        return;
    // Entry k of the index table is the position of field k's column in the arrays, or -1
    // for a field that is no column (the null flags).
    FieldIndexTable = std::make_unique<int32_t[]>(count);
    FieldNameArray.clear();
    for (size_t k = 0; k < count && theApp.GetRunningFlag() != 0; ++k) {
        if (!IsOutputField(static_cast<int>(k))) {
            FieldIndexTable[k] = -1;
            continue;
        }
        FieldIndexTable[k] = static_cast<int32_t>(FieldNameArray.size());
        FieldNameArray.push_back(Variant::MakeText(SanitizeColumnName(FieldDescriptors[k].NameText())));
    }
}

void dbfFoxPro::BuildRowValueArray(std::vector<std::string> texts, const std::vector<bool>& nulls)
{
    RowValueArray.clear();
    const size_t count = std::min(texts.size(), FieldDescriptors.size());
    if (count == 0 || !FieldIndexTable)
        return;
    RowValueArray.assign(FieldNameArray.size(), Variant());
    for (size_t k = 0; k < count && theApp.GetRunningFlag() != 0; ++k) {
        const int32_t position = FieldIndexTable[k];
        if (position < 0 || static_cast<size_t>(position) >= RowValueArray.size())
            continue;
        Variant value;
        const char type = FieldDescriptors[k].Type;
        if ((k < nulls.size() && nulls[k]) || IsNullText(texts[k])) {
            value = Variant::MakeNull();
        } else if (type == 'G' || type == 'P') {
            // Picture bytes as general bytes; a pointer that names no block is no value.
            auto bytes = ReadGeneralFieldBytes(texts[k]);
            value = bytes.empty() ? Variant::MakeNull() : Variant::MakeBytes(std::move(bytes));
        } else {
            const int code = type == 'I' ? kCodeInteger : type == 'B' ? kCodeDouble : type == 'T' ? kCodeDateTime : kCodeText;
            value = TextToVariant(texts[k], code);
        }
        RowValueArray[static_cast<size_t>(position)] = std::move(value);
    }
}

Variant dbfFoxPro::TextToVariant(const std::string& text, int code)
{
    if (text.empty())
        return Variant::MakeText("");
    const auto kind = static_cast<unsigned>(code);
    switch (kind) {
    case 26: {
        const platform::CodePage& page = platform::AnsiCodePage();
        return Variant::MakeText(page.ToUtf8(page.FromUtf8(text)));
    }
    case 2:
        return text == "True" ? Variant::MakeText("1") : text == "False" ? Variant::MakeText("0") : Variant();
    case 12:
        return Variant::MakeText("");
    case 15:
        return Variant::MakeText("{" + text + "}");
    case 1: case 16: case 31: case 32: case 33:
        return Variant();
    case 18: case 25:
        return Variant::MakeNull();
    default:
        return kind > 34 ? Variant::MakeNull() : Variant::MakeText(text);
    }
}

std::vector<uint8_t> dbfFoxPro::ReadGeneralFieldBytes(const std::string& blockText)
{
    MemoBuffer buffer;
    const int32_t count = ReadFptMemoBlock(blockText, theApp.SourceTablePath, buffer);
    return MemoDataBytes(std::move(buffer), count);
}
