#include "engine/BlockNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

namespace {

class BlockNumberTextTest : public ::testing::TestWithParam<std::pair<std::string, int32_t>> {};

TEST_P(BlockNumberTextTest, ReadsTheDecimalNumber)
{
    EXPECT_EQ(ParseBlockNumber(GetParam().first), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Texts, BlockNumberTextTest,
                         ::testing::Values(std::pair<std::string, int32_t> {"12", 12}, std::pair {std::string(" 7"), 7},
                                           std::pair {std::string("\t\n 4"), 4}, std::pair {std::string("-5"), -5},
                                           std::pair {std::string("+3"), 3}, std::pair {std::string("12abc"), 12},
                                           std::pair {std::string("abc"), 0}, std::pair {std::string(""), 0},
                                           std::pair {std::string("- 5"), 0},
                                           std::pair {std::string("99999999999999999999"), INT_MAX},
                                           std::pair {std::string("-99999999999"), INT_MIN}));

TEST(FieldBlockNumber, FourBytesAreBinaryLongerFieldsDecimal)
{
    const uint8_t binary[4] = {0x2C, 0x01, 0, 0};
    EXPECT_EQ(FieldBlockNumber(binary, 4), 300);
    const std::string digits = "       300";
    EXPECT_EQ(FieldBlockNumber(reinterpret_cast<const uint8_t*>(digits.data()), digits.size()), 300);
    // A field shorter than four bytes holds the low bytes of the number.
    EXPECT_EQ(FieldBlockNumber(binary, 1), 0x2C);
}

}  // namespace
