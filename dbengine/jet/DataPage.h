#pragma once
#include "dbengine/jet/JetFormat.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace dbengine::jet {

// A data page (type 0x01) being filled: rows packed from the end of the page downwards,
// their start offsets in the table after the 14-byte header. Also the form of the
// usage-map pages, the global map page and the long-value ("LVAL") pages.
class DataPage {
public:
    // owner: the table definition page of the table the rows belong to (0 for usage-map
    // pages, 1 for the global map page, kLongValueOwner for long-value pages).
    explicit DataPage(uint32_t owner = 0) { Reset(owner); }

    void Reset(uint32_t owner);
    bool Fits(size_t rowLength) const;
    // Adds a row and returns its row number; the caller checks Fits first.
    int AddRow(const uint8_t* bytes, size_t length);
    int RowCount() const { return rowCount_; }
    int FreeSpace() const;
    const uint8_t* Bytes() const { return bytes_.data(); }

    // Owner field of a long-value page: the ASCII text "LVAL".
    static constexpr uint32_t kLongValueOwner = 0x4C41564C;

private:
    std::array<uint8_t, kPageSize> bytes_ {};
    int rowCount_ = 0;
    int rowsStart_ = kPageSize;
};

}  // namespace dbengine::jet
