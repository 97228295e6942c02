#pragma once
#include "engine/DbfFieldDescriptor.h"
#include "engine/DbfTableHeader.h"
#include "engine/MemoBuffer.h"
#include "engine/NullFlags.h"
#include "engine/TableWindow.h"
#include "platform/MessageTarget.h"
#include "platform/ReadOnlyFile.h"

#include "engine/SaveReport.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The table reader: the open source table, its geometry, its field descriptors, the
// shift window that displaces a range of records, and the window that receives the
// writers' progress messages. The members are public: the shell reads the counts and
// descriptors and sets the shift and progress windows itself.
class DbfBaseClass {
public:
    DbfBaseClass() = default;
    virtual ~DbfBaseClass() = default;
    DbfBaseClass(const DbfBaseClass&) = delete;
    DbfBaseClass& operator=(const DbfBaseClass&) = delete;

    int32_t FieldCount = 0;
    int32_t RecordCount = 0;
    int32_t RecordLength = 0;
    int32_t TerminatorOffset = 0;
    int32_t HeaderLength = 0;
    std::vector<DbfFieldDescriptor> FieldDescriptors;
    platform::ReadOnlyFile TableFile;
    // The shift window is set on the user-interface thread while a worker may be reading
    // records, so each of its two numbers is read and written whole.
    std::atomic<int32_t> ShiftFromRecord {0};
    std::atomic<int32_t> ShiftBytes {0};
    DbfTableHeader TableHeader {};
    platform::MessageTarget* NotifyWindow = nullptr;

    virtual std::string GetFieldText(int record, int field);
    // The text of only the first length bytes of field f of record r (a value shorter than
    // its field), made as GetFieldText makes the whole field's. Readers whose tables hold
    // no such values give GetFieldText.
    virtual std::string GetShortFieldText(int record, int field, size_t /*length*/) { return GetFieldText(record, field); }
    virtual bool SaveAsDbf(const std::string& sourcePath);
    virtual std::string GetFieldTypeName(int field);
    virtual bool SaveAsMdb(const std::string& sourcePath, const std::string& unused);

    // Geometry.
    int FindHeaderTerminator();
    int FieldCountFromTerminator() const;
    int ComputeRecordLength();
    bool ReadTableHeader();
    // The number of records of the table, which every reader of records takes: the whole
    // records the file holds after the header. With a stored count (above 0), the records
    // it names, also one that the end of the file cuts off, and every whole record after
    // them up to one whose first byte is the end-of-file mark. Without one, a cut-off last
    // record counts unless it is only end-of-file padding.
    int ComputeRecordCount(int32_t storedCount = 0);

    // Output schema: the Jet column type word, the CREATE TABLE statement in the reader's
    // own type words, and the names and paths of the outputs.
    std::string GetJetColumnType(int field);
    std::string BuildCreateTableSql(const std::string& tableName);
    // The CREATE TABLE statement of the Access save, in Jet type words.
    std::string BuildMdbCreateTableSql(const std::string& tableName);
    static std::string SanitizeColumnName(const std::string& name);
    static std::string GetTableName(const std::string& path);
    static std::string BuildMdbPath(const std::string& outputFolder);
    static std::string MakeAlternateOutputPath(const std::string& databasePath);

    // Bytes of the memo block that a general field's value text names; empty when there
    // are none. The readers hand over the block of their own memo file.
    virtual std::vector<uint8_t> ReadGeneralFieldBytes(const std::string& blockText);

    // Whether the table can have null flags: only the FoxPro-family reader says so.
    virtual bool KeepsNullFlags() const { return false; }
    // Whether field f is the null flags of a Visual FoxPro table: a system field of type
    // '0' in a table of the FoxPro family.
    bool IsNullFlagsField(int field) const
    {
        return KeepsNullFlags() && field >= 0 && static_cast<size_t>(field) < FieldDescriptors.size()
               && NullFlags::IsFlagsDescriptor(FieldDescriptors[static_cast<size_t>(field)]);
    }
    // Whether the outputs take field f as a column: every field but the null flags, which
    // hold no value of their own (the outputs write NULL for the values they mark
    // instead). A field whose damaged type byte reads '0' keeps its column and values.
    bool IsOutputField(int field) const
    {
        return field >= 0 && static_cast<size_t>(field) < FieldDescriptors.size() && !IsNullFlagsField(field);
    }
    // The null flags of the table's records.
    NullFlags NullLayout() const { return NullFlags(FieldDescriptors, KeepsNullFlags()); }
    // The text of the value of field f of record r, which the list shows and the outputs
    // store: GetFieldText, except that a Varchar or Varbinary value that nulls marks
    // shorter than its field is the text of its own bytes only. Its null bit is not looked at.
    std::string ValueText(int record, int field, const NullFlags& nulls)
    {
        const int shortLength = nulls.ShortValueLength(*this, record, field);
        return shortLength < 0 ? GetFieldText(record, field)
                               : GetShortFieldText(record, field, static_cast<size_t>(shortLength));
    }
    // The text shown for field f of record r: empty for a value that nulls marks null
    // (whatever its stored bytes hold; the outputs store NULL there), else ValueText.
    std::string ShownFieldText(int record, int field, const NullFlags& nulls)
    {
        return nulls.IsNull(*this, record, field) ? std::string() : ValueText(record, field, nulls);
    }

