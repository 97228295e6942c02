#pragma once
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

// What the folder search does to its dialog. Every call is synchronous: it returns once the
// dialog has done it on its own thread.
class SearchWorkerHost {
public:
    virtual ~SearchWorkerHost() = default;
    // The folder edit's text.
    virtual std::string ReadFolderText() = 0;
    // Stops the progress bar's timer and hides the bar.
    virtual void EndProgressDisplay() = 0;
    // Searching: OK, Cancel, the search button, the folder edit and the browse button
    // disabled in this order, the search button hidden and Stop shown; and back.
    virtual void ShowSearching(bool searching) = 0;
    virtual void ShowStatusText(const std::string& text) = 0;
    // Tables met by the walk, in the order met: each listed when no row holds its path yet.
    virtual void AddFoundTables(const std::vector<std::string>& paths) = 0;
    virtual int CountFoundTables() = 0;
};

// The folder search that runs on the search dialog's worker thread: walks a folder and every
// folder below it, depth first, and hands every file with the wanted extension (in any
// letter case) to the dialog, until the walk is done or the application's run flag drops.
// The dialog hears of the walk at a readable pace: the tables met since it last heard are
// handed over together with the position of the walk, at most every few hundredths of a
// second, and at the end of the walk; the first table at once. Each real folder is walked once, however many links lead to it, so a link back into the
// tree cannot make the walk endless; a folder that cannot be read adds nothing.
class SearchWorker {
public:
    static constexpr const char* kTableExtension = "dbf";
    static constexpr const char* kCountPrefix = "Number of files found: ";
    static constexpr const char* kNothingFound = "No dbf file was found in the selected folder.";

    explicit SearchWorker(SearchWorkerHost& host);

    // The worker's whole run (the thread function); returns 1.
    int SearchThreadProc();

    // Walks one folder and, depth first, the folders below it.
    void SearchFolder(std::string folder, std::string extension);

    // The text after the last '.' of a file name, or nothing when the name holds none.
    static bool ExtensionOf(const std::string& name, std::string& extension);
    static bool SameExtension(const std::string& a, const std::string& b);

private:
    bool EnterFolderOnce(const std::string& path);
    void ShowWalkPosition(const std::string& path);
    void NoteTable(const std::string& path);
    bool HandOverDue();
    void HandOverTables();

    SearchWorkerHost& Host;
    std::set<std::pair<uint64_t, uint64_t>> WalkedFolders;  // device and inode
    std::vector<std::string> PendingTables;
    bool TablesHandedOver = false;
    std::chrono::steady_clock::time_point LastHandOver {};
};
