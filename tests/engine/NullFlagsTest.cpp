// The bits of a Visual FoxPro table's null flags, as its writer gives them out.
#include "engine/NullFlags.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct LayoutCase {
    const char* name;
    std::string letters;
    std::vector<uint8_t> flags;
    std::vector<int> nullBits;
    std::vector<int> shortValueBits;
    bool foxProTable = true;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class NullFlagLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(NullFlagLayout, GivesBitsInFieldOrder)
{
    const auto& c = GetParam();
    std::vector<DbfFieldDescriptor> fields(c.letters.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        fields[i].Type = c.letters[i];
        fields[i].FieldFlags = c.flags[i];
    }
    const NullFlags layout(fields, c.foxProTable);
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(layout.NullBit(static_cast<int>(i)), c.nullBits[i]) << i;
        EXPECT_EQ(layout.ShortValueBit(static_cast<int>(i)), c.shortValueBits[i]) << i;
    }
}

// The first case is the northwind products table of the corpus (a 1-byte null flags
// field for its seven nullable fields); the second has the fields of a table whose
// Varchar and Varbinary values shorter than their field set the bit before the null bit.
// The last two have a '0' field that is not the null flags of a FoxPro-family table.
INSTANTIATE_TEST_SUITE_P(
    Tables, NullFlagLayout,
    testing::Values(LayoutCase {"OnlyNullableFieldsTakeBits", "ICIICYIIIL0",
                                {0x0C, 0x00, 0x06, 0x06, 0x02, 0x06, 0x06, 0x06, 0x06, 0x00, 0x05},
                                {-1, -1, 0, 1, 2, 3, 4, 5, 6, -1, -1},
                                {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
                    LayoutCase {"VarFieldsTakeALengthBitFirst", "CVVQCV0", {0x02, 0x00, 0x02, 0x02, 0x00, 0x06, 0x05},
                                {0, -1, 3, 5, -1, 7, -1}, {-1, 1, 2, 4, -1, 6, -1}},
                    LayoutCase {"NoNullFlagsFieldNoNulls", "CV", {0x02, 0x02}, {-1, -1}, {-1, -1}},
                    // A type byte damaged to '0' is no system field: its bytes are a value.
                    LayoutCase {"DamagedTypeByteIsNoNullFlags", "C0C", {0x02, 0x00, 0x02}, {-1, -1, -1}, {-1, -1, -1}},
                    LayoutCase {"OnlyTheFoxProFamilyHasNullFlags", "CV0", {0x02, 0x02, 0x05}, {-1, -1, -1}, {-1, -1, -1},
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
