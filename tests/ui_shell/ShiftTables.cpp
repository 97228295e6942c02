/*
 * Builds the counting tables the shift tests use and reads the same cells two ways: as the record
 * list shows them, and as the frame's reader yields them now. A test compares both after a shift
 * to check that the list was read again.
 */
#include "ShiftTables.h"

#include "app/RecordCellText.h"
#include "platform/SharedAppState.h"

testsupport::DbfFixture CountingTable(int records)
{
    testsupport::DbfFixture table;
    table.fields = {{"CODE", 'C', 6}, {"NUM", 'C', 6}};
    for (int i = 0; i < records; ++i) {
        // Adding 100000 keeps six digits; record 7 gives NUM "100007" and CODE "R00007" with the
        // leading 1 dropped.
        const std::string n = std::to_string(100000 + i);
        table.records.push_back({"R" + n.substr(1), n});
    }
    return table;
}

Texts ListTexts(const FrameHarness& harness)
{
    Texts texts;
    for (int r = 0; r < harness.Rows(); ++r) {
        auto& row = texts.emplace_back();
        for (int c = 0; c < harness.Columns(); ++c)
            row.push_back(harness.Cell(r, c));
    }
    return texts;
}

Texts ReaderTexts(FrameHarness& harness)
{
    // A memo text read while the run flag is 0 comes out cut: the flag is up meanwhile.
    const int flag = theApp.GetRunningFlag();
    // The earlier flag is put back afterwards, so a caller waiting for idle sees what it saw
    // before.
    theApp.SetRunningFlag(1);
    Texts texts;
    DbfBaseClass* reader = harness->TableReader();
    // Without a reader the loop reads no rows and an empty Texts comes back.
    const NullFlags nulls = reader != nullptr ? reader->NullLayout() : NullFlags({}, false);
    for (int r = 0; r < harness.Rows() && reader != nullptr; ++r) {
        auto& row = texts.emplace_back();
        for (int c = 0; c < harness.Columns(); ++c)
            row.push_back(RecordCellText(*reader, nulls, r, c));
    }
    theApp.SetRunningFlag(flag);
    return texts;
}

bool Shift(FrameHarness& harness, int command)
{
    // False when the button never becomes enabled or the command and its re-read do not end in
    // time.
    return harness.Click(command) && harness.WaitUntilIdle();
}
