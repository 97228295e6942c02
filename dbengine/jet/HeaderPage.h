#pragma once
#include <cstdint>
#include <vector>

namespace dbengine::jet {

// What page 0 (the database definition page) records.
struct HeaderSettings {
    uint16_t codePage = 1252;
    uint16_t sortOrder = 0x0409;
    double creationDate = 0;  // stored day number
};

// RC4 keystream applied to data (encrypts and decrypts alike).
void ApplyRc4(const uint8_t* key, int keyLength, uint8_t* data, int length);

// Page 0 of a Jet 4 database: the signature, version, the masked settings block (code
// page, no encryption key, the "no password" pattern, sort order, creation date) and
// the fixed trailer.
std::vector<uint8_t> BuildHeaderPage(const HeaderSettings& settings);

// Offsets and size of the masked block, and its key.
inline constexpr int kMaskedBlockOffset = 0x18;
inline constexpr int kMaskedBlockSize = 128;
inline constexpr uint8_t kHeaderMaskKey[4] = {0xC7, 0xDA, 0x39, 0x6B};

}  // namespace dbengine::jet
