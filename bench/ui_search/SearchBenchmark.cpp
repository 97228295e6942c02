// Times the folder search on a generated tree of folders, each holding files of which every
// fifth is a table: first the walk alone with a host that only counts, then the whole search
// dialog, whose worker hands every status line and every table to the dialog's thread.
#include "app/CMarlockSearchFileDlg.h"
#include "app/SearchWorker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A host that ignores every status and progress call and only sums the tables it is handed, so the
// first timing covers the walk without any widget work.
class CountingHost : public SearchWorkerHost {
public:
    std::string Folder;
    int Found = 0;
    // Hands the worker the folder to search, which main sets before the run.
    std::string ReadFolderText() override { return Folder; }
    void EndProgressDisplay() override {}
    void ShowSearching(bool) override {}
    void ShowStatusText(const std::string&) override {}
    void AddFoundTables(const std::vector<std::string>& paths) override { Found += static_cast<int>(paths.size()); }
    int CountFoundTables() override { return Found; }
};

int BuildTree(const fs::path& root, int folders, int filesPerFolder)
{
    int tables = 0;
    for (int f = 0; f < folders; ++f) {
        // Ten folders to a level, so the tree is both wide and deep.
        fs::path folder = root;
        // Adds the digits of f lowest first: f=123 lands in root/d3/d2/d1/f123, and f=0 lands
        // directly in root/f0.
        for (int rest = f; rest > 0; rest /= 10)
            folder /= "d" + std::to_string(rest % 10);
        folder /= "f" + std::to_string(f);
        fs::create_directories(folder);
        for (int i = 0; i < filesPerFolder; ++i) {
            // Every fifth file is a table. With 20 files per folder these are files 0, 5, 10 and
            // 15, four per folder.
            const bool table = i % 5 == 0;
            tables += table ? 1 : 0;
            // The temporary stream creates an empty file and closes it at once.
            std::ofstream(folder / ("file" + std::to_string(i) + (table ? ".DBF" : ".txt")));
        }
    }
    // This count is what main checks both search results against.
    return tables;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int folders = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int filesPerFolder = argc > 2 ? std::atoi(argv[2]) : 20;

    std::string pattern = (fs::temp_directory_path() / "search-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the name of the created folder.
    if (!mkdtemp(pattern.data()))
        return 1;
    const fs::path root(pattern);
    const int tables = BuildTree(root, folders, filesPerFolder);

    CountingHost host;
    host.Folder = root.string();
    QElapsedTimer clock;
    clock.start();
    // Runs the worker on this thread and returns when the walk is done.
    SearchWorker(host).SearchThreadProc();
    const qint64 walkMs = clock.elapsed();

    CMarlockSearchFileDlg dialog;
    int rows = 0;
    qint64 dialogMs = 0;
    // Runs once DoModal's event loop is going, so the dialog is live when the search starts.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.findChild<QLineEdit*>(QStringLiteral("IDC_SEARCH_FOLDER"))->setText(QString::fromStdString(root.string()));
        clock.restart();
        dialog.OnStartSearch();
        auto* poll = new QTimer(&dialog);
        // Checks every millisecond and stops the clock at the first tick where the search is no
        // longer running. Rows are read only then, and EndDialog lets DoModal return.
        QObject::connect(poll, &QTimer::timeout, &dialog, [&, poll] {
            if (dialog.IsSearchRunning())
                return;
            dialogMs = clock.elapsed();
            poll->stop();
            rows = dialog.findChild<QTableWidget*>(QStringLiteral("IDC_FOUND_FILES"))->rowCount();
            dialog.EndDialog(ShellDialog::IDOK);
        });
        poll->start(1);
    });
    dialog.DoModal();

    fs::remove_all(root);
    std::printf("folders %d, files %d, tables %d\n", folders, folders * filesPerFolder, tables);
    std::printf("walk alone:       %lld ms, %d found\n", static_cast<long long>(walkMs), host.Found);
    std::printf("through dialog:   %lld ms, %d rows\n", static_cast<long long>(dialogMs), rows);
    // Succeeds only when both the bare walk and the dialog found exactly the tables BuildTree
    // made.
    return host.Found == tables && rows == tables ? 0 : 1;
}
