#include "dbengine/dbf/TypeWordMap.h"

#include "dbengine/AsciiCase.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace dbengine::dbf {
namespace {

constexpr std::array<std::pair<std::string_view, ColumnKind>, 27> kWords {{
    {"character", ColumnKind::Character}, {"char", ColumnKind::Character},
    {"text", ColumnKind::Character},      {"varchar", ColumnKind::Character},
    {"varbinary", ColumnKind::Character}, {"numeric", ColumnKind::Numeric},
    {"number", ColumnKind::Numeric},      {"decimal", ColumnKind::Numeric},
    {"float", ColumnKind::Float},         {"integer", ColumnKind::Integer},
    {"int", ColumnKind::Integer},         {"long", ColumnKind::Integer},
    {"autoincrement", ColumnKind::Integer}, {"counter", ColumnKind::Integer},
    {"double", ColumnKind::Double},       {"currency", ColumnKind::Currency},
    {"money", ColumnKind::Currency},      {"date", ColumnKind::Date},
    {"datetime", ColumnKind::DateTime},   {"timestamp", ColumnKind::DateTime},
    {"logical", ColumnKind::Logical},     {"yesno", ColumnKind::Logical},
    {"bit", ColumnKind::Logical},         {"memo", ColumnKind::Memo},
    {"general", ColumnKind::General},     {"oleobject", ColumnKind::General},
    {"picture", ColumnKind::Picture},
}};

constexpr int kMaxCharacterWidth = 255;

}  // namespace

void ChooseLetter(ColumnSpec& column, TableFormat format)
{
    const bool fox = format == TableFormat::VisualFoxPro;
    switch (column.kind) {
    case ColumnKind::Character:
    case ColumnKind::Text:
        column.letter = 'C';
        column.width = std::max(column.width, 1);
        break;
    case ColumnKind::Numeric:
    case ColumnKind::Float:
        column.letter = column.kind == ColumnKind::Float ? 'F' : 'N';
        if (!column.sizeGiven)
            column.width = 1, column.decimals = 0;
        break;
    case ColumnKind::Integer:
    case ColumnKind::Double:
    case ColumnKind::Currency:
        if (!fox)  // dBASE has no binary numbers: a numeric column sized at Close
            column.kind = ColumnKind::Numeric, column.letter = 'N', column.width = 1;
        else if (column.kind == ColumnKind::Integer)
            column.letter = 'I', column.width = 4;
        else if (column.kind == ColumnKind::Double)
            column.letter = 'B', column.width = 8;
        else
            column.letter = 'Y', column.width = 8, column.decimals = 4;
        break;
    case ColumnKind::Date:
        column.letter = 'D', column.width = 8;
        break;
    case ColumnKind::DateTime:
        if (fox)
            column.letter = 'T', column.width = 8;
        else
            column.kind = ColumnKind::Text, column.letter = 'C', column.width = 1;  // dBASE III has no date-time
        break;
    case ColumnKind::Logical:
        column.letter = 'L', column.width = 1;
        break;
    case ColumnKind::Memo:
        column.letter = 'M', column.width = fox ? 4 : 10;
        break;
    case ColumnKind::General:
        column.letter = 'G', column.width = fox ? 4 : 10;
        break;
    case ColumnKind::Picture:
        column.letter = fox ? 'P' : 'G', column.width = fox ? 4 : 10;
        break;
    }
}

std::optional<ColumnSpec> ColumnFromDefinition(const sql::ColumnDefinition& definition, TableFormat format)
{
    const std::string word = AsciiLowered(definition.typeWord);
    const auto found = std::find_if(kWords.begin(), kWords.end(), [&](const auto& entry) { return entry.first == word; });
    if (found == kWords.end())
        return std::nullopt;
    ColumnSpec column;
    column.name = definition.name;
    column.kind = found->second;
    if (column.kind == ColumnKind::Character) {
        if (definition.size && !definition.decimals) {
            if (*definition.size > kMaxCharacterWidth)
                return std::nullopt;
            column.width = *definition.size;
            column.sizeGiven = true;
        } else if (definition.size) {
            return std::nullopt;
        } else {
            column.kind = ColumnKind::Text;
        }
    } else if (column.kind == ColumnKind::Numeric || column.kind == ColumnKind::Float) {
        if (definition.size) {
            if (*definition.size < 1 || *definition.size > kMaxCharacterWidth)
                return std::nullopt;
            column.width = *definition.size;
            column.decimals = definition.decimals.value_or(0);
            if (column.decimals > column.width)
                return std::nullopt;
            column.sizeGiven = true;
        }
    } else if (definition.size) {
        return std::nullopt;  // the other words take no size
    }
    ChooseLetter(column, format);
    return column;
}

}  // namespace dbengine::dbf