    // What the last save wrote and what its output refused.
    SaveReport LastSaveReport;
    // Called by the writers just before they read field f of record r for the output, on
    // the writer's thread; the probe uses it to stop a save at a chosen place.
    std::function<void(int record, int field)> BeforeSavingField;
    void AboutToSaveField(int record, int field) const
    {
        if (BeforeSavingField)
            BeforeSavingField(record, field);
    }
    // Sends a progress message to NotifyWindow, when there is one.
    void NotifyProgress(uint32_t message, uintptr_t wParam, intptr_t lParam) const;

    // File offset of field f of record r, with the shift window applied.
    int64_t FieldPosition(int record, int field) const;

    // The stored bytes of one field value (the descriptor's Length of them) and the
    // field's descriptor.
    struct FieldBytes {
        const uint8_t* bytes = nullptr;  // valid until the thread's next field read
        const DbfFieldDescriptor* descriptor = nullptr;
        explicit operator bool() const { return bytes != nullptr; }
        size_t length() const { return descriptor->Length; }
    };

    // The bytes of field f of record r as one positioned read of the field's Length
    // bytes at its position gives them (zeros past the end of the file, only zeros at a
    // negative position), through the calling thread's read window. Empty when there is
    // no such descriptor or its length is 0.
    FieldBytes ReadFieldBytes(int record, int field) const
    {
        if (field < 0 || static_cast<size_t>(field) >= FieldDescriptors.size())
            return {};
        const DbfFieldDescriptor& descriptor = FieldDescriptors[static_cast<size_t>(field)];
        if (descriptor.Length == 0)
            return {};
        return {TableWindow::Read(TableFile, FieldPosition(record, field), descriptor.Length), &descriptor};
    }

    // Releases a buffer handed over by a memo block reader; true when there was one.
    static bool FreeBuffer(MemoBuffer& buffer);

    // A stored date (YYYYMMDD) as MM/DD/YYYY; an empty text stays empty, a shorter text
    // gives shorter parts.
    static std::string FormatDbfDate(const std::string& stored);
    // FormatDbfDate of a date field's stored bytes taken as text.
    static std::string StoredDateText(const uint8_t* bytes, size_t length);

    // Size of the header area read by the terminator scans: room for the table header,
    // 256 descriptors and the terminator, so tables with more than 126 fields are found too.
    static constexpr int kHeaderScanSize = 32 + 32 * 256 + 1;
    // Header length the fallback geometry takes when no terminator is found.
    static constexpr int kNoTerminatorHeaderLength = 4090;
    // The end-of-file mark after the last record.
    static constexpr uint8_t kEndOfFile = 0x1A;
    // Bytes of the Visual FoxPro backlink area that follows the terminator.
    static constexpr int kBacklinkLength = 263;

    // Offset of the terminator byte: the first 0x0D where a descriptor would start
    // (offset 32 + 32 * k) in the header area of the table file, or -1. When pollRunFlag
    // is set the scan stops early once the run flag drops.
    int LocateTerminator(bool pollRunFlag);
    // Field count that a plausible stored header length implies when the terminator is
    // lost: the whole 32-byte descriptors that fit between the table header and the end
    // of the header area (less the backlink area of the Visual FoxPro versions), whether
    // the writer counted a terminator byte, two bytes (Clipper) or none.
    static int32_t FieldCountFromHeaderLength(int32_t headerLength, uint8_t version);
    // Versions whose header area ends with the backlink area.
    static bool HasBacklinkArea(uint8_t version) { return version >= 0x30 && version <= 0x32; }

    // One row of a type-word map: the letter and its word ("Character(%d)" takes the length).
    struct TypeWord {
        char letter;
        const char* word;
    };

protected:
    // The word a map gives field's letter. A letter the map does not list gives "Memo";
    // its descriptor is rewritten to 'M' unless its bytes hold a value of their own.
    std::string MapTypeWord(int field, const TypeWord* map, size_t mapSize);
    // "Create TABLE  [t]([name] word,...)" with the words wordOf gives.
    std::string BuildCreateTable(const std::string& tableName, const std::function<std::string(int)>& wordOf);
};
