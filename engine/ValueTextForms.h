#pragma once
#include <string>

// The writers' forms of value texts: what the database engine is handed, so that it
// reads a value the way the reader meant it.
namespace valuetext {

// A logical text as a writer stores it: "1" for T and Y, "0" for F and N (either case),
// and `unknown` for anything else ("?", a blank, the empty text).
std::string LogicalForOutput(const std::string& text, const std::string& unknown);
bool IsKnownLogical(const std::string& text);

// A date text of three numbers between slashes, day/month/year (the FoxPro value text)
// or month/day/year (the dBASE value text), as YYYY-MM-DD, which no conversion can
// read the other way round. Other texts come back unchanged.
std::string DayMonthYearToIso(const std::string& text);
std::string MonthDayYearToIso(const std::string& text);

// A date-time text "M/D/Y  h : m : s  AM" with its date part as YYYY-MM-DD; the day
// "12/30/88" that the value text gives for 30 December 1899 is spelt out.
std::string DateTimeToIso(const std::string& text);

}  // namespace valuetext
