#pragma once
#include <string>

class DbfBaseClass;

// The Access save that both readers run: a new Access database named after the source
// table in the output folder (or its "R" alternative), one table built by the reader's
// Jet CREATE TABLE statement ("R_" after a syntax error), one row per record through a
// DAO recordset with progress messages while the run flag is set, then a dBASE copy of
// the table in the folder of the path. Returns false when the table cannot be created;
// failures to create the database the second time, to open the recordset, to start a
// row, and disk failures while rows are stored or the database is finished reach the
// caller as DaoException. The reader's LastSaveReport tells what was written.
struct AccessSaveRules {
    bool pollRunFlagPerField = false;  // also stop between the fields of a record
    bool dayFirstDates = false;        // the reader's date texts are day/month/year
};

bool SaveTableToAccess(DbfBaseClass& reader, const std::string& path, const AccessSaveRules& rules);
