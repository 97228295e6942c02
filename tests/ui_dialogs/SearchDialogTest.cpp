// The file-search dialog with its worker on folder trees built by the tests: what is listed,
// the state of the controls while the walk runs, Stop, OK and Cancel.
#include "DialogDriver.h"
#include "SearchDriver.h"

#include "app/AppMessageBox.h"
#include "app/CMarlockSearchFileDlg.h"
#include "app/SearchWorker.h"
#include "platform/SharedAppState.h"
#include "support/FolderTree.h"
#include "support/TempDir.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>

#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;
using testsupport::MakeTree;
using testsupport::TempDir;

namespace {

// Drives the file-search dialog and its worker over temporary folder trees and checks the rows,
// status line and control states they produce. SearchIn runs a search on a folder, ResultRows
// reads the list, and ShowsSearching and ShowsIdle check the two control states the walk switches
// between. Tests that must act in the middle of a walk hook the list model's rowsInserted signal
// and disconnect it at once, so the hook runs a single time at the first row. init clears the
// running flag and sets a known source path, so tests can see what OK, Cancel and the walk leave
// in theApp.
QString Text(const std::string& path) { return QString::fromStdString(path); }
QString StatusText(QWidget* d) { return Find<QLabel>(d, "IDC_SEARCH_STATUS")->text(); }
QTableWidget* List(QWidget* d) { return Find<QTableWidget>(d, "IDC_FOUND_FILES"); }

// The controls that the walk disables, in the order it disables them.
const char* const kSearchControls[] = {"IDOK", "IDCANCEL", "IDC_START_SEARCH", "IDC_SEARCH_FOLDER",
                                       "IDC_BROWSE_FOLDER"};

// True only if every listed control is disabled and Stop has replaced Start; the progress bar is
// not checked here.
bool ShowsSearching(QWidget* d)
{
    for (const char* name : kSearchControls)
        if (Find<QWidget>(d, name)->isEnabled())
            return false;
    return !Find<QWidget>(d, "IDC_START_SEARCH")->isVisible() && Find<QWidget>(d, "IDC_STOP_SEARCH")->isVisible();
}

// The reverse of ShowsSearching, and it also requires the progress bar to be hidden, so a walk
// that ends without hiding the bar fails it.
bool ShowsIdle(QWidget* d)
{
    for (const char* name : kSearchControls)
        if (!Find<QWidget>(d, name)->isEnabled())
            return false;
    return Find<QWidget>(d, "IDC_START_SEARCH")->isVisible() && !Find<QWidget>(d, "IDC_STOP_SEARCH")->isVisible()
        && !Find<QWidget>(d, "IDC_SEARCH_PROGRESS")->isVisible();
}

}  // namespace

class SearchDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        theApp.SetRunningFlag(0);
        // A non-empty source path lets the Cancel tests show that it is cleared.
        theApp.SourceTablePath = "/before.dbf";
    }

    void opensWithTheTemplateState()
    {
        CMarlockSearchFileDlg dialog;
        RunModal(dialog, [&] {
            QVERIFY(!dialog.windowIcon().isNull());
            QCOMPARE(List(&dialog)->horizontalHeaderItem(0)->text(), QString("File Name"));
            // The first column must start 300 pixels wide, with full-row, multi-row selection.
            QCOMPARE(List(&dialog)->columnWidth(0), 300);
            QVERIFY(List(&dialog)->showGrid());
            QCOMPARE(List(&dialog)->selectionBehavior(), QAbstractItemView::SelectRows);
            QCOMPARE(List(&dialog)->selectionMode(), QAbstractItemView::ExtendedSelection);
            QCOMPARE(Find<QProgressBar>(&dialog, "IDC_SEARCH_PROGRESS")->value(), 0);
            QCOMPARE(Find<QWidget>(&dialog, "IDC_STOP_SEARCH")->toolTip(), QString("Stop the running process."));
            QVERIFY(ShowsIdle(&dialog));
            QCOMPARE(StatusText(&dialog), QString(CMarlockSearchFileDlg::kStartText));
            dialog.EndDialog(ShellDialog::IDCANCEL);
        });
    }

    void listsEveryTableOnceAndCountsThem()
    {
        TempDir dir;
        // x.dbf, X.DBF and z.Dbf are listed whatever their letter case; y.dbf.bak and a name that
        // is only "dbf" are not.
        MakeTree(dir.path(), {"a/x.dbf", "b/X.DBF", "b/x.dbf", "c/y.dbf.bak", "c/dbf", "deep/er/z.Dbf",
                              "locked/l.dbf"});
        TempDir more;
        MakeTree(more.path(), {"m.dbf"});
        // A link from deep inside the tree back to its root; since each table is expected once,
        // the walk must not follow it back in.
        fs::create_directory_symlink(dir.path(), dir.path() / "deep/er/back");
        // The walk must carry on past a folder it cannot read.
        fs::permissions(dir.path() / "locked", fs::perms::none);
        // Nothing stops the superuser from reading the folder.
        const bool lockedReadable = ::geteuid() == 0;
        // The list comparison depends on order: a, b, deep, then locked, with X.DBF before x.dbf.
        QStringList expected {Text(dir.file("a/x.dbf")), Text(dir.file("b/X.DBF")), Text(dir.file("b/x.dbf")),
                              Text(dir.file("deep/er/z.Dbf"))};
        if (lockedReadable)
            expected << Text(dir.file("locked/l.dbf"));
        CMarlockSearchFileDlg dialog;
        QStringList first, second, third;
        QString firstStatus, thirdStatus;
        RunModal(dialog, [&] {
            QVERIFY(SearchIn(&dialog, Text(dir.path().string())));
            first = ResultRows(&dialog);
            firstStatus = StatusText(&dialog);
            QVERIFY(ShowsIdle(&dialog));
            // Searching the same folder again must add no duplicate rows.
            QVERIFY(SearchIn(&dialog, Text(dir.path().string())));  // the same folder again
            second = ResultRows(&dialog);
            // Another folder appends its table to the earlier rows: with four expected tables the
            // list grows to five and the status reads "Number of files found: 5".
            QVERIFY(SearchIn(&dialog, Text(more.path().string())));
            third = ResultRows(&dialog);
            thirdStatus = StatusText(&dialog);
            dialog.EndDialog(ShellDialog::IDCANCEL);
        });
        // Permissions are restored after the dialog ends, so the locked folder can be read and
        // removed again.
        fs::permissions(dir.path() / "locked", fs::perms(0755));
        QCOMPARE(first, expected);
        QCOMPARE(firstStatus, QString("Number of files found: %1").arg(expected.size()));
        QCOMPARE(second, expected);
        QCOMPARE(third, expected + QStringList {Text(more.file("m.dbf"))});
        QCOMPARE(thirdStatus, QString("Number of files found: %1").arg(expected.size() + 1));
        // The flag must be 0 once every walk has ended.
        QCOMPARE(theApp.GetRunningFlag(), 0);
    }

    void noTableLeavesANotice()
    {
        TempDir dir;
        MakeTree(dir.path(), {"a/readme.txt"});
        CMarlockSearchFileDlg dialog;
        RunModal(dialog, [&] {
            QVERIFY(SearchIn(&dialog, Text(dir.path().string())));
            // A walk that finds nothing shows the worker's notice instead of a count.
            QCOMPARE(StatusText(&dialog), QString(SearchWorker::kNothingFound));
            QVERIFY(ShowsIdle(&dialog));
            dialog.EndDialog(ShellDialog::IDCANCEL);
        });
    }

    void aMissingFolderIsRefused_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("empty") << "";
        QTest::newRow("missing") << "/no/such/folder";
    }

    void aMissingFolderIsRefused()
    {
        QFETCH(QString, folder);
        CMarlockSearchFileDlg dialog;
        SeenMessage seen;
        RunModal(dialog, [&] {
            AnswerMessageBox(seen);
            // The refusal shows as a message box owned by the dialog, and no worker starts.
            QVERIFY(SearchIn(&dialog, folder));
            QVERIFY(!dialog.IsSearchRunning());
            QVERIFY(ShowsIdle(&dialog));
            dialog.EndDialog(ShellDialog::IDCANCEL);
        });
        QCOMPARE(seen.Text, QString("Please select folder path to search the files."));
        QCOMPARE(seen.Caption, appmessages::ApplicationTitle());
        QCOMPARE(seen.Icon, QMessageBox::Information);
        QCOMPARE(seen.Owner, &dialog);
    }

    void aFileInsteadOfAFolderChangesNothing()
    {
        TempDir dir;
        MakeTree(dir.path(), {"t.dbf"});
        CMarlockSearchFileDlg dialog;
        SeenMessage seen;
        RunModal(dialog, [&] {
            AnswerMessageBox(seen);
            // Unlike a missing path, a file path is refused silently: no box, no rows, and the
            // start text is kept.
            QVERIFY(SearchIn(&dialog, Text(dir.file("t.dbf"))));
            QCOMPARE(List(&dialog)->rowCount(), 0);
            QCOMPARE(StatusText(&dialog), QString(CMarlockSearchFileDlg::kStartText));
            QVERIFY(ShowsIdle(&dialog));
            dialog.EndDialog(ShellDialog::IDCANCEL);
        });
        QVERIFY(!seen.Shown);
        QCOMPARE(theApp.GetRunningFlag(), 0);
    }

    // Stop is pressed while the worker waits for the dialog to take the first table: the walk
    // must end there, at every level.
    void stopEndsTheWalk_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void stopEndsTheWalk()
    {
        QFETCH(bool, confirm);
        TempDir dir;
        // Five tables at four depths. Stopping at the first table shows the stop reached every
        // level: Yes leaves 1 row, while No lets the walk list all 5.
        MakeTree(dir.path(), {"a/b/c/1.dbf", "a/b/c/2.dbf", "a/b/3.dbf", "a/4.dbf", "z/5.dbf"});
        CMarlockSearchFileDlg dialog;
        SeenMessage question;
        bool searchingShown = false, closeIgnored = false;
        QStringList rows;
        QString status;
        QMetaObject::Connection once;
        RunModal(dialog, [&] {
            once = connect(List(&dialog)->model(), &QAbstractItemModel::rowsInserted, &dialog, [&] {
                disconnect(once);
                searchingShown = ShowsSearching(&dialog);
                // Closing during the walk must be ignored, so the dialog stays visible.
                dialog.close();
                closeIgnored = dialog.isVisible();
                // Armed just before Stop, so the confirmation box gets Yes or No according to the
                // row.
                AnswerMessageBox(question, confirm ? QMessageBox::Yes : QMessageBox::No);
                Click(Find<QWidget>(&dialog, "IDC_STOP_SEARCH"));
            });
            QVERIFY(SearchIn(&dialog, Text(dir.path().string())));
            rows = ResultRows(&dialog);
            status = StatusText(&dialog);
            QVERIFY(ShowsIdle(&dialog));
            dialog.EndDialog(ShellDialog::IDCANCEL);
        });
        QVERIFY(searchingShown);
        QVERIFY(closeIgnored);
        QCOMPARE(question.Text, QString("Are you sure to stop the running process?"));
        QCOMPARE(question.Buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.Icon, QMessageBox::Information);
        QCOMPARE(rows.size(), confirm ? 1 : 5);
        // The status count must match the rows left, whether the walk was stopped or finished.
        QCOMPARE(status, QString("Number of files found: %1").arg(rows.size()));
        QCOMPARE(theApp.GetRunningFlag(), 0);
    }

    void okNeedsRowsAndASelection()
    {
        TempDir dir;
        MakeTree(dir.path(), {"1.dbf", "2.dbf", "3.dbf"});
        CMarlockSearchFileDlg dialog;
        SeenMessage empty, unselected;
        const int result = RunModal(dialog, [&] {
            AnswerMessageBox(empty);
            // OK with an empty list must raise kSearchFirst and keep the dialog open.
            Click(Find<QWidget>(&dialog, "IDOK"));
            QVERIFY(SearchIn(&dialog, Text(dir.path().string())));
            List(&dialog)->setFocus();  // a current row, but nothing chosen yet
            AnswerMessageBox(unselected);
            Click(Find<QWidget>(&dialog, "IDOK"));
            ClickRow(&dialog, 0);
            ClickRow(&dialog, 2, Qt::ControlModifier);  // several rows: the last clicked counts
            Click(Find<QWidget>(&dialog, "IDOK"));
        });
        QCOMPARE(empty.Text, QString(CMarlockSearchFileDlg::kSearchFirst));
        QCOMPARE(unselected.Text, QString(CMarlockSearchFileDlg::kSelectTable));
        QCOMPARE(result, int(ShellDialog::IDOK));
        QCOMPARE(theApp.SourceTablePath, dir.file("3.dbf"));
    }

    void cancelEmptiesTheSourcePath_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }

    void cancelEmptiesTheSourcePath()
    {
        QFETCH(bool, closeBox);
        TempDir dir;
        MakeTree(dir.path(), {"1.dbf"});
        CMarlockSearchFileDlg dialog;
        const int result = RunModal(dialog, [&] {
            QVERIFY(SearchIn(&dialog, Text(dir.path().string())));
            ClickRow(&dialog, 0);
            if (closeBox)
                dialog.close();
            else
                Click(Find<QWidget>(&dialog, "IDCANCEL"));
        });
        QCOMPARE(result, int(ShellDialog::IDCANCEL));
        // The selected row is not stored: both ways of cancelling clear the source path set in
        // init.
        QCOMPARE(theApp.SourceTablePath, std::string());
    }

    void theNextShowingStartsEmpty()
    {
        TempDir dir;
        MakeTree(dir.path(), {"1.dbf"});
        CMarlockSearchFileDlg dialog;
        int rowsBefore = -1;
        QString statusBefore, folderBefore;
        RunModal(dialog, [&] {
            QVERIFY(SearchIn(&dialog, Text(dir.path().string())));
            dialog.EndDialog(ShellDialog::IDCANCEL);
        });
        // The same object is shown again; it must start with no rows, the start text and an empty
        // folder edit.
        RunModal(dialog, [&] {
            rowsBefore = List(&dialog)->rowCount();
            statusBefore = StatusText(&dialog);
            folderBefore = Find<QLineEdit>(&dialog, "IDC_SEARCH_FOLDER")->text();
            QVERIFY(SearchIn(&dialog, Text(dir.path().string())));
            QCOMPARE(ResultRows(&dialog), QStringList {Text(dir.file("1.dbf"))});
            dialog.EndDialog(ShellDialog::IDCANCEL);
        });
        QCOMPARE(rowsBefore, 0);
        QCOMPARE(statusBefore, QString(CMarlockSearchFileDlg::kStartText));
        QCOMPARE(folderBefore, QString());
    }

    void aDialogEndedDuringTheWalkStopsAndWaitsForIt()
    {
        TempDir dir;
        MakeTree(dir.path(), {"a/1.dbf", "a/2.dbf", "b/3.dbf"});
        auto dialog = std::make_unique<CMarlockSearchFileDlg>();
        QMetaObject::Connection once;
        RunModal(*dialog, [&] {
            once = connect(List(dialog.get())->model(), &QAbstractItemModel::rowsInserted, dialog.get(), [&] {
                disconnect(once);
                // Ending the dialog at the first row insertion makes RunModal return while the
                // worker is still walking.
                dialog->EndDialog(ShellDialog::IDCANCEL);
            });
            QTest::keyClicks(Find<QLineEdit>(dialog.get(), "IDC_SEARCH_FOLDER"), Text(dir.path().string()));
            Click(Find<QWidget>(dialog.get(), "IDC_START_SEARCH"));
        });
        // The worker is still running here, so destroying the dialog has to stop it and wait for
        // it; the flag must then be 0.
        QVERIFY(dialog->IsSearchRunning());
        dialog.reset();
        QCOMPARE(theApp.GetRunningFlag(), 0);
    }

    void theProgressTimerCyclesThroughTheRange()
    {
        CMarlockSearchFileDlg dialog;
        QList<int> positions;
        RunModal(dialog, [&] {
            auto* bar = Find<QProgressBar>(&dialog, "IDC_SEARCH_PROGRESS");
            bar->setRange(0, CMarlockSearchFileDlg::kProgressMaximum);
            // Starting at 998, the ticks give 999, then 1000, then wrap to 0, so the bar cycles
            // after reaching kProgressMaximum.
            bar->setValue(998);
            for (int tick = 0; tick < 3; ++tick) {
                dialog.OnTimer(CMarlockSearchFileDlg::kProgressTimerId);
                positions << bar->value();
            }
            // Any timer id other than kProgressTimerId must leave the bar at 0.
            dialog.OnTimer(7);
            positions << bar->value();
            dialog.EndDialog(ShellDialog::IDCANCEL);
        });
        QCOMPARE(positions, (QList<int> {999, 1000, 0, 0}));
    }

    void theFolderBrowserFillsTheEditAndTheStatusLine()
    {
        TempDir dir;
        const QString folder = Text(dir.path().string());
        CMarlockSearchFileDlg dialog;
        SeenMessage cancelled, chosen;
        QString edit, status, title;
        RunModal(dialog, [&] {
            WhenModal<QFileDialog>([&](QFileDialog* chooser) {
                title = chooser->windowTitle();
                chooser->reject();
            });
            AnswerMessageBox(cancelled);
            Click(Find<QWidget>(&dialog, "IDC_BROWSE_FOLDER"));
            // A cancelled browser shows "Please select valid folder path." and leaves the edit
            // empty.
            QCOMPARE(Find<QLineEdit>(&dialog, "IDC_SEARCH_FOLDER")->text(), QString());
            WhenModal<QFileDialog>([&](QFileDialog* chooser) {
                Find<QLineEdit>(chooser, "fileNameEdit")->setText(folder);
                static_cast<QDialog*>(chooser)->accept();
            });
            // The watcher is deleted after the click so it answers only this step; an accepted
            // folder must raise no box.
            QPointer<QTimer> watcher = AnswerMessageBox(chosen);
            Click(Find<QWidget>(&dialog, "IDC_BROWSE_FOLDER"));
            delete watcher;
            edit = Find<QLineEdit>(&dialog, "IDC_SEARCH_FOLDER")->text();
            status = StatusText(&dialog);
            dialog.EndDialog(ShellDialog::IDCANCEL);
        });
        QCOMPARE(title, QString("Select folder to search file(s)"));
        QCOMPARE(cancelled.Text, QString("Please select valid folder path."));
        QVERIFY(!chosen.Shown);
        QCOMPARE(edit, folder);
        // The chosen folder is also shown as the status text.
        QCOMPARE(status, folder);
    }
};

REGISTER_DIALOG_TEST(SearchDialogTest, "search");
#include "SearchDialogTest.moc"
