#include "engine/NullFlags.h"

#include "engine/DbfBaseClass.h"

NullFlags::NullFlags(const std::vector<DbfFieldDescriptor>& fields, bool foxProTable)
    : nullBits_(fields.size(), -1), shortValueBits_(fields.size(), -1)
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
            shortValueBits_[i] = nextBit++;
        if (field.FieldFlags & kNullableFlag)
            nullBits_[i] = nextBit++;
    }
}

int NullFlags::BitOf(const std::vector<int>& bits, int flagsField, int field)
{
    if (flagsField < 0 || field < 0 || static_cast<size_t>(field) >= bits.size())
        return -1;
    return bits[static_cast<size_t>(field)];
}

int NullFlags::NullBit(int field) const { return BitOf(nullBits_, flagsField_, field); }

int NullFlags::ShortValueBit(int field) const { return BitOf(shortValueBits_, flagsField_, field); }

bool NullFlags::BitIsSet(const DbfBaseClass& reader, int record, int bit) const
{
    const DbfBaseClass::FieldBytes flags = reader.ReadFieldBytes(record, flagsField_);
    const auto byte = static_cast<size_t>(bit / 8);
    return flags && byte < flags.length() && (flags.bytes[byte] >> (bit % 8) & 1) != 0;
}

bool NullFlags::IsNull(const DbfBaseClass& reader, int record, int field) const
{
    const int bit = NullBit(field);
    return bit >= 0 && BitIsSet(reader, record, bit);
}

int NullFlags::ShortValueLength(const DbfBaseClass& reader, int record, int field) const
{
    const int bit = ShortValueBit(field);
    if (bit < 0 || !BitIsSet(reader, record, bit))
        return -1;
    const DbfBaseClass::FieldBytes value = reader.ReadFieldBytes(record, field);
    if (!value)
        return -1;
    const uint8_t length = value.bytes[value.length() - 1];
    return length < value.length() ? length : -1;
}
