#pragma once
#include <string>
#include <vector>

// The texts that a reader of our own, separate from the frame's, gives for a copy of a
// table (its memo file copied beside it): rows x fields, with a shift window applied
// from record shiftFrom on; a value whose null bit is set reads empty. The type names are asked first, as the Open command asks them.
std::vector<std::vector<std::string>> ReadWithSeparateReader(const std::string& tablePath, int rows, int fields,
                                                             int shiftFrom = 0, int shiftBytes = 0);
