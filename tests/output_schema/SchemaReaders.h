#pragma once
#include "engine/DbfBaseClass.h"
#include "platform/SharedAppState.h"

#include <cstring>
#include <string>
#include <vector>

// Fields of a reader set directly, as the descriptor reader leaves them.
struct FieldSpec {
    const char* name;
    char type;
    uint8_t length = 10;
};

inline void SetFields(DbfBaseClass& reader, const std::vector<FieldSpec>& fields)
{
    reader.FieldDescriptors.clear();
    for (const auto& field : fields) {
        DbfFieldDescriptor descriptor;
        std::memcpy(descriptor.Name, field.name, std::min<size_t>(std::strlen(field.name), sizeof descriptor.Name));
        descriptor.Type = field.type;
        descriptor.Length = field.length;
        reader.FieldDescriptors.push_back(descriptor);
    }
    reader.FieldCount = static_cast<int32_t>(fields.size());
}

struct RunFlagSet {
    RunFlagSet() { theApp.SetRunningFlag(1); }
    ~RunFlagSet() { theApp.SetRunningFlag(0); }
};
