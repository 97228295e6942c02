#pragma once
#include "dbengine/TableRows.h"
#include "dbengine/dbf/ColumnSpec.h"
#include "dbengine/dbf/MemoFileWriter.h"
#include "dbengine/dbf/OutputFile.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class CodePage;
}

namespace dbengine::dbf {

// A new dBASE or Visual FoxPro table being written. Create makes the table file (and the
// memo file when a column needs one) as a valid empty table; neither may exist before.
// Rows are kept in a scratch file until Close, which sizes the columns that the statement
// left unsized to hold every value written, adds the _NullFlags column of a Visual FoxPro
// table whose columns received nulls, and writes the records. Memo values go to the memo
// file as they come. Text is written in the given code page, which the header declares.
class DbfTableWriter final : public TableRows {
public:
    DbfTableWriter(std::string tablePath, std::string tableName, TableFormat format, std::vector<ColumnSpec> columns,
                   int codePage);
    ~DbfTableWriter() override;

    void Create();
    const std::string& Path() const { return path_; }
    TableFormat Format() const { return format_; }
    // The columns as written (after Close: with their final widths), by the names the
    // statement gave them; FileName is the name in the file.
    const std::vector<ColumnSpec>& Columns() const { return columns_; }
    const std::string& FileName(size_t column) const { return fileNames_[column]; }
    bool IsClosed() const { return closed_; }

    const std::string& TableName() const override { return tableName_; }
    size_t ColumnCount() const override { return columns_.size(); }
    const std::string& ColumnName(size_t column) const override { return columns_[column].name; }
    int FindColumn(std::string_view name) const override;
    void BeginRow() override;
    bool InRow() const override { return inRow_; }
    void SetValue(int column, const Variant& value) override;
    void CommitRow() override;
    void CancelRow() override;
    void Close() override;
    WriteCounts Counts() const override { return counts_; }
    bool KeepsNulls() const override { return format_ == TableFormat::VisualFoxPro; }

    static std::string MemoPathFor(const std::string& tablePath, TableFormat format);

private:
    enum CellState : uint8_t { Unset = 0, Null = 1, Value = 2 };
    struct Cell {
        CellState state = Unset;
        std::string bytes;
    };
    struct Sizing {
        int integerLength = 0;
        int fractionDigits = 0;
        int otherLength = 0;  // exponent forms and unsized text
    };

    std::string StoreValue(size_t column, const Variant& value);
    std::string Encode(const Variant& value);
    uint32_t AppendMemo(const std::string& bytes, MemoFileWriter::BlockType type);
    [[noreturn]] void Refuse(const std::string& why);
    void FinishLayout();
    std::vector<uint8_t> HeaderBytes(uint32_t recordCount) const;
    void FormatCell(size_t column, const Cell& cell, uint8_t* field, uint8_t* nullFlags);

    std::string path_;
    std::string tableName_;
    TableFormat format_;
    std::vector<ColumnSpec> columns_;
    std::vector<std::string> fileNames_;  // the column names as the file stores them
    std::vector<Sizing> sizing_;
    std::vector<bool> textToMemo_;
    std::vector<int> nullBit_;
    std::vector<int> offsets_;
    int recordLength_ = 1;
    int nullFlagsOffset_ = -1;
    int nullFlagsLength_ = 0;
    const platform::CodePage* codePage_;
    int codePageNumber_;
    OutputFile table_;
    MemoFileWriter memo_;
    std::unique_ptr<SpoolFile> spool_;
    std::vector<Cell> row_;
    bool inRow_ = false;
    bool closed_ = false;
    bool created_ = false;
    WriteCounts counts_;
    int64_t valuesRefusedBeforeRow_ = 0;
};

}  // namespace dbengine::dbf
