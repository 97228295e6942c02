/*
 * Builds a dBASE III file in memory, header first, then writes records whose text depends only on
 * the record index, so a given count gives the same bytes on every run. kFields drives both the
 * field descriptors and the record length, and PutLe stores the header's little-endian counts.
 * Records are gathered into a chunk of about 4096 records before each write, and the end-of-file
 * byte goes out with the last partial chunk.
 */
#pragma once
// The table the benchmarks work on: a generated dBASE III table with the fields C(20),
// N(10,2), D, L, C(40) and N(6,0), 86 bytes a record, written record by record.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace benchsupport {

struct Field {
    const char* name;
    char type;
    uint8_t length;
    uint8_t decimals;
};

constexpr Field kFields[] = {{"NAME", 'C', 20, 0}, {"AMOUNT", 'N', 10, 2}, {"DAY", 'D', 8, 0},
                             {"PAID", 'L', 1, 0},  {"NOTE", 'C', 40, 0},   {"QTY", 'N', 6, 0}};

// Stores the low size bytes of value, lowest first: 225 with size 2 becomes 0xE1 then 0x00.
inline void PutLe(char* at, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        at[i] = static_cast<char>(value >> (8 * i));
}

// Writes the table record by record; returns false when the file cannot be written.
inline bool WriteGeneratedTable(const std::string& path, int records)
{
    const int fieldCount = static_cast<int>(std::size(kFields));
    // Starts at 1 for the deletion flag byte that begins each record; the six fields add 85,
    // giving 86.
    int recordLength = 1;
    for (const Field& field : kFields)
        recordLength += field.length;
    // A 32-byte file header, one 32-byte descriptor per field and the 0x0D terminator: 32 + 32 * 6
    // + 1 = 225.
    const int headerLength = 32 + 32 * fieldCount + 1;
    std::vector<char> header(static_cast<size_t>(headerLength), 0);
    header[0] = 0x03;
    header[1] = 124, header[2] = 3, header[3] = 28;
    PutLe(&header[4], static_cast<uint32_t>(records), 4);
    PutLe(&header[8], static_cast<uint32_t>(headerLength), 2);
    PutLe(&header[10], static_cast<uint32_t>(recordLength), 2);
    for (int i = 0; i < fieldCount; ++i) {
        char* descriptor = &header[static_cast<size_t>(32 + 32 * i)];
        // Copies the name without its terminating zero; the zero-filled vector leaves the rest of
        // the descriptor's name area zero.
        std::memcpy(descriptor, kFields[i].name, std::strlen(kFields[i].name));
        descriptor[11] = kFields[i].type;
        descriptor[16] = static_cast<char>(kFields[i].length);
        descriptor[17] = static_cast<char>(kFields[i].decimals);
    }
    header.back() = 0x0D;

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    std::vector<char> chunk;
    chunk.reserve(static_cast<size_t>(recordLength) * 4096 + 64);
    char record[256];
    for (int r = 0; r < records; ++r) {
        // The leading space is the deletion flag of a live record, and each width matches a field
        // length, so a record is 86 bytes. The day runs from 1 to 28, so every month gives a valid
        // date, and PAID cycles through five logical values.
        const int written = std::snprintf(record, sizeof record, " %-20.20s%10.2f%04d%02d%02d%c%-40.40s%6d",
                                          ("Customer " + std::to_string(r)).c_str(), r * 1.25 - 5000.0,
                                          1990 + r % 30, 1 + r % 12, 1 + r % 28, "TFYN?"[r % 5],
                                          ("Note for record " + std::to_string(r * 7)).c_str(), r % 100000);
        chunk.insert(chunk.end(), record, record + written);
        // Flushes once the chunk holds 4096 records' worth of bytes: 86 * 4096 = 352,256.
        if (chunk.size() >= static_cast<size_t>(recordLength) * 4096) {
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            chunk.clear();
        }
    }
    // 0x1A ends the file after the last record and is written together with the remaining partial
    // chunk.
    chunk.push_back(0x1A);
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    // False when opening or any write failed, since the stream's failure state stays set once
    // raised.
    return static_cast<bool>(out);
}

}  // namespace benchsupport
