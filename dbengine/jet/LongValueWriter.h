#pragma once
#include "dbengine/jet/DataPage.h"
#include "dbengine/jet/JetFormat.h"
#include "dbengine/jet/PageSet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dbengine::jet {

class PageFile;

// Stores the values of one Memo or OLE Object column on its own long-value ("LVAL")
// pages: one row per value up to 4076 bytes, longer values as a chain of rows of up to
// 4072 bytes, each linked to the next. The page being filled stays in memory until it is
// full or the table is finished.
class LongValueWriter {
public:
    explicit LongValueWriter(PageFile& file) : file_(file) {}

    // Stores the value and returns the 12-byte reference that goes into the row.
    std::array<uint8_t, kLongValueHeaderSize> Store(const uint8_t* bytes, uint32_t length);
    // Writes the page being filled.
    void Flush();

    const PageSet& OwnedPages() const { return owned_; }
    // The page still being filled (the column's free-space map), or none.
    bool HasCurrentPage() const { return currentPage_ != 0; }
    uint32_t CurrentPage() const { return currentPage_; }
    const DataPage& CurrentPageBytes() const { return current_; }

private:
    // Makes room for a row of the given length on the current page, starting a new page
    // when it does not fit; returns the page number.
    uint32_t PageFor(size_t rowLength);
    void StartPage();

    PageFile& file_;
    DataPage current_ {DataPage::kLongValueOwner};
    uint32_t currentPage_ = 0;
    PageSet owned_;
    std::vector<uint8_t> chunk_;
};

}  // namespace dbengine::jet
