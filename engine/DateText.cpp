// Date and date-time texts of both readers.
#include "engine/DbfBaseClass.h"
#include "engine/dbfFoxPro.h"
#include "engine/AnsiText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

bool IsAscii(std::string_view text)
{
    for (const char c : text) {
        if (static_cast<uint8_t>(c) >= 0x80)
            return false;
    }
    return true;
}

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

std::string JoinDateParts(std::string_view view, DateOrder order)
{
    if (view.empty())
        return {};
    if (view.size() == 8 && IsAscii(view)) {
        const char* s = view.data();
        const char* first = order == DateOrder::MonthDayYear ? s + 4 : s + 6;
        const char* second = order == DateOrder::MonthDayYear ? s + 6 : s + 4;
        const char text[10] = {first[0], first[1], '/', second[0], second[1], '/', s[0], s[1], s[2], s[3]};
        return std::string(text, sizeof text);
    }
    const bool ascii = IsAscii(view);
    const auto part = [&](size_t first, size_t count) {
        return ascii ? view.substr(std::min(first, view.size()), count) : CharacterSlice(view, first, count);
    };
    const std::string_view year = part(0, 4);
    const std::string_view month = part(4, 2);
    const std::string_view day = part(6, 2);
    const std::string_view first = order == DateOrder::MonthDayYear ? month : day;
    const std::string_view second = order == DateOrder::MonthDayYear ? day : month;
    char buffer[32];
    if (first.size() + second.size() + year.size() + 2 <= sizeof buffer) {
        char* out = std::copy(first.begin(), first.end(), buffer);
        *out++ = '/';
        out = std::copy(second.begin(), second.end(), out);
        *out++ = '/';
        out = std::copy(year.begin(), year.end(), out);
        return std::string(buffer, out);
    }
    return std::string(first) + "/" + std::string(second) + "/" + std::string(year);
}

}  // namespace

std::string DbfBaseClass::FormatDbfDate(const std::string& stored)
{
    return JoinDateParts(stored, DateOrder::MonthDayYear);
}

std::string DbfBaseClass::StoredDateText(const uint8_t* bytes, size_t length)
{
    std::string scratch;
    return JoinDateParts(AnsiTextToZeroView(bytes, length, scratch), DateOrder::MonthDayYear);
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
