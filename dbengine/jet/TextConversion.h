#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace dbengine::jet {

class JetRow;

// The conversions Jet makes when a text is stored in a column of another type, with the
// conventions of the English (United States) locale that a new database declares.
// Leading and trailing blanks are ignored. Each returns nothing for a text it cannot
// read; none of them guesses.

// Decimal number: optional sign, digits with an optional point, optional exponent
// ("-12", "123.", ".5", "1.5E+10"). The nearest double.
std::optional<double> ParseJetNumber(std::string_view text);

// Whole number for Byte, Integer and Long columns: a decimal number rounded to the
// nearest integer, halves to even (as Jet rounds "2.5" to 2).
std::optional<int64_t> ParseJetInteger(std::string_view text);

// Currency: the value times 10,000, exact to the fourth decimal and rounded half to even
// beyond it; nothing when out of the range of a currency value.
std::optional<int64_t> ParseJetCurrency(std::string_view text);

// Date and time as the stored day number. Dates as month/day/year (m/d/yy: 00-29 are
// 2000-2029, 30-99 are 1930-1999) or year-month-day, with '/' or '-'; then an optional
// time h:m or h:m:s (blanks around the colons allowed) with an optional AM or PM; a time
// alone is a time of 30 December 1899. Years 100 to 9999. A date whose month is above 12
// is refused, not read the other way round.
std::optional<double> ParseJetDateTime(std::string_view text);

// Yes/No: "Yes", "True", "On" / "No", "False", "Off" in any case, or a number (zero is
// No, any other number Yes).
std::optional<bool> ParseJetYesNo(std::string_view text);

// Stores a text in a column of any type, converting it as above. A text that is empty or
// blank stores NULL in every column but Text and Memo, which keep it as it is. JetError
// ConversionFailed when the text cannot be read as the column's type, and the errors of
// the row's setters (ValueTooLong, NumericOverflow, TypeMismatch for binary columns).
void SetFromText(JetRow& row, int column, std::string_view text);

}  // namespace dbengine::jet
