#include "BenchTable.h"

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace benchsupport {
namespace {

struct Field {
    const char* name;
    char type;
    uint8_t length;
    uint8_t decimals;
};

constexpr Field kFields[] = {{"NAME", 'C', 20, 0}, {"AMOUNT", 'N', 10, 2}, {"DAY", 'D', 8, 0},
                             {"PAID", 'L', 1, 0},  {"NOTE", 'C', 40, 0},   {"QTY", 'N', 6, 0}};

void PutLe(char* at, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        at[i] = static_cast<char>(value >> (8 * i));
}


}  // namespace

bool WriteBenchTable(const std::string& path, int records)
{
    const int fieldCount = static_cast<int>(std::size(kFields));
    int recordLength = 1;
    for (const Field& field : kFields)
        recordLength += field.length;
    const int headerLength = 32 + 32 * fieldCount + 1;
    std::vector<char> header(static_cast<size_t>(headerLength), 0);
    header[0] = 0x03;
    header[1] = 124, header[2] = 3, header[3] = 28;
    header[29] = 0x03;  // Windows-1252
    PutLe(&header[4], static_cast<uint32_t>(records), 4);
    PutLe(&header[8], static_cast<uint32_t>(headerLength), 2);
    PutLe(&header[10], static_cast<uint32_t>(recordLength), 2);
    for (int i = 0; i < fieldCount; ++i) {
        char* descriptor = &header[static_cast<size_t>(32 + 32 * i)];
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
        // The amounts repeat every million records, so that they always fit their ten
        // characters (-5000.00 to 1244998.75).
        const int written = std::snprintf(record, sizeof record, " %-20.20s%10.2f%04d%02d%02d%c%-40.40s%6d",
                                          ("Customer " + std::to_string(r)).c_str(), (r % 1000000) * 1.25 - 5000.0,
                                          1990 + r % 30, 1 + r % 12, 1 + r % 28, "TFYN?"[r % 5],
                                          ("Note for record " + std::to_string(r * 7)).c_str(), r % 100000);
        if (written != recordLength) {
            std::fprintf(stderr, "record %d takes %d bytes, not %d\n", r, written, recordLength);
            return false;
        }
        chunk.insert(chunk.end(), record, record + written);
        if (chunk.size() >= static_cast<size_t>(recordLength) * 4096) {
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            chunk.clear();
        }
    }
    chunk.push_back(0x1A);
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    return static_cast<bool>(out);
}

BenchOptions ParseBenchOptions(int argc, char** argv)
{
    BenchOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--records")
            options.records = std::atoi(argv[i + 1]);
        else if (option == "--runs")
            options.runs = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--keep")
            options.keep = argv[i + 1];
    }
    return options;
}

std::string PrepareBenchTable(const BenchOptions& options, const std::filesystem::path& folder)
{
    const std::string table = options.keep.empty() ? (folder / "bench.dbf").string() : options.keep;
    if (!std::filesystem::exists(table) && !WriteBenchTable(table, options.records)) {
        std::fprintf(stderr, "cannot write %s\n", table.c_str());
        return {};
    }
    return table;
}

}  // namespace benchsupport
