#include "engine/ValueTextForms.h"

#include <gtest/gtest.h>

using namespace valuetext;

TEST(ValueTextForms, LogicalsKeepUnknownApart)
{
    for (const char* text : {"T", "t", "Y", "y"})
        EXPECT_EQ(LogicalForOutput(text, "?"), "1") << text;
    for (const char* text : {"F", "f", "N", "n"})
        EXPECT_EQ(LogicalForOutput(text, "?"), "0") << text;
    for (const char* text : {"?", " ", "", "TT", "x"})
        EXPECT_EQ(LogicalForOutput(text, "?"), "?") << text;
}

TEST(ValueTextForms, DatesBecomeIso)
{
    EXPECT_EQ(DayMonthYearToIso("28/03/2018"), "2018-03-28");
    EXPECT_EQ(DayMonthYearToIso("05/13/2018"), "2018-13-05");  // never read as 13 May
    EXPECT_EQ(MonthDayYearToIso("03/28/2018"), "2018-03-28");
    EXPECT_EQ(MonthDayYearToIso("  /  /    "), "  /  /    ");
    EXPECT_EQ(MonthDayYearToIso("ab/cd/efgh"), "ab/cd/efgh");
    EXPECT_EQ(DateTimeToIso("3/28/2018  10 : 5 : 0  AM"), "2018-03-28  10 : 5 : 0  AM");
    EXPECT_EQ(DateTimeToIso("12/30/88 0 : 0 : 0  AM"), "1899-12-30 0 : 0 : 0  AM");
    EXPECT_EQ(DateTimeToIso("1/1/-4713  0 : 0 : 0  AM"), "-4713-01-01  0 : 0 : 0  AM");
    EXPECT_EQ(DateTimeToIso(""), "");
}
