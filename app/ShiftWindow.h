#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>

// A table reader's shift window as Left and Right set it: records from FirstRecord on
// are read Bytes later (earlier when negative); a negative FirstRecord displaces none.
struct ShiftWindow {
    int32_t FirstRecord = 0;
    int32_t Bytes = 0;

    int32_t BytesOf(int64_t record) const { return FirstRecord >= 0 && record >= FirstRecord ? Bytes : 0; }
};

// The first record that the two windows read at different positions, or end when every
// record before end is read alike. Each window changes the displacement only at its
// first record, so the records between those steps are read alike when the first of
// them is.
inline int64_t FirstRecordReadDifferently(const ShiftWindow& a, const ShiftWindow& b, int64_t end)
{
    const int64_t low = std::max<int64_t>(std::min(a.FirstRecord, b.FirstRecord), 0);
    const int64_t high = std::max<int64_t>(std::max(a.FirstRecord, b.FirstRecord), 0);
    for (int64_t step : {int64_t {0}, low, high})
        if (step < end && a.BytesOf(step) != b.BytesOf(step))
            return step;
    return end;
}
