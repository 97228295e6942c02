// The text a record list cell shows for one field of one record.
#pragma once

#include "engine/DbfBaseClass.h"

#include <string>

// The field's type letter, or '\0' when the table has no descriptor for it.
char FieldTypeLetter(const DbfBaseClass& reader, int field);

// The field's text as the reader shows it (empty for a null value); a general field that
// is not null shows "OLE" instead.
std::string RecordCellText(DbfBaseClass& reader, const NullFlags& nulls, int record, int field);

// The text the preview shows: RecordCellText, except that from the second column on an
// empty memo that is not null shows "MEMO".
std::string PreviewCellText(DbfBaseClass& reader, const NullFlags& nulls, int record, int field);
