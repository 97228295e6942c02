#include "app/RecordCellText.h"

char FieldTypeLetter(const DbfBaseClass& reader, int field)
{
    return field >= 0 && static_cast<size_t>(field) < reader.FieldDescriptors.size()
               ? reader.FieldDescriptors[static_cast<size_t>(field)].Type
               : '\0';
}

std::string RecordCellText(DbfBaseClass& reader, int record, int field)
{
    if (FieldTypeLetter(reader, field) == 'G')
        return "OLE";
    return reader.GetFieldText(record, field);
}
