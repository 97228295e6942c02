#pragma once
#include "dbengine/jet/JetRow.h"

#include <cstdint>
#include <vector>

namespace dbengine::jet {

class LongValueWriter;

// Turns a row's values into the bytes of a Jet 4 row: column count, fixed area, variable
// data, end offset, variable offsets (last slot first), variable count, null mask. Memo
// and OLE values of up to 64 bytes go inline when the row has room, longer ones to their
// column's long-value pages. JetError RecordTooLarge (nothing stored) when the row
// cannot fit on a page.
void PackRow(const JetRow& row, std::vector<LongValueWriter>& longValues, std::vector<uint8_t>& out);

}  // namespace dbengine::jet
