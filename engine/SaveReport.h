#pragma once
#include <cstdint>
#include <string>

// What one save wrote: rows stored, rows and values the output refused (each counted,
// never dropped unseen), and why a save that gave up did so.
struct SaveReport {
    int64_t RowsWritten = 0;
    int64_t RowsRefused = 0;
    int64_t ValuesRefused = 0;
    int64_t LogicalsUnknown = 0;  // unknown logicals the output could not keep as unknown
    std::string Failure;
};
