// The Save command: the save dialog, the run around the writer (flag, log, progress,
// completion, failures, Stop), and real saves read back by a DBF reader we did not write.
#include "ShellHarness.h"
#include "ShellTestRegistry.h"

#include "app/CRibbonStatusBarCls.h"
#include "app/ResourceIds.h"
#include "dbengine/Errors.h"
#include "engine/dbFoxBASE.h"
#include "platform/SharedAppState.h"
#include "platform/WindowMessages.h"
#include "support/DbfFixture.h"
#include "support/ForeignReader.h"
#include "support/MdbTools.h"
#include "support/TempDir.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <filesystem>
#include <thread>

using testsupport::DbfFixture;

namespace {

// Tests the Save command through a harness frame, both around the writer and with real saves.
// ScriptedSave opens a real 25-record table, then swaps in a ScriptedReader whose writers record
// their kind, target path, run flag and thread before they succeed, fail, throw, or report
// progress until the run flag drops. The tests then check the log lines, message boxes, run flag
// and progress bar the frame produces around that writer. OpenAndSave and OpenAndSaveAsDbf run the
// real writers into an "out" folder beside the source, and the results are read back with dbfread
// or mdbtools, skipping when those tools are missing. Dialog and box answers are queued before the
// click that shows them. OrdersTable fills NAME with "name<i>", QTY with i*7 and BORN with
// 20240131 in every record.
DbfFixture OrdersTable(int records)
{
    DbfFixture table;
    table.fields = {{"NAME", 'C', 10}, {"QTY", 'N', 5}, {"BORN", 'D', 8}};
    for (int i = 0; i < records; ++i)
        table.records.push_back({"name" + std::to_string(i), std::to_string(i * 7), "20240131"});
    return table;
}

// A reader whose writers are scripted: they note how they were called, then succeed,
// give up, throw, or report progress until the run flag drops.
class ScriptedReader : public dbFoxBASE {
public:
    // Succeed reports 25 rows written and 2 values refused, GiveUp sets a failure text and returns
    // false, Throw raises a DaoException, and RunUntilStopped reports progress until the run flag
    // reads 0.
    enum class Behaviour { Succeed, GiveUp, Throw, RunUntilStopped };

    // Both overrides hand a kind tag to Write; the MDB writer's second argument is ignored.
    bool SaveAsDbf(const std::string& path) override { return Write("dbf", path); }
    bool SaveAsMdb(const std::string& path, const std::string&) override { return Write("mdb", path); }

