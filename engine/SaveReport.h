#pragma once
#include "dbengine/TableRows.h"

#include <cstdint>
#include <string>

// What one save wrote: rows stored, rows and values the output refused (each counted,
// never dropped unseen), whether the run flag stopped it before its last record, and why
// a save that gave up did so.
struct SaveReport {
    int64_t RowsWritten = 0;
    int64_t RowsRefused = 0;
    int64_t ValuesRefused = 0;
    int64_t LogicalsUnknown = 0;  // unknown logicals the output could not keep as unknown
    std::string Failure;
    // The run flag dropped before the last record was stored: the output holds the
    // RowsWritten whole records before the stop.
    bool Stopped = false;
    // The Access save: the database it created, and what its dBASE copy wrote (or why
    // the copy was not made).
    std::string DatabasePath;
    std::string CopyPath;
    int64_t CopyRowsWritten = 0;
    int64_t CopyValuesRefused = 0;
    std::string CopyFailure;

    // Takes the rows written and the rows and values refused from the output's counts.
    void TakeCounts(const dbengine::WriteCounts& counts)
    {
        RowsWritten = counts.rowsWritten;
        RowsRefused = counts.rowsRefused;
        ValuesRefused = counts.valuesRefused;
    }
};
