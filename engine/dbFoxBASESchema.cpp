#include "engine/dbFoxBASE.h"

namespace {

// A dBASE IV float ('F') holds its number as text: it is a Float column, not a memo.
constexpr DbfBaseClass::TypeWord kDbaseWords[] = {
    {'C', "Character(%d)"}, {'D', "Date"},     {'F', "Float"},    {'G', "OleObject"}, {'I', "Integer"},
    {'L', "Logical"},       {'M', "Memo"},     {'N', "Numeric"},  {'O', "Double"},    {'P', "OleObject"},
    {'T', "DateTime"},      {'Y', "CURRENCY"}, {'+', "Autoincrement"}, {'@', "Timestamp"},
};

}  // namespace

std::string dbFoxBASE::GetFieldTypeName(int field)
{
    return MapTypeWord(field, kDbaseWords, std::size(kDbaseWords));
}
