#include "dbengine/jet/JetTableWriter.h"

#include "dbengine/jet/JetError.h"
#include "dbengine/jet/PageFile.h"
#include "dbengine/jet/RowPacker.h"

namespace dbengine::jet {

JetTableWriter::JetTableWriter(PageFile& file, std::string name, std::shared_ptr<const JetTableLayout> layout,
                               uint32_t definitionPage, std::vector<uint32_t> mapPages)
    : file_(file), name_(std::move(name)), layout_(std::move(layout)), definitionPage_(definitionPage),
      mapPages_(std::move(mapPages)), current_(definitionPage) {
    longValues_.reserve(static_cast<size_t>(layout_->longValueCount));
    for (int i = 0; i < layout_->longValueCount; ++i)
        longValues_.emplace_back(file_);
}

int JetTableWriter::ColumnIndex(std::string_view name) const {
    std::string wanted(name);
    for (const JetColumn& column : layout_->columns)
        if (SameName(column.name, wanted))
            return column.number;
    return -1;
}

int JetTableWriter::MapPagesNeeded(const JetTableLayout& layout) {
    int rows = 2 + 2 * layout.longValueCount;
    return (rows + kMapsPerPage - 1) / kMapsPerPage;
}

uint32_t JetTableWriter::MapRow(int k) const {
    return RowPointer(mapPages_[static_cast<size_t>(k / kMapsPerPage)], static_cast<uint32_t>(k % kMapsPerPage));
}

void JetTableWriter::Append(const JetRow& row) {
    if (&row.Layout() != layout_.get())
        throw JetError(JetErrorKind::TypeMismatch, "The row was made for another table than " + name_ + ".");
    PackRow(row, longValues_, rowBytes_);
    if (currentPage_ == 0 || !current_.Fits(rowBytes_.size())) {
        if (currentPage_ != 0)
            file_.WritePage(currentPage_, current_.Bytes());
        currentPage_ = file_.Allocate();
        current_.Reset(definitionPage_);
        dataPages_.Add(currentPage_);
    }
    current_.AddRow(rowBytes_.data(), rowBytes_.size());
    ++rowCount_;
}

void JetTableWriter::Flush() {
    if (currentPage_ != 0)
        file_.WritePage(currentPage_, current_.Bytes());
    for (LongValueWriter& values : longValues_)
        values.Flush();
}

}  // namespace dbengine::jet
