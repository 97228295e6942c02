// The text a record list cell shows for one field of one record.
#pragma once

#include "engine/DbfBaseClass.h"

#include <string>

// The field's type letter, or '\0' when the table has no descriptor for it.
char FieldTypeLetter(const DbfBaseClass& reader, int field);

// The field's text as the reader gives it; a general field shows "OLE" instead.
std::string RecordCellText(DbfBaseClass& reader, int record, int field);
