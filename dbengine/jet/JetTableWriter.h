#pragma once
#include "dbengine/jet/DataPage.h"
#include "dbengine/jet/JetColumn.h"
#include "dbengine/jet/JetRow.h"
#include "dbengine/jet/LongValueWriter.h"
#include "dbengine/jet/PageSet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dbengine::jet {

class PageFile;

// One user table of a database being written. Rows are appended one at a time and go
// straight onto data pages, which are written to the file as they fill up; memory does
// not grow with the number of rows.
class JetTableWriter {
public:
    JetTableWriter(PageFile& file, std::string name, std::shared_ptr<const JetTableLayout> layout,
                   uint32_t definitionPage, std::vector<uint32_t> mapPages);
    JetTableWriter(const JetTableWriter&) = delete;
    JetTableWriter& operator=(const JetTableWriter&) = delete;

    const std::string& Name() const { return name_; }
    const std::vector<JetColumn>& Columns() const { return layout_->columns; }
    // Position of the column of that name (compared as Access does, ignoring case), or -1.
    int ColumnIndex(std::string_view name) const;
    JetRow NewRow() const { return JetRow(layout_); }
    uint32_t RowCount() const { return rowCount_; }

    // Stores the row. JetError RecordTooLarge (nothing stored) when it cannot fit on a
    // page; DiskFull, Io or DatabaseTooLarge when the file cannot take it.
    void Append(const JetRow& row);

    // Writes the pages still being filled. Called when the database is finished; the
    // table takes no rows afterwards.
    void Flush();

    // Parts of the definition that the database writes when it is finished.
    uint32_t DefinitionPage() const { return definitionPage_; }
    const std::vector<uint32_t>& MapPages() const { return mapPages_; }
    const JetTableLayout& Layout() const { return *layout_; }
    const PageSet& DataPages() const { return dataPages_; }
    bool HasCurrentPage() const { return currentPage_ != 0; }
    uint32_t CurrentPage() const { return currentPage_; }
    const DataPage& CurrentPageBytes() const { return current_; }
    const std::vector<LongValueWriter>& LongValues() const { return longValues_; }

    // Usage-map rows of the table: owned, free, then owned and free per long-value
    // column; at most this many on one page.
    static constexpr int kMapsPerPage = 57;
    static int MapPagesNeeded(const JetTableLayout& layout);
    // Row pointer of usage-map row k.
    uint32_t MapRow(int k) const;

private:
    PageFile& file_;
    std::string name_;
    std::shared_ptr<const JetTableLayout> layout_;
    uint32_t definitionPage_;
    std::vector<uint32_t> mapPages_;
    std::vector<LongValueWriter> longValues_;
    DataPage current_;
    uint32_t currentPage_ = 0;
    PageSet dataPages_;
    uint32_t rowCount_ = 0;
    std::vector<uint8_t> rowBytes_;
};

}  // namespace dbengine::jet
