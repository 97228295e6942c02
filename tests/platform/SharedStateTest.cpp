#include "platform/RegisteredMessages.h"
#include "platform/SharedAppState.h"
#include "platform/WindowMessages.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    std::string path;
    std::string name;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.path; }

class FileNameFromPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(FileNameFromPath, TakesTheTextAfterTheLastSeparator)
{
    EXPECT_EQ(CDorvaneAppState::GetFileNameFromPath(GetParam().path), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Paths, FileNameFromPath,
                         ::testing::Values(PathCase {"/data/orders.dbf", "orders.dbf"},
                                           PathCase {"orders.dbf", ""},
                                           PathCase {"/data/", ""},
                                           PathCase {"/a/b/c/d.DBF", "d.DBF"},
                                           PathCase {"/data/x\\y.dbf", "x\\y.dbf"}));

TEST(SharedState, StartsIdleWithEmptyPaths)
{
    CDorvaneAppState state;
    EXPECT_EQ(state.GetRunningFlag(), 0);
    EXPECT_EQ(state.HiColorIcons, 1);
    EXPECT_TRUE(state.SourceTablePath.empty());
    state.SetRunningFlag(1);
    EXPECT_EQ(state.GetRunningFlag(), 1);
}

TEST(RegisteredMessages, SameNameSameIdFromTheRegisteredRange)
{
    const uint32_t a = platform::RegisterWindowMessage("WM_TEST_A");
    const uint32_t b = platform::RegisterWindowMessage("WM_TEST_B");
    EXPECT_GE(a, platform::FIRST_REGISTERED_MESSAGE);
    EXPECT_NE(a, b);
    EXPECT_EQ(platform::RegisterWindowMessage("WM_TEST_A"), a);
}

}  // namespace
