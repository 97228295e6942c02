#pragma once
#include <cstdint>

namespace dbengine::dbf {

// The language-driver byte (offset 29 of a table header) that declares a code page;
// 0 when the code page has none.
uint8_t LanguageDriverOf(int codePage);

}  // namespace dbengine::dbf
