#pragma once
#include "engine/DbfFieldDescriptor.h"

#include <cstdint>
#include <vector>

class DbfBaseClass;

// The null flags of a Visual FoxPro table: a system field of type '0' (named _NullFlags)
// whose bits tell which values of the record are null, and which Varchar and Varbinary
// values are shorter than their field. Bits are given out in field order, from bit 0 of
// the field's first byte: a Varchar or Varbinary field ('V', 'Q') takes one bit that is
// set when its value is shorter than the field (whose last byte then holds the value's
// length), then every field that may hold nulls (field flag 0x02) takes one bit that is
// set when its value is null.
// Only a table of the FoxPro family has null flags, and only in a system field: a '0'
// elsewhere is a damaged type byte, whose bytes are the field's own value.
class NullFlags {
public:
    // The layout of a table's descriptors; a table without a null-flags field, or one
    // outside the FoxPro family (foxProTable false), has none.
    NullFlags(const std::vector<DbfFieldDescriptor>& fields, bool foxProTable);

    // Whether the descriptor is that of a null-flags field: type '0' and the system flag.
    static bool IsFlagsDescriptor(const DbfFieldDescriptor& field)
    {
        return field.Type == kTypeLetter && (field.FieldFlags & kSystemFlag) != 0;
    }

    // Whether the value of field f of record r is null.
    bool IsNull(const DbfBaseClass& reader, int record, int field) const;

    // The length in bytes of the Varchar or Varbinary value of field f of record r when
    // its bit says the value is shorter than the field: the field's last byte, when that is
    // below the field's length. -1 when the whole field is the value: the field has no such
    // bit, the bit is clear, or the last byte cannot be a length (a damaged byte).
    int ShortValueLength(const DbfBaseClass& reader, int record, int field) const;

    // The null bit of field f, or -1 when it has none.
    int NullBit(int field) const;
    // The bit of field f that tells a value shorter than the field, or -1 when it has none.
    int ShortValueBit(int field) const;

    static constexpr char kTypeLetter = '0';
    static constexpr uint8_t kSystemFlag = 0x01;
    static constexpr uint8_t kNullableFlag = 0x02;

private:
    static int BitOf(const std::vector<int>& bits, int flagsField, int field);
    bool BitIsSet(const DbfBaseClass& reader, int record, int bit) const;

    int flagsField_ = -1;
    std::vector<int> nullBits_;
    std::vector<int> shortValueBits_;
};
