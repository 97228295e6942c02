#pragma once
#include "dbengine/jet/JetColumn.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dbengine::jet {

class JetDatabaseWriter;
class JetTableWriter;

// One value as read back from a table.
struct JetValue {
    bool null = true;
    bool boolean = false;
    int64_t integer = 0;  // Byte, Integer, Long; Currency times 10,000
    double real = 0;      // Single, Double; Date/Time as the stored day number
    std::string text;     // Text and Memo, UTF-8
    std::vector<uint8_t> bytes;  // Binary and OLE Object
};

// Reads the rows of a table of a database that is being written, in the order they were
// appended, one row at a time (pages still being filled come from memory). Used to copy
// a table elsewhere without holding it in memory.
class JetTableReader {
public:
    JetTableReader(const JetDatabaseWriter& database, const JetTableWriter& table);

    // Decodes the next row into values (one per column); false after the last row.
    bool Next(std::vector<JetValue>& values);

private:
    struct Span {
        const uint8_t* bytes;
        size_t length;
    };
    const uint8_t* Page(uint32_t page, std::array<uint8_t, 4096>& buffer, uint32_t& loaded);
    static Span RowOf(const uint8_t* page, int row);
    void DecodeRow(Span row, std::vector<JetValue>& values);
    void ReadLongValue(const uint8_t* header, size_t available, std::vector<uint8_t>& out);

    const JetDatabaseWriter& database_;
    const JetTableWriter& table_;
    const JetTableLayout& layout_;
    uint32_t nextPage_ = 0;
    uint32_t lastPage_ = 0;
    int nextRow_ = 0;
    int rowsOnPage_ = 0;
    std::array<uint8_t, 4096> dataPage_ {};
    uint32_t dataPageLoaded_ = 0;
    std::array<uint8_t, 4096> valuePage_ {};
    uint32_t valuePageLoaded_ = 0;
    std::vector<uint8_t> longValue_;
};

}  // namespace dbengine::jet
