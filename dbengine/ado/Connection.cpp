#include "dbengine/ado/Connection.h"

#include "dbengine/AsciiCase.h"
#include "dbengine/Errors.h"
#include "dbengine/sql/SqlParser.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace dbengine::ado {
namespace {

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// key=value pairs separated by ';'; keys compared in lower case. A value may be quoted
// with '"' or '\'' (the quote doubled inside it).
std::map<std::string, std::string> ParseConnectionString(const std::string& text)
{
    std::map<std::string, std::string> pairs;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t equals = text.find('=', pos);
        if (equals == std::string::npos)
            break;
        const std::string key = AsciiLowered(Trimmed(text.substr(pos, equals - pos)));
        pos = equals + 1;
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        std::string value;
        if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
            const char quote = text[pos++];
            while (pos < text.size()) {
                if (text[pos] == quote) {
                    if (pos + 1 < text.size() && text[pos + 1] == quote) {
                        value.push_back(quote);
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                value.push_back(text[pos++]);
            }
            const size_t semicolon = text.find(';', pos);
            pos = semicolon == std::string::npos ? text.size() : semicolon + 1;
        } else {
            const size_t semicolon = text.find(';', pos);
            value = text.substr(pos, semicolon == std::string::npos ? std::string::npos : semicolon - pos);
            pos = semicolon == std::string::npos ? text.size() : semicolon + 1;
        }
        pairs[key] = value;
    }
    return pairs;
}

}  // namespace

std::string QuoteConnectionValue(const std::string& value)
{
    const bool plain = value.find_first_of(";\"'=") == std::string::npos && (value.empty() || (value.front() != ' ' && value.back() != ' '));
    if (plain)
        return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"')
            quoted.push_back('"');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

int32_t Connection::Open(const std::string& connectionString, const std::string&, const std::string&, int, int codePage)
{
    if (folder_)
        throw ComError(ADO_E_INVALID_ARGUMENT, "the connection is already open");
    auto pairs = ParseConnectionString(connectionString);
    const std::string provider = AsciiLowered(Trimmed(pairs["provider"]));
    dbf::TableFormat format;
    if (provider == "vfpoledb") {
        format = dbf::TableFormat::VisualFoxPro;
    } else if (provider == "microsoft.jet.oledb.4.0" && AsciiLowered(Trimmed(pairs["extended properties"])).rfind("dbase", 0) == 0) {
        format = dbf::TableFormat::Dbase;
    } else {
        throw ComError(ADO_E_PROVIDER_NOT_FOUND, "provider cannot be found: " + provider);
    }
    const std::string folder = pairs["data source"];
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
        throw ComError(E_FAIL, "not a valid folder: " + folder);
    folder_ = std::make_unique<dbf::DbfFolder>(folder, format, codePage != 0 ? codePage : platform::GetAnsiCodePage());
    return S_OK;
}

dbf::DbfFolder& Connection::Folder() const
{
    if (!folder_)
        throw ComError(ADO_E_OBJECT_CLOSED, "the connection is not open");
    return *folder_;
}

void Connection::Execute(const std::string& commandText, int)
{
    dbf::DbfFolder& folder = Folder();
    sql::Statement statement;
    try {
        statement = sql::ParseStatement(commandText);
    } catch (const sql::SqlSyntaxError& error) {
        throw ComError(DB_E_ERRORSINCOMMAND, error.what());
    }
    const auto* create = std::get_if<sql::CreateTableStatement>(&statement);
    if (!create)
        throw ComError(DB_E_ERRORSINCOMMAND, "only CREATE TABLE runs on this connection");
    try {
        folder.CreateTable(*create);
    } catch (const DefinitionRefused& error) {
        throw ComError(DB_E_ERRORSINCOMMAND, error.what());
    } catch (const StorageError& error) {
        throw ComError(error.kind() == StorageError::Kind::Exists ? DB_E_ERRORSINCOMMAND : E_FAIL, error.what());
    }
}

int32_t Connection::Close()
{
    if (!folder_)
        throw ComError(ADO_E_OBJECT_CLOSED, "the connection is not open");
    folder_.reset();
    return S_OK;
}

}  // namespace dbengine::ado
