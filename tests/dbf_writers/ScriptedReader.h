#pragma once
#include "engine/DbfBaseClass.h"
#include "platform/MessageTarget.h"
#include "platform/SharedAppState.h"
#include "support/DbfFixture.h"
#include "support/TempDir.h"

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A reader whose value texts and general-field bytes are given by the test, on a real
// table file (the writers read its length) built from the same fields.
template <typename Reader>
class ScriptedReader : public Reader {
public:
    ScriptedReader(const testsupport::TempDir& dir, uint8_t version, std::vector<testsupport::FieldSpec> fields,
                   std::vector<std::vector<std::string>> texts)
        : texts_(std::move(texts))
    {
        testsupport::DbfFixture fixture;
        fixture.version = version;
        fixture.fields = fields;
        fixture.records.resize(texts_.size());
        path_ = fixture.WriteTo(dir.file("source.dbf"));
        this->TableFile.Open(path_);
        this->HeaderLength = fixture.HeaderLength();
        this->RecordLength = fixture.RecordLength();
        this->RecordCount = static_cast<int32_t>(texts_.size());
        for (const auto& field : fields) {
            DbfFieldDescriptor descriptor;
            std::memcpy(descriptor.Name, field.name.data(), std::min<size_t>(field.name.size(), 11));
            descriptor.Type = field.type;
            descriptor.Length = field.length;
            descriptor.DecimalCount = field.decimals;
            this->FieldDescriptors.push_back(descriptor);
        }
        this->FieldCount = static_cast<int32_t>(fields.size());
    }

    std::string GetFieldText(int record, int field) override
    {
        ++reads;
        return texts_.at(static_cast<size_t>(record)).at(static_cast<size_t>(field));
    }

    std::vector<uint8_t> ReadGeneralFieldBytes(const std::string& blockText) override
    {
        const auto found = blocks.find(blockText);
        return found == blocks.end() ? std::vector<uint8_t>() : found->second;
    }

    const std::string& Path() const { return path_; }

    std::map<std::string, std::vector<uint8_t>> blocks;
    int reads = 0;

private:
    std::vector<std::vector<std::string>> texts_;
    std::string path_;
};

// A writer hook that drops the run flag, as Stop does, when the writer is about to read
// that field of that record.
inline std::function<void(int, int)> StopAt(int stopRecord, int stopField)
{
    return [stopRecord, stopField](int record, int field) {
        if (record == stopRecord && field == stopField)
            theApp.SetRunningFlag(0);
    };
}

// Keeps every progress message.
struct ProgressLog : platform::MessageTarget {
    std::vector<std::vector<intptr_t>> messages;
    intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        messages.push_back({static_cast<intptr_t>(message), static_cast<intptr_t>(wParam), lParam});
        return 0;
    }
};

// The Save command's part: folder stored, run flag set, progress window given.
struct SaveRun {
    explicit SaveRun(const testsupport::TempDir& out)
    {
        theApp.OutputFolderPath = out.path().string();
        theApp.SetRunningFlag(1);
    }
    ~SaveRun() { theApp.SetRunningFlag(0); }
};
