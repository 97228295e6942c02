#include "app/SearchWorker.h"
#include "platform/SharedAppState.h"
#include "support/FolderTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::MakeTree;
using testsupport::TempDir;

namespace {

// Stands in for the search dialog and records what the worker does to it.
class RecordingHost : public SearchWorkerHost {
public:
    std::string Folder;
    std::vector<std::string> Found;
    std::vector<std::string> Statuses;
    std::vector<bool> SearchingShown;
    int ProgressEnds = 0;
    int FlagWhileSearching = -1;
    std::function<void(const std::string&)> OnFound;

    std::string ReadFolderText() override { return Folder; }
    void EndProgressDisplay() override { ++ProgressEnds; }
    void ShowSearching(bool searching) override
    {
        SearchingShown.push_back(searching);
        if (searching)
            FlagWhileSearching = theApp.GetRunningFlag();
    }
    void ShowStatusText(const std::string& text) override { Statuses.push_back(text); }
    void AddFoundTables(const std::vector<std::string>& paths) override
    {
        for (const std::string& path : paths) {
            if (std::find(Found.begin(), Found.end(), path) == Found.end())
                Found.push_back(path);
            if (OnFound)
                OnFound(path);
        }
    }
    int CountFoundTables() override { return static_cast<int>(Found.size()); }

    std::vector<std::string> FoundBelow(const fs::path& root) const
    {
        std::vector<std::string> relative;
        for (const std::string& path : Found)
            relative.push_back(path.substr(root.string().size() + 1));
        std::sort(relative.begin(), relative.end());
        return relative;
    }
};

class SearchWorkerTest : public ::testing::Test {
protected:
    void SetUp() override { theApp.SetRunningFlag(0); }
    void TearDown() override { theApp.SetRunningFlag(0); }

    std::vector<std::string> Search(const fs::path& folder)
    {
        Host.Folder = folder.string();
        EXPECT_EQ(SearchWorker(Host).SearchThreadProc(), 1);
        return Host.FoundBelow(Dir.path());
    }

