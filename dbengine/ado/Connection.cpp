#include "dbengine/ado/Connection.h"

#include "dbengine/Errors.h"
#include "dbengine/sql/SqlParser.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

namespace dbengine::ado {
namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// key=value pairs separated by ';'; keys compared in lower case.
std::map<std::string, std::string> ParseConnectionString(const std::string& text)
{
    std::map<std::string, std::string> pairs;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(start, end - start);
        const auto equals = part.find('=');
        if (equals != std::string::npos)
            pairs[Lower(Trimmed(part.substr(0, equals)))] = part.substr(equals + 1);
        start = end + 1;
    }
    return pairs;
}

}  // namespace

int32_t Connection::Open(const std::string& connectionString, const std::string&, const std::string&, int, int codePage)
{
    if (folder_)
        throw ComError(ADO_E_INVALID_ARGUMENT, "the connection is already open");
    auto pairs = ParseConnectionString(connectionString);
    const std::string provider = Lower(Trimmed(pairs["provider"]));
    dbf::TableFormat format;
    if (provider == "vfpoledb") {
        format = dbf::TableFormat::VisualFoxPro;
    } else if (provider == "microsoft.jet.oledb.4.0" && Lower(Trimmed(pairs["extended properties"])).rfind("dbase", 0) == 0) {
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
    } catch (const dbf::UnknownDefinition& error) {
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
