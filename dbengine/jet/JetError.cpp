#include "dbengine/jet/JetError.h"

namespace dbengine::jet {

int JetErrorNumber(JetErrorKind kind) {
    switch (kind) {
    case JetErrorKind::FileExists: return 3204;
    case JetErrorKind::DiskFull: return 3026;
    case JetErrorKind::Io: return 3043;
    case JetErrorKind::InvalidName: return 3125;
    case JetErrorKind::DuplicateColumn: return 3191;
    case JetErrorKind::TooManyColumns: return 3190;
    case JetErrorKind::TableExists: return 3010;
    case JetErrorKind::TooManyTables: return 3035;
    case JetErrorKind::ValueTooLong: return 3163;
    case JetErrorKind::RecordTooLarge: return 3047;
    case JetErrorKind::ConversionFailed: return 3421;
    case JetErrorKind::TypeMismatch: return 3464;
    case JetErrorKind::NumericOverflow: return 3349;
    case JetErrorKind::NoSuchColumn: return 3265;
    case JetErrorKind::Closed: return 3420;
    case JetErrorKind::DatabaseTooLarge:
    case JetErrorKind::InvalidArgument: return 3001;
    }
    return 3000;
}

}  // namespace dbengine::jet