    TempDir Dir;
    RecordingHost Host;
};

// ---- which names are tables -------------------------------------------------------------

struct NameCase {
    const char* Name;
    bool Listed;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.Name; }

class TableNames : public SearchWorkerTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(TableNames, AreThoseWhoseLastExtensionIsDbfInAnyCase)
{
    MakeTree(Dir.path(), {std::string("sub/") + GetParam().Name});
    const auto found = Search(Dir.path());
    if (GetParam().Listed)
        EXPECT_EQ(found, std::vector<std::string>{std::string("sub/") + GetParam().Name});
    else
        EXPECT_TRUE(found.empty());
}

INSTANTIATE_TEST_SUITE_P(Names, TableNames,
                         ::testing::Values(NameCase {"orders.dbf", true}, NameCase {"ORDERS.DBF", true},
                                           NameCase {"Mixed.DbF", true}, NameCase {"two.parts.dbf", true},
                                           NameCase {".dbf", true}, NameCase {"orders.dbf.bak", false},
                                           NameCase {"dbf", false}, NameCase {"ordersdbf", false},
                                           NameCase {"orders.dbt", false}, NameCase {"orders.dbff", false},
                                           NameCase {"orders.", false}));

// ---- the walk ----------------------------------------------------------------------------

TEST_F(SearchWorkerTest, WalksEveryFolderDepthFirstAndReportsTheCount)
{
    MakeTree(Dir.path(), {"b.dbf", "a/one.DBF", "a/deep/er/two.dbf", "a/deep/note.txt", "c/three.dbf",
                          "empty/"});
    Host.Folder = Dir.path().string();
    SearchWorker(Host).SearchThreadProc();

    // Entries in name order, each folder walked where it is met.
    const std::string root = Dir.path().string();
    EXPECT_EQ(Host.Found, (std::vector<std::string>{root + "/a/deep/er/two.dbf", root + "/a/one.DBF",
                                                    root + "/b.dbf", root + "/c/three.dbf"}));
    EXPECT_EQ(Host.SearchingShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(Host.FlagWhileSearching, 1);
    EXPECT_EQ(theApp.GetRunningFlag(), 0);
    EXPECT_EQ(Host.ProgressEnds, 1);
    ASSERT_FALSE(Host.Statuses.empty());
    EXPECT_EQ(Host.Statuses.back(), "Number of files found: 4");
}

TEST_F(SearchWorkerTest, ATrailingSeparatorGivesNoDoubleSeparator)
{
    MakeTree(Dir.path(), {"x/t.dbf"});
    Host.Folder = Dir.path().string() + "/";
    SearchWorker(Host).SearchThreadProc();
    EXPECT_EQ(Host.Found, std::vector<std::string>{Dir.path().string() + "/x/t.dbf"});
}

TEST_F(SearchWorkerTest, NoTableLeavesTheNoticeInTheStatusLine)
{
    MakeTree(Dir.path(), {"a/readme.txt"});
    EXPECT_TRUE(Search(Dir.path()).empty());
    EXPECT_EQ(Host.Statuses.back(), SearchWorker::kNothingFound);
}

struct NotAFolderCase {
    const char* Name;
    const char* Path;  // below the temporary folder; empty for an empty text
};

class NotAFolder : public SearchWorkerTest, public ::testing::WithParamInterface<NotAFolderCase> {};

TEST_P(NotAFolder, OnlyEndsTheProgressDisplay)
{
    MakeTree(Dir.path(), {"file.dbf"});
    Host.Folder = *GetParam().Path ? (Dir.path() / GetParam().Path).string() : std::string();
    theApp.SetRunningFlag(0);
    EXPECT_EQ(SearchWorker(Host).SearchThreadProc(), 1);
    EXPECT_EQ(Host.ProgressEnds, 1);
    EXPECT_TRUE(Host.SearchingShown.empty());
    EXPECT_TRUE(Host.Statuses.empty());
    EXPECT_TRUE(Host.Found.empty());
    EXPECT_EQ(theApp.GetRunningFlag(), 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, NotAFolder,
                         ::testing::Values(NotAFolderCase {"file", "file.dbf"}, NotAFolderCase {"missing", "nowhere"},
                                           NotAFolderCase {"empty", ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- links and folders that cannot be read ---------------------------------------------------

TEST_F(SearchWorkerTest, LinksBackIntoTheTreeAreNotWalkedAgain)
{
    MakeTree(Dir.path(), {"top/t.dbf", "top/mid/m.dbf", "other/o.dbf"});
    fs::create_directory_symlink(Dir.path() / "top", Dir.path() / "top/mid/up");  // a loop
    fs::create_directory_symlink(".", Dir.path() / "top/self");                    // a loop of one
    fs::create_directory_symlink(Dir.path() / "other", Dir.path() / "top/across");  // met twice
    const auto found = Search(Dir.path());
    // "other" is first met through the link in "top" ("top" < "other" is false: "other" comes
    // first by name), so every table is listed exactly once.
    EXPECT_EQ(found, (std::vector<std::string>{"other/o.dbf", "top/mid/m.dbf", "top/t.dbf"}));
}

TEST_F(SearchWorkerTest, ALinkToAFolderIsWalkedAndALinkToATableIsListed)
{
    TempDir elsewhere;
    MakeTree(elsewhere.path(), {"far/away.dbf", "single.dbf"});
    MakeTree(Dir.path(), {"here/"});
    fs::create_directory_symlink(elsewhere.path() / "far", Dir.path() / "here/far");
    fs::create_symlink(elsewhere.path() / "single.dbf", Dir.path() / "here/linked.dbf");
    fs::create_symlink(Dir.path() / "nowhere", Dir.path() / "here/dangling.dbf");
    EXPECT_EQ(Search(Dir.path()),
              (std::vector<std::string>{"here/dangling.dbf", "here/far/away.dbf", "here/linked.dbf"}));
}

// What the walk finds below root when run with the rights of the user "nobody" (a process of
// its own when this test runs as root, for whom no folder is unreadable).
std::vector<std::string> SearchAsUnprivileged(const fs::path& root)
{
    auto runSearch = [&root] {
        RecordingHost host;
        host.Folder = root.string();
        SearchWorker(host).SearchThreadProc();
        return host.FoundBelow(root);
    };
    if (::geteuid() != 0)
        return runSearch();
    int channel[2];
    if (::pipe(channel) != 0)
        throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        std::string lines;
        for (const std::string& path : runSearch())
            lines += path + "\n";
        const bool written = ::write(channel[1], lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(channel[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the unprivileged search failed");
    std::vector<std::string> found;
    for (size_t start = 0, end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
        found.push_back(output.substr(start, end - start));
    return found;
}

TEST_F(SearchWorkerTest, AFolderThatCannotBeReadAddsNothingAndTheRestGoesOn)
{
    const fs::path root = Dir.path() / "tree";
    MakeTree(root, {"a/a.dbf", "locked/inner/hidden.dbf", "locked/hidden.dbf", "z/z.dbf"});
    fs::permissions(Dir.path(), fs::perms(0755));
    fs::permissions(root / "locked", fs::perms::none);
    std::vector<std::string> found;
    EXPECT_NO_THROW(found = SearchAsUnprivileged(root));
    fs::permissions(root / "locked", fs::perms(0755));
    EXPECT_EQ(found, (std::vector<std::string>{"a/a.dbf", "z/z.dbf"}));
}

TEST_F(SearchWorkerTest, AVeryDeepTreeIsWalkedToItsBottom)
{
    // Deeper than the 1024 files a process may commonly hold open at once.
    fs::path deepest = Dir.path();
    std::string relative;
    for (int level = 0; level < 1100; ++level) {
        deepest /= "d";
        relative += "d/";
        fs::create_directory(deepest);
    }
    MakeTree(deepest, {"bottom.dbf"});
    EXPECT_EQ(Search(Dir.path()), std::vector<std::string>{relative + "bottom.dbf"});
}

// ---- stopping and failures -------------------------------------------------------------------

TEST_F(SearchWorkerTest, ADroppedRunFlagEndsEveryLevelAtItsNextEntry)
{
    MakeTree(Dir.path(), {"a/b/c/first.dbf", "a/b/c/second.dbf", "a/b/later.dbf", "a/later.dbf", "z.dbf"});
    Host.OnFound = [](const std::string&) { theApp.SetRunningFlag(0); };
    EXPECT_EQ(Search(Dir.path()), std::vector<std::string>{"a/b/c/first.dbf"});
    EXPECT_EQ(Host.Statuses.back(), "Number of files found: 1");
    EXPECT_EQ(Host.SearchingShown, (std::vector<bool>{true, false}));
}

TEST_F(SearchWorkerTest, AFailureInOneFolderEndsOnlyThatFolder)
{
    MakeTree(Dir.path(), {"a/1.dbf", "a/2.dbf", "a/sub/3.dbf", "b/4.dbf", "c.dbf"});
    Host.OnFound = [](const std::string& path) {
        if (path.size() >= 7 && path.compare(path.size() - 7, 7, "a/1.dbf") == 0)
            throw std::runtime_error("the dialog could not take the row");
    };
    EXPECT_EQ(Search(Dir.path()), (std::vector<std::string>{"a/1.dbf", "b/4.dbf", "c.dbf"}));
    EXPECT_EQ(theApp.GetRunningFlag(), 0);
}

TEST_F(SearchWorkerTest, AFailureAtTheLastHandOverStillEndsTheRun)
{
    // The first table goes over at once; the others wait for the end of the walk.
    MakeTree(Dir.path(), {"1.dbf", "2.dbf", "3.dbf"});
    Host.OnFound = [](const std::string& path) {
        if (path.size() >= 5 && path.compare(path.size() - 5, 5, "3.dbf") == 0)
            throw std::runtime_error("the dialog could not take the rows");
    };
    Search(Dir.path());
    EXPECT_EQ(theApp.GetRunningFlag(), 0);
    EXPECT_EQ(Host.SearchingShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(Host.ProgressEnds, 1);
}

}  // namespace
