#pragma once
#include "platform/ReadOnlyFile.h"

#include <memory>
#include <mutex>
#include <string>

// The memo file of one table reader. It is opened on the first memo read and stays
// open while the reader lives, so a memo value costs no open and close, and reads of
// any number of threads share it: the memo file is opened without sharing, and a second
// open of it would fail and lose the value. Readers in the process that name the same
// memo file share one open file too.
class MemoFileAccess {
public:
    // The open memo file for memoPath (the path the memo rule gives; a file whose name
    // differs only in letter case is taken when that one does not exist), or nullptr
    // when it cannot be opened. The file stays usable while the pointer is held.
    std::shared_ptr<const platform::ReadOnlyFile> Get(const std::string& memoPath);

private:
    std::mutex guard_;
    std::string memoPath_;
    std::string diskPath_;
    std::shared_ptr<const platform::ReadOnlyFile> file_;
};
