// Left and Right: the shift window set from the selected row and the rows read again in
// place, checked against a separate reader with the same window.
#include "ShellHarness.h"
#include "ShellTestRegistry.h"
#include "ShiftTables.h"
#include "TableCopies.h"

#include "app/CRibbonStatusBarCls.h"
#include "app/RecordListCtrl.h"
#include "app/ResourceIds.h"
#include "platform/SharedAppState.h"
#include "platform/WindowMessages.h"
#include "support/DbfFixture.h"
#include "support/TempDir.h"

#include <QTest>

using testsupport::DbfFixture;

namespace {

// The counting table's two columns, CODE and NUM, as the separate reader needs them.
constexpr int kFields = 2;

// The rows [from, to) of expected must equal those of actual.
bool SameRows(const Texts& actual, const Texts& expected, int from, int to)
{
    // Indices are not checked; callers keep to rows that exist in both tables.
    for (int r = from; r < to; ++r)
        if (actual[static_cast<size_t>(r)] != expected[static_cast<size_t>(r)])
            return false;
    return true;
}

// A counting table of its own, opened in a frame, with the texts the preview showed.
struct OpenedTable {
    // Members are built in declaration order, so dir exists when path is set and the table file
    // exists before harness is built; the body opens it and keeps the preview texts. Tests check
    // opened before using the table.
    explicit OpenedTable(int records) : path(CountingTable(records).WriteTo(dir.file("counting.dbf")))
    {
        opened = harness.OpenTable(path);
        before = ListTexts(harness);
    }
    testsupport::TempDir dir;
    std::string path;
    FrameHarness harness;
    bool opened = false;
    Texts before;
};

}  // namespace

class ShiftTest : public QObject {
    Q_OBJECT

private slots:
    // After two Rights from row 10 the reader's window starts at record 10 with two bytes, rows 0
    // to 9 keep their preview texts, and row 10 onward matches a separate reader with the same
    // window.
    void rightTwiceRereadsEveryRowFromTheSelectedOne()
    {
        OpenedTable table(100);
        QVERIFY(table.opened);
        // std::tie gives references, so these names refer to the table's own members, not copies.
        auto [harness, path, before] = std::tie(table.harness, table.path, table.before);
        const QStringList logBefore = harness.LogLines();
        harness.ClickRow(10);
        QVERIFY(Shift(harness, ids::ID_SHIFT_RIGHT));
        QVERIFY(Shift(harness, ids::ID_SHIFT_RIGHT));
        QCOMPARE(harness->ShiftCounter, 2);
        QCOMPARE(harness->TableReader()->ShiftFromRecord.load(), 10);
        QCOMPARE(harness->TableReader()->ShiftBytes.load(), 2);

        const Texts after = ListTexts(harness);
        // The separate reader gets the same window: 100 records of 2 fields, from record 10, two
        // bytes.
        QCOMPARE(after, ReadWithSeparateReader(path, 100, kFields, 10, 2));
        QVERIFY(after[10] != before[10]);
        QVERIFY(SameRows(after, before, 0, 10));
        QCOMPARE(harness.Rows(), 100);
        QCOMPARE(theApp.GetRunningFlag(), 0);
        QVERIFY(!harness->StatusBar->ProgressBar.isVisible());
        QVERIFY(Boxes().Shown.empty());
        // A shift that goes to its end writes no log line.
        QCOMPARE(harness.LogLines(), logBefore);
    }

    // A Left from row 3 gives a counter of -1 and a one-byte window the other way; a Right then
    // brings the counter to 0 and the list back to the preview.
    void leftThenRightReadsAsAtTheStart()
    {
        OpenedTable table(30);
        QVERIFY(table.opened);
        auto [harness, path, before] = std::tie(table.harness, table.path, table.before);
        harness.ClickRow(3);
        QVERIFY(Shift(harness, ids::ID_SHIFT_LEFT));
        QCOMPARE(harness->ShiftCounter, -1);
        QCOMPARE(ListTexts(harness), ReadWithSeparateReader(path, 30, kFields, 3, -1));
        QVERIFY(Shift(harness, ids::ID_SHIFT_RIGHT));
        QCOMPARE(harness->ShiftCounter, 0);
        QCOMPARE(ListTexts(harness), before);
    }

    // The second Right from row 30 moves the window's start to 30 while the bytes add up to 2;
    // records 10 to 29 read unshifted again.
    void aLaterShiftMovesTheWindow()
    {
        OpenedTable table(120);
        QVERIFY(table.opened);
        auto [harness, path, before] = std::tie(table.harness, table.path, table.before);
        harness.ClickRow(10);
        QVERIFY(Shift(harness, ids::ID_SHIFT_RIGHT));
        harness.ClickRow(30);
        QVERIFY(Shift(harness, ids::ID_SHIFT_RIGHT));
        const Texts after = ListTexts(harness);
        QCOMPARE(after, ReadWithSeparateReader(path, 120, kFields, 30, 2));
        // Rows 10 to 29 show again what the preview showed: the reader now reads those
        // records without displacement.
        QVERIFY(SameRows(after, before, 0, 30));
    }

    // With 20 records and a window from 5, rows 5 to 19 match the shifted reader and the list
    // keeps 20 rows, so the re-read ends at the record count.
    void theRecordCountEndsTheReread()
    {
        OpenedTable table(20);
        QVERIFY(table.opened);
        auto [harness, path, before] = std::tie(table.harness, table.path, table.before);
        harness.ClickRow(5);
        QVERIFY(Shift(harness, ids::ID_SHIFT_RIGHT));
        const Texts after = ListTexts(harness);
        QVERIFY(SameRows(after, ReadWithSeparateReader(path, 20, kFields, 5, 1), 5, 20));
        QVERIFY(SameRows(after, before, 0, 5));
        QCOMPARE(harness.Rows(), 20);
    }

