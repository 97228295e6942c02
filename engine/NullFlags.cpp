#include "engine/NullFlags.h"

#include "engine/DbfBaseClass.h"

NullFlags::NullFlags(const std::vector<DbfFieldDescriptor>& fields, bool foxProTable) : nullBits_(fields.size(), -1)
{
    if (!foxProTable)
        return;
    int nextBit = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        const DbfFieldDescriptor& field = fields[i];
        if (IsFlagsDescriptor(field)) {
            if (flagsField_ < 0)
                flagsField_ = static_cast<int>(i);
            continue;
        }
        if (field.Type == 'V' || field.Type == 'Q')
            ++nextBit;  // the bit that tells a value shorter than the field
        if (field.FieldFlags & kNullableFlag)
            nullBits_[i] = nextBit++;
    }
}

int NullFlags::NullBit(int field) const
{
    if (flagsField_ < 0 || field < 0 || static_cast<size_t>(field) >= nullBits_.size())
        return -1;
    return nullBits_[static_cast<size_t>(field)];
}

bool NullFlags::IsNull(const DbfBaseClass& reader, int record, int field) const
{
    const int bit = NullBit(field);
    if (bit < 0)
        return false;
    const DbfBaseClass::FieldBytes flags = reader.ReadFieldBytes(record, flagsField_);
    const auto byte = static_cast<size_t>(bit / 8);
    return flags && byte < flags.length() && (flags.bytes[byte] >> (bit % 8) & 1) != 0;
}
