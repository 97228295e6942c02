#include "engine/dbfFoxPro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

namespace {

using DateCase = std::tuple<std::string, std::string, std::string>;  // stored, dBASE text, FoxPro text

class StoredDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(StoredDateTest, JoinsTheParts)
{
    const auto& [stored, dbase, foxpro] = GetParam();
    EXPECT_EQ(DbfBaseClass::FormatDbfDate(stored), dbase);
    EXPECT_EQ(dbfFoxPro::FormatFoxProDate(stored), foxpro);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, StoredDateTest,
    ::testing::Values(DateCase {"20180328", "03/28/2018", "28/03/2018"}, DateCase {"", "", ""},
                      DateCase {"        ", "  /  /    ", "  /  /    "}, DateCase {"2018", "//2018", "//2018"},
                      DateCase {"201803", "03//2018", "/03/2018"}, DateCase {"2018032899", "03/28/2018", "28/03/2018"},
                      // Parts are cut by characters, not bytes: "é" is one character.
                      DateCase {"2\xc3\xa9" "180328", "03/28/2\xc3\xa9" "18", "28/03/2\xc3\xa9" "18"}));

using JulianCase = std::tuple<double, std::string>;

class JulianDayTest : public ::testing::TestWithParam<JulianCase> {};

TEST_P(JulianDayTest, GivesTheCalendarDate)
{
    EXPECT_EQ(dbfFoxPro::JulianDayToDateText(std::get<0>(GetParam())), std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Days, JulianDayTest,
                         ::testing::Values(JulianCase {2458206, "3/28/2018 "}, JulianCase {2451545, "1/1/2000 "},
                                           JulianCase {2415019, "12/30/1899 "}, JulianCase {0, "1/1/-4713 "},
                                           // Proleptic Gregorian dates before the calendar reform.
                                           JulianCase {2299160, "10/14/1582 "}, JulianCase {2440588, "1/1/1970 "},
                                           JulianCase {4294967295.0, "12/13/11754508 "},
                                           JulianCase {NAN, ""}, JulianCase {1e300, ""}));

}  // namespace
