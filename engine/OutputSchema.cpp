#include "engine/DbfBaseClass.h"

#include "dbengine/sql/SqlNames.h"
#include "engine/AccessValueText.h"
#include "engine/PathWithoutExtension.h"
#include "engine/TableSession.h"
#include "platform/SharedAppState.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

// Letters a map may not list but whose bytes hold a value that the readers decode (or
// show as their text), the null flags of Visual FoxPro ('0'), and the letters of the
// substitutes for damaged descriptors (no valid type letter): they keep their letter, so
// their bytes are never taken for a memo block number.
bool HoldsOwnValue(char letter)
{
    return !TableSession::IsValidTypeLetter(letter) || std::string_view("FQVO+@0").find(letter) != std::string_view::npos;
}

constexpr DbfBaseClass::TypeWord kJetWords[] = {
    {'B', "double"}, {'C', "text"}, {'D', "date"}, {'G', "OleObject"}, {'I', "double"}, {'L', "YesNO"},
    {'M', "Memo"},   {'N', "Number"}, {'P', "OleObject"}, {'T', "date"}, {'Y', "CURRENCY"},
};

}  // namespace

std::vector<uint8_t> DbfBaseClass::ReadGeneralFieldBytes(const std::string&) { return {}; }

void DbfBaseClass::NotifyProgress(uint32_t message, uintptr_t wParam, intptr_t lParam) const
{
    if (NotifyWindow)
        NotifyWindow->Send(message, wParam, lParam);
}

std::string DbfBaseClass::MapTypeWord(int field, const TypeWord* map, size_t mapSize)
{
    if (field < 0 || static_cast<size_t>(field) >= FieldDescriptors.size())
        return {};
    DbfFieldDescriptor& descriptor = FieldDescriptors[static_cast<size_t>(field)];
    const TypeWord* end = map + mapSize;
    const TypeWord* found = std::find_if(map, end, [&](const TypeWord& entry) { return entry.letter == descriptor.Type; });
    if (found == end) {
        if (!HoldsOwnValue(descriptor.Type))
            descriptor.Type = 'M';
        return "Memo";
    }
    if (std::string_view(found->word) == "Character(%d)")
        return "Character(" + std::to_string(descriptor.Length) + ")";
    return found->word;
}

std::string DbfBaseClass::GetJetColumnType(int field)
{
    return MapTypeWord(field, kJetWords, std::size(kJetWords));
}

std::string DbfBaseClass::BuildCreateTable(const std::string& tableName, const std::function<std::string(int)>& wordOf)
{
    std::string sql = "Create TABLE  " + dbengine::sql::QuoteName(tableName) + "(";
    for (int32_t i = 0; i < FieldCount && static_cast<size_t>(i) < FieldDescriptors.size() && theApp.GetRunningFlag() != 0; ++i) {
        if (!IsOutputField(i))
            continue;
        const std::string name = SanitizeColumnName(FieldDescriptors[static_cast<size_t>(i)].NameText());
        sql += dbengine::sql::QuoteName(name) + " " + wordOf(i) + ",";
    }
    while (!sql.empty() && sql.back() == ',')
        sql.pop_back();
    return sql + ")";
}

std::string DbfBaseClass::BuildCreateTableSql(const std::string& tableName)
{
    return BuildCreateTable(tableName, [this](int field) { return GetFieldTypeName(field); });
}

std::string DbfBaseClass::BuildMdbCreateTableSql(const std::string& tableName)
{
    return BuildCreateTable(tableName, [this](int field) {
        const std::string word = GetJetColumnType(field);
        return accessvalue::ExactJetWord(FieldDescriptors[static_cast<size_t>(field)], word);
    });
}

std::string DbfBaseClass::SanitizeColumnName(const std::string& name)
{
    std::string clean;
    clean.reserve(name.size());
    for (char c : name) {
        const auto code = static_cast<unsigned char>(c);
        if ((code >= 1 && code <= 31) || c == '.' || c == '!' || c == '[' || c == ']' || c == '`')
            continue;
        clean.push_back(c);
    }
    return clean;
}

std::string DbfBaseClass::GetTableName(const std::string& path)
{
    // The file name without its extension; a name without a dot is the title whole.
    const std::string title = PathWithoutExtension(path);
    const auto slash = title.rfind(kPathSeparator);
    return slash == std::string::npos ? title : title.substr(slash + 1);
}

std::string DbfBaseClass::BuildMdbPath(const std::string& outputFolder)
{
    std::string folder = outputFolder;
    if (folder.empty() || folder.back() != kPathSeparator)
        folder.push_back(kPathSeparator);
    std::string name = CDorvaneAppState::GetFileNameFromPath(theApp.SourceTablePath);
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    for (size_t at = name.find(".DBF"); at != std::string::npos; at = name.find(".DBF", at + 4))
        name.replace(at, 4, ".MDB");
    return folder + name;
}

std::string DbfBaseClass::MakeAlternateOutputPath(const std::string& databasePath)
{
    const auto slash = databasePath.rfind(kPathSeparator);
    const std::string name = slash == std::string::npos ? databasePath : databasePath.substr(slash + 1);
    if (name.empty())
        return databasePath;
    std::string result;
    size_t from = 0;
    for (size_t at = databasePath.find(name); at != std::string::npos; at = databasePath.find(name, from)) {
        result.append(databasePath, from, at - from);
        result += "R" + name;
        from = at + name.size();
    }
    result.append(databasePath, from, std::string::npos);
    return result;
}