    Behaviour behaviour = Behaviour::Succeed;
    std::string writer;
    std::string path;
    // Stays -1 until a writer runs; the tests expect 1, which shows the run was begun before the
    // writer was called.
    int flagAtCall = -1;
    // Compared with the test's thread to show that the writer runs on a worker, not on the frame's
    // thread.
    QThread* thread = nullptr;
    // Atomic because the worker sets it while qWaitFor polls it from the test thread.
    std::atomic<bool> started {false};

private:
    bool Write(const char* kind, const std::string& target)
    {
        writer = kind;
        path = target;
        flagAtCall = theApp.GetRunningFlag();
        thread = QThread::currentThread();
        started = true;
        // The report is cleared on each call, so a failure text from one save does not carry into
        // the next save on the same reader.
        LastSaveReport = {};
        switch (behaviour) {
        case Behaviour::GiveUp:
            LastSaveReport.Failure = "the disk is full";
            return false;
        case Behaviour::Throw:
            throw dbengine::DaoException(3026, "Not enough space on disk.");
        case Behaviour::RunUntilStopped:
            // The range 0..1000 and a position of i % 1000, stepped about once a millisecond, let
            // the test wait for GetPos() > 0. The loop ends only when something else sets the run
            // flag to 0, as Stop answered Yes does.
            NotifyProgress(platform::WM_PROGRESS_SETRANGE, 0, 1000);
            for (int i = 0; theApp.GetRunningFlag() != 0; ++i) {
                NotifyProgress(platform::WM_PROGRESS_SETPOS, static_cast<uintptr_t>(i % 1000), 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // The 12 rows reported here appear as "12 records saved" in the stop message.
            LastSaveReport.RowsWritten = 12;
            LastSaveReport.Stopped = true;
            return true;
        default:
            LastSaveReport.RowsWritten = 25;
            LastSaveReport.ValuesRefused = 2;
            return true;
        }
    }
};

// A frame with a table opened whose reader is then replaced by a scripted one.
struct ScriptedSave {
    // path is initialised from dir, which works only because dir is declared before path;
    // reordering the fields would use dir before it is constructed.
    ScriptedSave() : path(OrdersTable(25).WriteTo(dir.file("orders.dbf")))
    {
        opened = harness.OpenTable(path);
        // The table is opened with the real reader, and the scripted one replaces it only
        // afterwards, so only the save goes through the script.
        auto scripted = std::make_unique<ScriptedReader>();
        reader = scripted.get();
        // Progress notifications from the worker are sent to the frame, whose status bar owns the
        // progress bar.
        reader->NotifyWindow = &harness.Frame();
        harness->Session.TableReader = std::move(scripted);
        // The output folder must exist before the save dialog is answered with it.
        std::filesystem::create_directory(dir.path() / "out");
        folder = (dir.path() / "out").string();
    }
    testsupport::TempDir dir;
    std::string path;
    FrameHarness harness;
    bool opened = false;
    ScriptedReader* reader = nullptr;
    std::string folder;
};

// Opens the table in harness and saves it in the format into the folder "out" beside it;
// the output folder.
std::string OpenAndSave(FrameHarness& harness, const testsupport::TempDir& dir, const DbfFixture& table,
                        const std::string& name, SaveFormat format)
{
    // The fixture is written under the caller's name, and that name is later used for the output.
    const std::string path = table.WriteTo(dir.file(name));
    std::filesystem::create_directory(dir.path() / "out");
    const std::string folder = (dir.path() / "out").string();
    // Each failure returns an empty string, so callers need only check that the result is not
    // empty.
    if (!harness.OpenTable(path))
        return {};
    AnswerSaveDialog(folder, format);
    // WaitUntilIdle blocks until the worker's run has ended, so the log and the boxes are complete
    // when this returns.
    if (!harness.Click(ids::ID_SAVE_DATA) || !harness.WaitUntilIdle())
        return {};
    return folder;
}

// Opens the table in harness and saves it as DBF into the folder "out" beside it; the
// output's path.
std::string OpenAndSaveAsDbf(FrameHarness& harness, const testsupport::TempDir& dir, const DbfFixture& table,
                             const std::string& name)
{
    const std::string folder = OpenAndSave(harness, dir, table, name, SaveFormat::Dbf);
    // An empty folder is passed on unchanged; otherwise the output has the source table's name
    // inside the folder.
    return folder.empty() ? folder : folder + "/" + name;
}

QStringList LinesAfterOpen(FrameHarness& harness)
{
    // Drops the first two log lines, so only what later commands add remains; after a cancelled
    // save nothing remains.
    return harness.LogLines().mid(2);
}

}  // namespace

class SaveTest : public QObject {
    Q_OBJECT

private slots:
    void cancelChangesNothing()
    {
        ScriptedSave save;
        QVERIFY(save.opened);
        CancelSaveDialog();
        QVERIFY(save.harness.Click(ids::ID_SAVE_DATA));
        // The dialog was shown once, but the writer never started, no output folder was stored and
        // no run was begun.
        QCOMPARE(DialogCalls().SaveDialogs, 1);
        QVERIFY(!save.reader->started);
        QCOMPARE(theApp.OutputFolderPath, std::string());
        QCOMPARE(theApp.GetRunningFlag(), 0);
        QVERIFY(LinesAfterOpen(save.harness).isEmpty());
    }

    void theChosenWriterRunsOnAWorkerDuringARun_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("formatLine");
        QTest::newRow("mdb") << static_cast<int>(SaveFormat::Mdb) << "mdb"
                             << "Saving recovered records in mdb file format.";
        QTest::newRow("dbf") << static_cast<int>(SaveFormat::Dbf) << "dbf"
                             << "Saving recovered records in dbf file format.";
    }

    void theChosenWriterRunsOnAWorkerDuringARun()
    {
        QFETCH(int, format);
        QFETCH(QString, writer);
        QFETCH(QString, formatLine);
        ScriptedSave save;
        QVERIFY(save.opened);
        AnswerSaveDialog(save.folder, static_cast<SaveFormat>(format));
        QVERIFY(save.harness.Click(ids::ID_SAVE_DATA));
        QVERIFY(save.harness.WaitUntilIdle());
        QCOMPARE(QString::fromStdString(save.reader->writer), writer);
        // Named after the source table, written into the destination folder.
        QCOMPARE(save.reader->path, save.folder + "/orders.dbf");
        // The run flag is already 1 when the writer is called, so Stop can end it.
        QCOMPARE(save.reader->flagAtCall, 1);
        QVERIFY(save.reader->thread != QThread::currentThread());
        // The log names the format and the folder first, then the writer's counts, and always ends
        // with the done line.
        QCOMPARE(LinesAfterOpen(save.harness),
                 (QStringList {formatLine, QStringLiteral("Saving path is: ") + QString::fromStdString(save.folder),
                               "Records written: 25", "Values the output refused: 2", "Saving process done."}));
        QCOMPARE(Boxes().Texts(), QStringList {QStringLiteral("Saving process done")});
        QCOMPARE(theApp.GetRunningFlag(), 0);
        QVERIFY(!save.harness->StatusBar->ProgressBar.isVisible());
    }

