#pragma once
#include "dbengine/jet/JetColumn.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dbengine::jet {

class PageFile;

// A physical ("real") index of a table.
struct RealIndexDef {
    std::vector<uint16_t> columns;  // ascending, at most 10
    uint32_t usageMap = 0;          // row pointer to the map of its pages
    uint32_t rootPage = 0;
    uint8_t flags = 0;
    uint32_t distinctKeys = 0;
};

// A named ("logical") index, resting on a real one.
struct LogicalIndexDef {
    std::u16string name;
    uint32_t number = 0;
    uint32_t realIndex = 0;
    uint8_t indexType = 0;  // 1 primary key, 0 other
    uint8_t cascadeUpdates = 0;
    uint8_t cascadeDeletes = 0;
};

// Where a Memo or OLE column's long-value pages are listed.
struct LongValueMapRef {
    uint16_t column = 0;
    uint32_t ownedMap = 0;  // row pointers
    uint32_t freeMap = 0;
};

// Everything a table definition (TDEF) holds.
struct TableDefinition {
    uint8_t tableType = kTableTypeUser;
    uint32_t rowCount = 0;
    uint32_t ownedMap = 0;  // row pointers to the table's usage maps
    uint32_t freeMap = 0;
    uint32_t sortOrder = kGeneralSortOrder;
    bool sortOrderOnAllColumns = true;  // Jet writes it on every descriptor
    bool descriptorRepeatsNumber = false;  // column number again at descriptor offset 9
    const JetTableLayout* layout = nullptr;
    std::vector<int> descriptorOrder;  // column numbers in stored order
    std::vector<RealIndexDef> realIndexes;
    std::vector<LogicalIndexDef> logicalIndexes;  // in stored order
    std::vector<LongValueMapRef> longValueMaps;    // in stored order
};

// The logical bytes of the definition, from the page header to the FF FF terminator.
std::vector<uint8_t> SerializeTableDefinition(const TableDefinition& definition);

// How many pages the definition takes (the first page and its continuations).
int TableDefinitionPageCount(size_t logicalLength);

// Writes the definition to the first page and the continuation pages given, chained.
void WriteTableDefinition(PageFile& file, const std::vector<uint8_t>& logical, uint32_t firstPage,
                          const std::vector<uint32_t>& continuationPages);

// The definition's pages as bytes (first page, then continuations).
std::vector<std::vector<uint8_t>> TableDefinitionPages(const std::vector<uint8_t>& logical,
                                                       const std::vector<uint32_t>& continuationPages);

}  // namespace dbengine::jet
