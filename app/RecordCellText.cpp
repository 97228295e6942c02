#include "app/RecordCellText.h"

char FieldTypeLetter(const DbfBaseClass& reader, int field)
{
    return field >= 0 && static_cast<size_t>(field) < reader.FieldDescriptors.size()
               ? reader.FieldDescriptors[static_cast<size_t>(field)].Type
               : '\0';
}

std::string RecordCellText(DbfBaseClass& reader, const NullFlags& nulls, int record, int field)
{
    if (FieldTypeLetter(reader, field) == 'G' && !nulls.IsNull(reader, record, field))
        return "OLE";
    return reader.ShownFieldText(record, field, nulls);
}

std::string PreviewCellText(DbfBaseClass& reader, const NullFlags& nulls, int record, int field)
{
    std::string text = RecordCellText(reader, nulls, record, field);
    if (field > 0 && text.empty() && FieldTypeLetter(reader, field) == 'M' && !nulls.IsNull(reader, record, field))
        text = "MEMO";
    return text;
}