    void aWriterThatGivesUpOrThrowsEndsTheRun_data()
    {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QString>("failure");
        QTest::newRow("gives up") << static_cast<int>(ScriptedReader::Behaviour::GiveUp)
                                  << "Saving process failed: the disk is full";
        QTest::newRow("throws") << static_cast<int>(ScriptedReader::Behaviour::Throw)
                                << "Saving process failed: Not enough space on disk.";
    }

    void aWriterThatGivesUpOrThrowsEndsTheRun()
    {
        QFETCH(int, behaviour);
        QFETCH(QString, failure);
        ScriptedSave save;
        QVERIFY(save.opened);
        save.reader->behaviour = static_cast<ScriptedReader::Behaviour>(behaviour);
        AnswerSaveDialog(save.folder, SaveFormat::Dbf);
        QVERIFY(save.harness.Click(ids::ID_SAVE_DATA));
        QVERIFY(save.harness.WaitUntilIdle());
        const QStringList lines = LinesAfterOpen(save.harness);
        // The failure line is only required to be present, while the last line is still "Saving
        // process done." even after a failure.
        QVERIFY2(lines.contains(failure), qPrintable(lines.join('|')));
        QCOMPARE(lines.last(), QStringLiteral("Saving process done."));
        // The box tells of the failure, not of a finished save.
        QCOMPARE(Boxes().Texts(), QStringList {failure});
        QCOMPARE(theApp.GetRunningFlag(), 0);
        // The application takes the next command.
        AnswerSaveDialog(save.folder, SaveFormat::Mdb);
        save.reader->behaviour = ScriptedReader::Behaviour::Succeed;
        QVERIFY(save.harness.Click(ids::ID_SAVE_DATA));
        QVERIFY(save.harness.WaitUntilIdle());
        QCOMPARE(save.reader->writer, std::string("mdb"));
    }

    void stopEndsASaveAndTheProgressFollowsTheWriter()
    {
        ScriptedSave save;
        QVERIFY(save.opened);
        save.reader->behaviour = ScriptedReader::Behaviour::RunUntilStopped;
        AnswerSaveDialog(save.folder, SaveFormat::Dbf);
        QVERIFY(save.harness.Click(ids::ID_SAVE_DATA));
        // The writer must have started on the worker before the progress bar is checked; each wait
        // gives up after 5 seconds.
        QVERIFY(QTest::qWaitFor([&] { return save.reader->started.load(); }, 5000));
        ProgressCtrl& bar = save.harness->StatusBar->ProgressBar;
        QVERIFY(bar.isVisible());
        QVERIFY(QTest::qWaitFor([&] { return bar.GetPos() > 0; }, 5000));
        // Open and Close wait for the save.
        QVERIFY(save.harness.Click(ids::ID_OPEN_TABLE));
        QCOMPARE(DialogCalls().TableDialogs, 1);
        // Stop asks for confirmation, so the Yes answer is queued before the click.
        Boxes().Answers = {shell::BoxAnswer::Yes};
        QVERIFY(save.harness.Click(ids::ID_STOP_RUN));
        QVERIFY(save.harness.WaitUntilIdle());
        // The stop is told with the records the output holds, in the log and the box.
        const QString stopped = QStringLiteral("Saving process stopped: 12 records saved");
        const QStringList lines = LinesAfterOpen(save.harness);
        QVERIFY2(lines.contains(stopped), qPrintable(lines.join('|')));
        QCOMPARE(lines.last(), QStringLiteral("Saving process done."));
        QCOMPARE(Boxes().Texts().last(), stopped);
        // A stopped save shows only the stop box, not the completion box.
        QVERIFY(!Boxes().Texts().contains(QStringLiteral("Saving process done")));
        QVERIFY(!bar.isVisible());
    }

