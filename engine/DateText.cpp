// Date and date-time texts of both readers.
#include "engine/DbfBaseClass.h"
#include "engine/dbfFoxPro.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

// Characters first .. first + count - 1 of UTF-8 text (fewer, or none, when the text is
// shorter); a character is a code point, as the stored date is text.
std::string_view CharacterSlice(std::string_view text, size_t first, size_t count)
{
    const auto isLead = [](char c) { return (static_cast<uint8_t>(c) & 0xC0) != 0x80; };
    size_t pos = 0;
    const auto skip = [&](size_t characters) {
        for (size_t n = 0; n < characters && pos < text.size(); ++n) {
            ++pos;
            while (pos < text.size() && !isLead(text[pos]))
                ++pos;
        }
    };
    skip(first);
    const size_t begin = pos;
    skip(count);
    return text.substr(begin, pos - begin);
}

enum class DateOrder { MonthDayYear, DayMonthYear };

std::string JoinDateParts(const std::string& stored, DateOrder order)
{
    if (stored.empty())
        return {};
    const std::string_view year = CharacterSlice(stored, 0, 4);
    const std::string_view month = CharacterSlice(stored, 4, 2);
    const std::string_view day = CharacterSlice(stored, 6, 2);
    std::string text;
    text.reserve(stored.size() + 2);
    text.append(order == DateOrder::MonthDayYear ? month : day).append("/");
    text.append(order == DateOrder::MonthDayYear ? day : month).append("/");
    text.append(year);
    return text;
}

}  // namespace

std::string DbfBaseClass::FormatDbfDate(const std::string& stored)
{
    return JoinDateParts(stored, DateOrder::MonthDayYear);
}

std::string dbfFoxPro::FormatFoxProDate(const std::string& stored)
{
    return JoinDateParts(stored, DateOrder::DayMonthYear);
}

std::string dbfFoxPro::JulianDayToDateText(double dayNumber)
{
    // Far outside any calendar the arithmetic below would leave the range of its
    // integers; such a day number can only come from damage.
    if (!(std::fabs(dayNumber) < 1e15))
        return {};
    double j = std::trunc(dayNumber + 0.5 / 86400.0);
    if (j >= 588829) {
        const double a = std::trunc(((j - 1867216) - 0.25) / 36524.25);
        j = j + 1 + a - std::trunc(a / 4);
    }
    const double b = j + 1524;
    const double c = std::trunc(6680.0 + ((b - 2439870) - 122.1) / 365.25);
    const double d = 365 * c + std::trunc(c / 4);
    const double e = std::trunc((b - d) / 30.6001);
    const double day = b - d - std::trunc(30.6001 * e);
    double month = e - 1;
    if (month > 12)
        month -= 12;
    double year = c - 4715;
    if (month > 2)
        year -= 1;
    if (year <= 0)
        year -= 1;
    char text[80];
    std::snprintf(text, sizeof text, "%lld/%lld/%lld ", static_cast<long long>(month), static_cast<long long>(day),
                  static_cast<long long>(year));
    return text;
}

std::string dbfFoxPro::DateTimeText(uint32_t dayNumber, uint32_t milliseconds)
{
    if (dayNumber == 0 && milliseconds == 0)
        return {};  // an empty date-time
    const uint32_t seconds = milliseconds / 1000;
    const uint32_t hours = seconds / 3600;
    const uint32_t minutes = seconds % 3600 / 60;
    const uint32_t rest = seconds % 3600 % 60;
    const uint32_t clockHour = hours % 12 == 0 ? 12 : hours % 12;
    const char* half = hours % 24 < 12 ? "AM" : "PM";
    char time[64];
    std::snprintf(time, sizeof time, "%u : %u : %u  %s", clockHour, minutes, rest, half);
    return JulianDayToDateText(static_cast<double>(dayNumber)) + " " + time;
}