    void withoutASelectedRowTheWholeTableShifts()
    {
        OpenedTable table(10);
        QVERIFY(table.opened);
        auto [harness, path, before] = std::tie(table.harness, table.path, table.before);
        // A selection mark of -1 means no row is chosen, and the window then starts at record 0.
        QCOMPARE(harness->RecordList->GetSelectionMark(), -1);
        QVERIFY(Shift(harness, ids::ID_SHIFT_RIGHT));
        QCOMPARE(harness->TableReader()->ShiftFromRecord.load(), 0);
        QCOMPARE(ListTexts(harness), ReadWithSeparateReader(path, 10, kFields, 0, 1));
    }

    void emptyListIsRefused_data()
    {
        // One data row per direction, with the text its refusal box must carry.
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("left") << ids::ID_SHIFT_LEFT
                              << "No records available to shift left. Please select another file to continue the "
                                 "recovery process.";
        QTest::newRow("right") << ids::ID_SHIFT_RIGHT
                               << "No records available to shift right. Please select another file to continue the "
                                  "recovery process.";
    }

    // A fresh frame with no table: the click must show only this Information box and leave the
    // counter and run flag at 0.
    void emptyListIsRefused()
    {
        QFETCH(int, command);
        QFETCH(QString, message);
        FrameHarness harness;
        QVERIFY(harness.Click(command));
        QCOMPARE(Boxes().Texts(), QStringList {message});
        QCOMPARE(Boxes().Shown[0].Icon, shell::BoxIcon::Information);
        QCOMPARE(harness->ShiftCounter, 0);
        QCOMPARE(theApp.GetRunningFlag(), 0);
    }

    // Opening a second table resets both the counter and the reader's byte shift, so shifts from
    // the first table do not add up on the second.
    void eachOpenedTableStartsWithoutAShift()
    {
        testsupport::TempDir dir;
        const std::string first = CountingTable(10).WriteTo(dir.file("first.dbf"));
        const std::string second = CountingTable(10).WriteTo(dir.file("second.dbf"));
        FrameHarness harness;
        QVERIFY(harness.OpenTable(first));
        QVERIFY(Shift(harness, ids::ID_SHIFT_RIGHT));
        QVERIFY(Shift(harness, ids::ID_SHIFT_RIGHT));
        QCOMPARE(harness->ShiftCounter, 2);
        QVERIFY(harness.OpenTable(second));
        QCOMPARE(harness->ShiftCounter, 0);
        QCOMPARE(harness->TableReader()->ShiftBytes.load(), 0);
        // The first Right on the new table moves its records by one byte, not three.
        QVERIFY(Shift(harness, ids::ID_SHIFT_RIGHT));
        QCOMPARE(harness->ShiftCounter, 1);
        QCOMPARE(harness->TableReader()->ShiftBytes.load(), 1);
        QCOMPARE(ListTexts(harness), ReadWithSeparateReader(second, 10, kFields, 0, 1));
    }

    // A general (G) and a memo (M) field: the preview shows "MEMO" in the memo column, while a
    // re-read after Left then Right shows "OLE" for G and an empty memo, as ReaderTexts does; CODE
    // stays "b" padded to width 4.
    void rereadShowsOleButNoMemo()
    {
        testsupport::TempDir dir;
        DbfFixture table;
        table.version = 0x83;
        table.fields = {{"CODE", 'C', 4}, {"PICTURE", 'G', 10}, {"NOTE", 'M', 10}};
        table.records = {{"a", "", ""}, {"b", "", ""}};
        const std::string path = table.WriteTo(dir.file("memo.dbf"));
        FrameHarness harness;
        QVERIFY(harness.OpenTable(path));
        QCOMPARE(harness.Cell(1, 2), std::string("MEMO"));
        harness.ClickRow(0);
        QVERIFY(Shift(harness, ids::ID_SHIFT_LEFT));
        QVERIFY(Shift(harness, ids::ID_SHIFT_RIGHT));
        QCOMPARE(harness.Cell(1, 1), std::string("OLE"));
        QCOMPARE(harness.Cell(1, 2), std::string());
        QCOMPARE(harness.Cell(1, 0), std::string("b   "));
    }

    void shiftIsRefusedWhileARunIsActive()
    {
        OpenedTable table(10);
        QVERIFY(table.opened);
        auto [harness, path, before] = std::tie(table.harness, table.path, table.before);
        // The message marks a run active without starting any worker, returning 1 and setting the
        // flag; the Right is then refused with a box and the list keeps its texts.
        QCOMPARE(harness->Send(platform::WM_BEGIN_RUN, 0, 0), 1);
        QVERIFY(harness.Click(ids::ID_SHIFT_RIGHT));
        QCOMPARE(Boxes().Texts(), QStringList {QStringLiteral("Please stop the running process to continue the process.")});
        QCOMPARE(harness->ShiftCounter, 0);
        QCOMPARE(theApp.GetRunningFlag(), 1);
        QCOMPARE(ListTexts(harness), before);
        // Cleared here because no worker exists to end the run.
        theApp.SetRunningFlag(0);
    }
};

// Registered under "shift", the name that runs this class alone.
REGISTER_SHELL_TEST(ShiftTest, "shift");

#include "ShiftTest.moc"
