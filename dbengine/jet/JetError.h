#pragma once
#include <stdexcept>
#include <string>

namespace dbengine::jet {

// What went wrong in the Access database writer. Each kind carries the number under
// which the Jet engine reports the same failure, so that the DAO-like layer can pass it on.
enum class JetErrorKind {
    FileExists,        // 3204 the database file already exists
    DiskFull,          // 3026 not enough space on disk
    Io,                // 3043 disk or network error
    InvalidName,       // 3125 not a valid name
    DuplicateColumn,   // 3191 a column defined more than once
    TooManyColumns,    // 3190 more than 255 columns
    TableExists,       // 3010 a table of that name exists
    TooManyTables,     // 3035 the system catalogue is full
    ValueTooLong,      // 3163 the value does not fit in the column
    RecordTooLarge,    // 3047 the row does not fit on a page
    ConversionFailed,  // 3421 a text cannot be converted to the column's type
    TypeMismatch,      // 3464 a value of the wrong kind for the column
    NumericOverflow,   // 3349 a number out of the column's range
    NoSuchColumn,      // 3265 no column of that name or number
    Closed,            // 3420 the database is closed
    DatabaseTooLarge,  // 3001 the file would pass the 2 GB a Jet 4 database can hold
    InvalidArgument,   // 3001 an argument the engine cannot use (a malformed locale)
};

int JetErrorNumber(JetErrorKind kind);

class JetError : public std::runtime_error {
public:
    JetError(JetErrorKind kind, const std::string& message)
        : std::runtime_error(message), Kind(kind) {}
    int Number() const { return JetErrorNumber(Kind); }
    JetErrorKind Kind;
};

}  // namespace dbengine::jet
