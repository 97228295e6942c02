#pragma once
#include <string>

// Where the memo file of a table lies: beside the table, in the same folder. The table's
// file name loses its extension (from the last '.' of the file name) and takes the memo
// extension (".FPT" or ".DBT"); a file name without a '.' has the extension appended.
// A dot in a folder name never counts: it would name a file elsewhere.
std::string MemoFilePath(const std::string& tablePath, const char* extension);

// The memo file as it exists on disk. Tables often come from systems whose file names
// ignore letter case, so the memo asked for as "orders.FPT" may lie on disk as
// "orders.fpt": when the exact path does not exist, a file in the same folder whose name
// differs only in the case of ASCII letters is taken (the first in name order). Returns
// the exact path when nothing matches.
std::string FindMemoFileOnDisk(const std::string& memoPath);