    void saveIsRefusedWithoutATableOrDuringARun()
    {
        FrameHarness harness;
        QVERIFY(harness.Click(ids::ID_SAVE_DATA));
        QCOMPARE(Boxes().Texts(), QStringList {QStringLiteral("Please open a table to recover before saving.")});
        // WM_BEGIN_RUN answers 1 and raises the run flag, which makes the second Save click hit
        // the refusal for a running process.
        QCOMPARE(harness->Send(platform::WM_BEGIN_RUN, 0, 0), 1);
        QVERIFY(harness.Click(ids::ID_SAVE_DATA));
        QCOMPARE(Boxes().Texts().last(), QStringLiteral("Please stop the running process to continue the process."));
        QCOMPARE(DialogCalls().SaveDialogs, 0);
        // Lowers the flag again so that later tests start without a run.
        theApp.SetRunningFlag(0);
    }

    void dbaseTableSavedAsDbfReadsBackWithTheShownValues()
    {
        testsupport::TempDir dir;
        FrameHarness harness;
        const std::string output = OpenAndSaveAsDbf(harness, dir, OrdersTable(25), "orders.dbf");
        QVERIFY(!output.empty());
        const auto table = testsupport::ReadWithForeignReader("dbfread", output);
        if (!table)
            QSKIP("python3-dbfread is not installed");
        // dbfread reads every one of the 25 records back.
        QCOMPARE((*table)["records"].size(), size_t {25});
        for (int r = 0; r < 25; ++r) {
            const auto& record = (*table)["records"][static_cast<size_t>(r)];
            QCOMPARE(QString::fromStdString(record[0].get<std::string>()),
                     QString::fromStdString(harness.Cell(r, 0)).trimmed());
            // BORN, stored as 20240131, is read back by dbfread as an ISO date.
            QCOMPARE(record[2].get<std::string>(), std::string("2024-01-31"));
        }
        QVERIFY(harness.LogLines().contains(QStringLiteral("Records written: 25")));
        // Nothing is written beside the source table.
        QCOMPARE(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
    }

    void aSecondDbfSaveIntoOneFolderIsRefusedAndTheBoxSaysSo()
    {
        testsupport::TempDir dir;
        FrameHarness harness;
        const std::string output = OpenAndSaveAsDbf(harness, dir, OrdersTable(5), "orders.dbf");
        QVERIFY(!output.empty());
        QCOMPARE(Boxes().Texts(), QStringList {QStringLiteral("Saving process done")});
        // The time and size of the first output are kept to show that the refused second save
        // leaves that file untouched.
        const auto firstSave = std::filesystem::last_write_time(output);
        const auto firstSize = std::filesystem::file_size(output);

        AnswerSaveDialog((dir.path() / "out").string(), SaveFormat::Dbf);
        QVERIFY(harness.Click(ids::ID_SAVE_DATA));
        QVERIFY(harness.WaitUntilIdle());
        const QStringList boxes = Boxes().Texts();
        QCOMPARE(boxes.size(), 2);
        // Only the prefix is checked, because the rest of the text comes from the writer.
        QVERIFY2(boxes[1].startsWith(QStringLiteral("Saving process failed: ")), qPrintable(boxes[1]));
        QVERIFY(harness.LogLines().contains(boxes[1]));
        // The first output is left as it was.
        QCOMPARE(std::filesystem::last_write_time(output), firstSave);
        QCOMPARE(std::filesystem::file_size(output), firstSize);
        QCOMPARE(theApp.GetRunningFlag(), 0);
    }

    void aTableWithNothingToWriteFailsEitherSaveAndLeavesNoFile_data()
    {
        QTest::addColumn<SaveFormat>("format");
        QTest::newRow("DBF") << SaveFormat::Dbf;
        QTest::newRow("MDB") << SaveFormat::Mdb;
    }

    void aTableWithNothingToWriteFailsEitherSaveAndLeavesNoFile()
    {
        QFETCH(SaveFormat, format);
        // A Visual FoxPro table whose only field is its null flags, which no output takes.
        DbfFixture flagsOnly;
        // Version 0x30 marks a Visual FoxPro table. Its three records hold just a null-flags byte,
        // which no output format takes.
        flagsOnly.version = 0x30;
        flagsOnly.fields = {{"_NullFlags", '0', 1, 0, 0x05}};
        flagsOnly.records = {{std::string(1, '\0')}, {"\x01"}, {std::string(1, '\0')}};
        testsupport::TempDir dir;
        FrameHarness harness;
        const std::string folder = OpenAndSave(harness, dir, flagsOnly, "flags.dbf", format);
        QVERIFY(!folder.empty());
        // The list still shows all three rows, even though the save has no column to write.
        QCOMPARE(harness.Rows(), 3);
        const QString failed = QStringLiteral("Saving process failed: Syntax error in CREATE TABLE statement: no columns");
        QCOMPARE(Boxes().Texts(), QStringList {failed});
        QVERIFY2(LinesAfterOpen(harness).contains(failed), qPrintable(LinesAfterOpen(harness).join('|')));
        // Neither format leaves a partial file behind when the table creation fails.
        QVERIFY(std::filesystem::is_empty(folder));
    }

    void foxProTableSavedAsDbfIsAVisualFoxProTable()
    {
        testsupport::TempDir dir;
        DbfFixture fox = OrdersTable(5);
        // The same records saved as version 0x30 come back with that version, not the dBASE one.
        fox.version = 0x30;
        FrameHarness harness;
        const std::string output = OpenAndSaveAsDbf(harness, dir, fox, "fox.dbf");
        QVERIFY(!output.empty());
        const auto table = testsupport::ReadWithForeignReader("dbfread", output);
        if (!table)
            QSKIP("python3-dbfread is not installed");
        QCOMPARE((*table)["version"].get<int>(), 0x30);
        QCOMPARE((*table)["records"].size(), size_t {5});
        QCOMPARE((*table)["records"][3][0].get<std::string>(), std::string("name3"));
    }

    void anAccessSaveWhoseCopyFailsSaysTheDatabaseWasSavedAndTheCopyNot()
    {
        testsupport::TempDir dir;
        std::filesystem::create_directory(dir.path() / "out");
        // A one-byte file already holding the copy's name makes the dBASE copy fail; its content
        // is checked afterwards to show it was not overwritten.
        const std::string inTheWay = dir.file("out/EXorders.dbf");
        testsupport::WriteFile(inTheWay, {'k'});
        FrameHarness harness;
        QVERIFY(!OpenAndSave(harness, dir, OrdersTable(3), "orders.dbf", SaveFormat::Mdb).empty());
        // The message names the database in upper case and the copy with an EX prefix, and it ends
        // with the system's error for the existing file.
        const QString copyFailed = QStringLiteral("The database ORDERS.MDB was saved, but its dBASE copy EXorders.dbf "
                                                  "was not: cannot create %1: File exists")
                                       .arg(QString::fromStdString(inTheWay));
        QCOMPARE(Boxes().Texts(), QStringList {copyFailed});
        const QStringList lines = LinesAfterOpen(harness);
        QVERIFY2(lines.contains(copyFailed), qPrintable(lines.join('|')));
        QCOMPARE(lines.last(), QStringLiteral("Saving process done."));
        // The database itself is still written, even though its copy failed.
        QVERIFY(std::filesystem::is_regular_file(dir.file("out/ORDERS.MDB")));
        QCOMPARE(testsupport::ReadFile(inTheWay), std::vector<uint8_t> {'k'});
    }

    void tableSavedAsMdbReadsBackInMdbtoolsWithItsDbaseCopyInTheOutputFolder()
    {
        if (!jettest::MdbToolsInstalled())
            QSKIP("mdbtools is not installed");
        testsupport::TempDir dir;
        FrameHarness harness;
        const std::string folder = OpenAndSave(harness, dir, OrdersTable(25), "orders.dbf", SaveFormat::Mdb);
        QVERIFY(!folder.empty());
        const std::string database = folder + "/ORDERS.MDB";
        QCOMPARE(jettest::MdbTables(database), std::vector<std::string> {"orders"});
        const auto rows = jettest::MdbExport(database, "orders");
        QCOMPARE(rows.size(), size_t {26});  // the header row, then the records
        for (int r = 0; r < 25; ++r) {
            const auto& row = rows[static_cast<size_t>(r) + 1];
            QCOMPARE(row[0], harness.Cell(r, 0));
            // mdb-export gives the date field as a date and time at midnight.
            QCOMPARE(row[2], std::string("2024-01-31 00:00:00"));
        }
        // The copy is there whether or not a reader is installed to check its records.
        QVERIFY(std::filesystem::is_regular_file(folder + "/EXorders.dbf"));
        // The copy's records are counted only when dbfread is installed.
        const auto copy = testsupport::ReadWithForeignReader("dbfread", folder + "/EXorders.dbf");
        if (copy)
            QCOMPARE((*copy)["records"].size(), size_t {25});
        // Nothing is written beside the source table.
        QCOMPARE(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
    }
};

// The test is registered with the shell's test registry under the name "save".
REGISTER_SHELL_TEST(SaveTest, "save");

#include "SaveTest.moc"
