#include "dbengine/jet/JetFormat.h"

namespace dbengine::jet {

int FixedSize(ColumnType type) {
    switch (type) {
    case ColumnType::Boolean: return 0;
    case ColumnType::Byte: return 1;
    case ColumnType::Integer: return 2;
    case ColumnType::Long:
    case ColumnType::Single: return 4;
    case ColumnType::Currency:
    case ColumnType::Double:
    case ColumnType::DateTime: return 8;
    default: return 0;
    }
}

bool IsFixedWidth(ColumnType type) {
    switch (type) {
    case ColumnType::Binary:
    case ColumnType::Text:
    case ColumnType::OleObject:
    case ColumnType::Memo: return false;
    default: return true;
    }
}

bool IsLongValue(ColumnType type) { return type == ColumnType::Memo || type == ColumnType::OleObject; }

}  // namespace dbengine::jet
