#include "dbengine/dbf/LanguageDriver.h"

#include <array>
#include <utility>

namespace dbengine::dbf {

uint8_t LanguageDriverOf(int codePage)
{
    static constexpr std::array<std::pair<int, uint8_t>, 25> kDrivers {{
        {437, 0x01},  {850, 0x02},  {1252, 0x03}, {865, 0x66},  {861, 0x67},  {852, 0x64},  {866, 0x65},
        {737, 0x6A},  {857, 0x6B},  {863, 0x1C},  {860, 0x24},  {874, 0x7C},  {932, 0x7B},  {936, 0x7A},
        {949, 0x79},  {950, 0x78},  {1250, 0xC8}, {1251, 0xC9}, {1253, 0xCB}, {1254, 0xCA}, {1255, 0x7D},
        {1256, 0x7E}, {10000, 0x04}, {10007, 0x96}, {65001, 0xF0},
    }};
    for (const auto& [page, driver] : kDrivers)
        if (page == codePage)
            return driver;
    return 0;
}

}  // namespace dbengine::dbf
