#include "engine/DbfFieldDescriptor.h"

#include "platform/CodePage.h"

#include <cstring>

std::string DbfFieldDescriptor::RawName() const
{
    return std::string(Name, strnlen(Name, sizeof Name));
}

std::string DbfFieldDescriptor::NameText() const
{
    return platform::AnsiCodePage().ToUtf8(RawName());
}
