// Tables and views of the record list that the shift tests share.
#pragma once
#include "ShellHarness.h"

#include "support/DbfFixture.h"

#include <string>
#include <vector>

using Texts = std::vector<std::vector<std::string>>;

// Records whose bytes differ from one position to the next, so that every shift shows:
// CODE C(6) "R00007" and NUM C(6) "100007" for record 7.
testsupport::DbfFixture CountingTable(int records);

// Every cell of every row of the record list.
Texts ListTexts(const FrameHarness& harness);
// What the frame's reader gives for the same cells now, as a shift shows it ("OLE" for a
// general field, an empty memo and a null value empty).
Texts ReaderTexts(FrameHarness& harness);

// Left or Right through the ribbon; true once the command and its re-read have ended.
bool Shift(FrameHarness& harness, int command);
