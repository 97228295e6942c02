#pragma once
#include "dbengine/TableRows.h"

#include <string>

namespace dbengine::jet {
class JetDatabaseWriter;
}

namespace dbengine::dao {

class AccessTableRows;

// Copies the rows of a table of an Access database being written into a new dBASE table
// (with a .dbt memo file when it needs one) in the folder, its text in the code page.
// Every value keeps its value: text and memo columns are sized to their values, numbers
// go to numeric columns wide enough for them (in exponent form where no plain form
// fits), date columns that received a time of day become text columns holding date and
// time, Yes/No becomes a logical, OLE objects go to the memo file whole.
// DaoException 3044 for a folder that does not exist, 3010 when the table or its memo
// file exists (nothing in the folder changes), 3043 when a file cannot be written (the
// files of the copy are then removed).
WriteCounts CopyTableToDbase(const jet::JetDatabaseWriter& database, const AccessTableRows& source,
                             const std::string& folder, const std::string& tableName, int codePage);

}  // namespace dbengine::dao
