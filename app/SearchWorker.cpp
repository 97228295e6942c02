#include "app/SearchWorker.h"

#include "app/PathChecks.h"
#include "platform/SharedAppState.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The dialog hears of the walk at this pace: faster changes could not be read, and a
// synchronous hand-over (and a repaint) per entry would slow a large walk down many times over.
constexpr std::chrono::milliseconds kHandOverInterval(40);

struct FolderEntry {
    std::string Name;
    unsigned char Type;
};

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// The folder's entries, sorted by name. The folder is read to its end and closed before
// any of them is handled, so that a deep walk holds no more than one folder open.
std::vector<FolderEntry> ReadFolder(const std::string& folder)
{
    std::vector<FolderEntry> entries;
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir)
        return entries;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (theApp.GetRunningFlag() == 0)
            break;
        entries.push_back({entry->d_name, entry->d_type});
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.Name < b.Name; });
    return entries;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == kPathSeparator)
        return folder + name;
    return folder + kPathSeparator + name;
}

bool IsFolderEntry(const FolderEntry& entry, const std::string& path)
{
    if (entry.Type == DT_DIR)
        return true;
    // A link counts as what it leads to; a link that leads nowhere is a file entry.
    if (entry.Type == DT_LNK || entry.Type == DT_UNKNOWN)
        return pathchecks::IsFolder(path);
    return false;
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

SearchWorker::SearchWorker(SearchWorkerHost& host) : Host(host) {}

int SearchWorker::SearchThreadProc()
{
    const std::string folder = Host.ReadFolderText();
    if (!pathchecks::IsFolder(folder)) {
        Host.EndProgressDisplay();
        return 1;
    }
    theApp.SetRunningFlag(1);
    try {
        Host.ShowSearching(true);
        WalkedFolders.clear();
        PendingTables.clear();
        TablesHandedOver = false;
        EnterFolderOnce(folder);
        SearchFolder(folder, kTableExtension);
        HandOverTables();
    } catch (...) {
        // Whatever failed, the run ends below and the dialog gets its controls back.
    }

    theApp.SetRunningFlag(0);
    Host.ShowSearching(false);
    Host.EndProgressDisplay();
    const int found = Host.CountFoundTables();
    Host.ShowStatusText(found > 0 ? kCountPrefix + std::to_string(found) : std::string(kNothingFound));
    return 1;
}

void SearchWorker::SearchFolder(std::string folder, std::string extension)
{
    try {
        for (const FolderEntry& entry : ReadFolder(folder)) {
            if (theApp.GetRunningFlag() == 0)
                break;
            const std::string path = JoinPath(folder, entry.Name);
            ShowWalkPosition(path);
            if (IsFolderEntry(entry, path)) {
                if (entry.Name == "." || entry.Name == "..")
                    continue;
                if (EnterFolderOnce(path))
                    SearchFolder(path, extension);
                continue;
            }
            std::string entryExtension;
            if (ExtensionOf(entry.Name, entryExtension) && SameExtension(entryExtension, extension))
                NoteTable(path);
        }
    } catch (...) {
        // This folder's walk ends here; the folders above go on.
    }
}

bool SearchWorker::ExtensionOf(const std::string& name, std::string& extension)
{
    const auto dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    extension = name.substr(dot + 1);
    return true;
}

bool SearchWorker::SameExtension(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool SearchWorker::EnterFolderOnce(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    return WalkedFolders.emplace(static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)).second;
}

void SearchWorker::ShowWalkPosition(const std::string& path)
{
    if (!HandOverDue())
        return;
    HandOverTables();
    Host.ShowStatusText(path);
}

void SearchWorker::NoteTable(const std::string& path)
{
    PendingTables.push_back(path);
    if (!TablesHandedOver || HandOverDue())
        HandOverTables();
}

bool SearchWorker::HandOverDue()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - LastHandOver < kHandOverInterval)
        return false;
    LastHandOver = now;
    return true;
}

void SearchWorker::HandOverTables()
{
    if (PendingTables.empty())
        return;
    // Handed over once, even should the dialog fail to take them.
    const std::vector<std::string> tables = std::move(PendingTables);
    PendingTables.clear();
    TablesHandedOver = true;
    Host.AddFoundTables(tables);
}
