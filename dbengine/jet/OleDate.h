#pragma once
#include <cstdint>

// Dates as Jet stores them: a double counting days from 30 December 1899, the fraction
// being the time of day. Before that day the whole part is negative and the time is
// added to its magnitude (06:00 on 29 December 1899 is -1.25).
namespace dbengine::jet {

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
    bool operator==(const DateParts&) const = default;
};

bool IsValidDate(int year, int month, int day);
// Days from 1 January 1970 of a proleptic Gregorian date.
int64_t DaysFromCivil(int year, int month, int day);

// The stored double of a date and time (seconds whole).
double ToOleDate(const DateParts& parts);
// The date and time of a stored double, rounded to the nearest second.
DateParts FromOleDate(double value);

// Current local date and time as a stored double (whole seconds).
double OleDateNow();

}  // namespace dbengine::jet
