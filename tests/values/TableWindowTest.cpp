// The read window gives exactly the bytes of positioned reads.
#include "engine/TableWindow.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

using platform::ReadOnlyFile;

namespace {

std::vector<uint8_t> Pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + seed + i / 251);
    return bytes;
}

// Random reads across two files, compared with positioned reads of the same bytes.
void CompareRandomReads(const ReadOnlyFile& a, const ReadOnlyFile& b, unsigned seed)
{
    std::mt19937 random(seed);
    const int64_t span = static_cast<int64_t>(std::max(a.Length(), b.Length())) + 1000;
    for (int i = 0; i < 20000; ++i) {
        const ReadOnlyFile& file = random() % 4 == 0 ? b : a;
        int64_t position = static_cast<int64_t>(random() % static_cast<uint64_t>(span + 600)) - 300;
        if (random() % 3 == 0)
            position = static_cast<int64_t>(file.Length()) - static_cast<int64_t>(random() % 300);
        const size_t count = random() % 256;
        std::vector<uint8_t> expected(count);
        file.ReadAt(position, expected.data(), count);
        const uint8_t* got = TableWindow::Read(file, position, count);
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), got)) << "position " << position << " count " << count;
    }
}

// Two files of different lengths, open.
class TwoFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::WriteFile(dir.file("a"), Pattern(300000, 1));
        testsupport::WriteFile(dir.file("b"), Pattern(70000, 2));
        ASSERT_TRUE(a.Open(dir.file("a")));
        ASSERT_TRUE(b.Open(dir.file("b")));
    }
    testsupport::TempDir dir;
    ReadOnlyFile a, b;
};

TEST_F(TwoFiles, WindowGivesWhatPositionedReadsGive) { CompareRandomReads(a, b, 1); }

TEST_F(TwoFiles, ThreadsReadThroughTheirWindowsAtOnce)
{
    std::thread other([&] { CompareRandomReads(b, a, 2); });
    CompareRandomReads(a, b, 3);
    other.join();
}

TEST(TableWindowTest, ClosedFilesReadAsZeros)
{
    testsupport::TempDir dir;
    const auto bytes = Pattern(1000, 5);
    testsupport::WriteFile(dir.file("a"), bytes);
    ReadOnlyFile file;
    ASSERT_TRUE(file.Open(dir.file("a")));
    EXPECT_EQ(TableWindow::Read(file, 7, 1)[0], bytes[7]);
    file.Close();
    EXPECT_EQ(TableWindow::Read(file, 7, 1)[0], 0);
}

}  // namespace
