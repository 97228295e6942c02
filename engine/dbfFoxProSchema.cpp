#include "engine/dbfFoxPro.h"

namespace {

constexpr DbfBaseClass::TypeWord kVisualFoxProWords[] = {
    {'B', "Double"},  {'C', "Character(%d)"}, {'D', "date"},      {'F', "Numeric"},   {'G', "General"},
    {'I', "Integer"}, {'L', "Logical"},       {'M', "Memo"},      {'N', "Numeric"},   {'P', "Picture"},
    {'Q', "Varbinary"}, {'T', "DateTime"},    {'V', "Varchar"},   {'Y', "Currency"},
};

}  // namespace

std::string dbfFoxPro::GetFieldTypeName(int field)
{
    return MapTypeWord(field, kVisualFoxProWords, std::size(kVisualFoxProWords));
}
