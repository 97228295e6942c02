// Left and Right on whole tables: every row whose reading changed is read again, so that
// the record list shows what the reader, and so the writers, read after every command,
// also when Stop ends a re-read early.
#include "ShellHarness.h"
#include "ShellTestRegistry.h"
#include "ShiftTables.h"

#include "app/CRibbonStatusBarCls.h"
#include "app/RecordListCtrl.h"
#include "app/ResourceIds.h"
#include "platform/SharedAppState.h"
#include "support/MdbReader.h"
#include "support/MdbTools.h"
#include "support/TempDir.h"

#include <QTest>

#include <filesystem>
#include <fstream>

namespace {

// A counting table with three bytes inserted before record 5: from there on every record
// lies three bytes later than the header says. Returns the path.
std::string WriteTableWithInsertedBytes(const testsupport::DbfFixture& table, const std::string& path)
{
    std::vector<uint8_t> bytes = table.Build();
    const auto at = bytes.begin() + table.HeaderLength() + 5 * table.RecordLength();
    bytes.insert(at, {'A', 'B', 'C'});
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    return path;
}

const QString kRefusal = QStringLiteral("Please stop the running process to continue the process.");

}  // namespace

class ShiftRereadTest : public QObject {
    Q_OBJECT

private slots:
    void theListAndTheSavedDatabaseShowWhatTheReaderReadsAfterEveryShift()
    {
        testsupport::TempDir dir;
        const testsupport::DbfFixture table = CountingTable(67);
        const std::string path = WriteTableWithInsertedBytes(table, dir.file("shifted.dbf"));
        FrameHarness harness;
        QVERIFY(harness.OpenTable(path));
        QCOMPARE(harness.Rows(), 67);

        struct Step {
            const char* name;
            int row;  // the row selected first; -1 keeps the selection
            int command;
        };
        const Step steps[] = {{"row 5, Right", 5, ids::ID_SHIFT_RIGHT},
                              {"second Right", -1, ids::ID_SHIFT_RIGHT},
                              {"third Right", -1, ids::ID_SHIFT_RIGHT},
                              {"row 55, Right", 55, ids::ID_SHIFT_RIGHT},
                              {"then Left", -1, ids::ID_SHIFT_LEFT}};
        for (const Step& step : steps) {
            if (step.row >= 0)
                harness.ClickRow(step.row);
            QVERIFY2(Shift(harness, step.command), step.name);
            QVERIFY2(ListTexts(harness) == ReaderTexts(harness), step.name);
        }
        // The window moved to row 55: the records from there on are aligned again, those
        // from 5 to 54 read as they lie in the file, three bytes off.
        const Texts list = ListTexts(harness);
        QCOMPARE(list.size(), size_t {67});
        for (size_t r = 0; r < list.size(); ++r)
            QVERIFY2((list[r] == table.records[r]) == (r < 5 || r >= 55), qPrintable(QString::number(r)));

        if (!jettest::MdbToolsInstalled())
            QSKIP("mdbtools is not installed");
        std::filesystem::create_directory(dir.path() / "out");
        AnswerSaveDialog((dir.path() / "out").string(), SaveFormat::Mdb);
        QVERIFY(harness.Click(ids::ID_SAVE_DATA));
        QVERIFY(harness.WaitUntilIdle());
        const std::string database = (dir.path() / "out" / "SHIFTED.MDB").string();
        for (const auto& [reader, rows] : jettest::RowsFromEveryReader(database, "shifted")) {
            QVERIFY2(rows.size() == list.size() + 1, reader.c_str());  // the header row, then the records
            for (size_t r = 0; r < list.size(); ++r)
                QVERIFY2(rows[r + 1] == list[r], qPrintable(QStringLiteral("%1, row %2").arg(reader.c_str()).arg(r)));
        }
    }

    void aStoppedRereadPutsTheShiftBeforeItBack()
    {
        // Enough records for the re-read to hand them over in several batches; Stop comes
        // with the first.
        testsupport::TempDir dir;
        const std::string path = CountingTable(5000).WriteTo(dir.file("counting.dbf"));
        FrameHarness harness;
        QVERIFY(harness.OpenTable(path));
        harness.ClickRow(10);
        QVERIFY(Shift(harness, ids::ID_SHIFT_RIGHT));
        const Texts before = ListTexts(harness);
        const QStringList logBefore = harness.LogLines();

        int batches = 0;
        bool stopEnabledWhileUndoing = false;
        QObject context;
        QObject::connect(&harness->RecordList->Model(), &QAbstractItemModel::dataChanged, &context, [&] {
            if (++batches > 1) {
                stopEnabledWhileUndoing = stopEnabledWhileUndoing || harness->IsCommandEnabled(ids::ID_STOP_RUN);
                return;
            }
            // While the rows are read again nothing else may use the reader.
            for (int command : {ids::ID_SAVE_DATA, ids::ID_OPEN_TABLE, ids::ID_SHIFT_RIGHT})
                harness->OnCommand(command);
            Boxes().Answers.push_back(shell::BoxAnswer::Yes);
            harness->OnCommand(ids::ID_STOP_RUN);
        });
        harness.ClickRow(3000);
        QVERIFY(Shift(harness, ids::ID_SHIFT_LEFT));
        QObject::disconnect(&harness->RecordList->Model(), nullptr, &context, nullptr);

        QCOMPARE(Boxes().Texts(), (QStringList {kRefusal, kRefusal, kRefusal,
                                                QStringLiteral("Are you sure to stop the running process?")}));
        QVERIFY(batches > 1);
        QVERIFY(!stopEnabledWhileUndoing);
        QCOMPARE(harness->ShiftCounter, 1);
        QCOMPARE(harness->TableReader()->ShiftFromRecord.load(), 10);
        QCOMPARE(harness->TableReader()->ShiftBytes.load(), 1);
        QCOMPARE(ListTexts(harness), before);
        QCOMPARE(ListTexts(harness), ReaderTexts(harness));
        QCOMPARE(harness.LogLines(),
                 logBefore + QStringList {QStringLiteral("Shift stopped: the records read as before the shift.")});
        QCOMPARE(theApp.GetRunningFlag(), 0);
        QVERIFY(!harness->StatusBar->ProgressBar.isVisible());

        // The next shift starts from the shift that was put back.
        QVERIFY(Shift(harness, ids::ID_SHIFT_LEFT));
        QCOMPARE(harness->ShiftCounter, 0);
        QCOMPARE(ListTexts(harness), ReaderTexts(harness));
    }
};

REGISTER_SHELL_TEST(ShiftRereadTest, "shiftreread");

#include "ShiftRereadTest.moc"
