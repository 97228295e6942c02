// The record list's text store: appended rows, rows rewritten in place, and cells or rows
// that do not exist.
#include "ShellTestRegistry.h"

#include "app/RecordTextStore.h"

#include <QTest>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Three rows: two cells, none, and three (one of them empty).
RecordTextStore ThreeRows()
{
    RecordTextStore store;
    store.Append({"alpha", "beta"});
    store.Append({});
    store.Append({"x", "", "zeta"});
    return store;
}

std::string CellText(const RecordTextStore& store, int row, int cell)
{
    return std::string(store.Cell(row, cell));
}

}  // namespace

class RecordStoreTest : public QObject {
    Q_OBJECT

private slots:
    void cells_data()
    {
        QTest::addColumn<int>("rewriteRow");  // -1: nothing rewritten
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("expected");
        const std::vector<std::tuple<const char*, int, int, int, const char*>> cases = {
            {"first cell", -1, 0, 0, "alpha"},
            {"last cell of a row", -1, 0, 1, "beta"},
            {"cell past the row's end", -1, 0, 2, ""},
            {"row without cells", -1, 1, 0, ""},
            {"empty cell between others", -1, 2, 1, ""},
            {"cell after an empty one", -1, 2, 2, "zeta"},
            {"negative cell", -1, 0, -1, ""},
            {"negative row", -1, -1, 0, ""},
            {"row past the end", -1, 3, 0, ""},
            {"rewritten cell", 0, 0, 1, "NEW"},
            {"untouched cell of a rewritten row", 0, 0, 0, "alpha"},
            {"rewritten row's cell past its end", 0, 0, 2, ""},
            {"rewritten row's negative cell", 0, 0, -1, ""},
            {"rewrite leaves the next row alone", 0, 1, 0, ""},
            {"rewrite leaves the last row alone", 0, 2, 2, "zeta"},
        };
        for (const auto& [name, rewriteRow, row, cell, expected] : cases)
            QTest::newRow(name) << rewriteRow << row << cell << QString::fromUtf8(expected);
    }
    void cells()
    {
        QFETCH(int, rewriteRow);
        QFETCH(int, row);
        QFETCH(int, cell);
        QFETCH(QString, expected);
        RecordTextStore store = ThreeRows();
        if (rewriteRow >= 0)
            QVERIFY(store.SetCell(rewriteRow, 1, "NEW"));
        QCOMPARE(QString::fromStdString(CellText(store, row, cell)), expected);
    }

    void cellCounts()
    {
        RecordTextStore store = ThreeRows();
        QCOMPARE(store.RowCount(), 3);
        QCOMPARE(store.CellCount(0), 2);
        QCOMPARE(store.CellCount(1), 0);
        QCOMPARE(store.CellCount(2), 3);
        QCOMPARE(store.CellCount(-1), 0);
        QCOMPARE(store.CellCount(3), 0);
    }

    void rewritingPastTheLastCellGrowsTheRow()
    {
        RecordTextStore store = ThreeRows();
        QVERIFY(store.SetCell(1, 2, "late"));
        QCOMPARE(store.CellCount(1), 3);
        QCOMPARE(CellText(store, 1, 0), std::string());
        QCOMPARE(CellText(store, 1, 2), std::string("late"));
        QVERIFY(store.SetCell(1, 2, "later"));
        QCOMPARE(CellText(store, 1, 2), std::string("later"));
        QCOMPARE(store.CellCount(1), 3);
    }

    void rewritingARowThatDoesNotExistIsRefused()
    {
        RecordTextStore store = ThreeRows();
        QVERIFY(!store.SetCell(3, 0, "none"));
        QVERIFY(!store.SetCell(-1, 0, "none"));
        QVERIFY(!store.SetCell(0, -1, "none"));
        QCOMPARE(store.RowCount(), 3);
        QCOMPARE(CellText(store, 0, 0), std::string("alpha"));
    }

    void clearRemovesStoredAndRewrittenRows()
    {
        RecordTextStore store = ThreeRows();
        QVERIFY(store.SetCell(0, 0, "NEW"));
        store.Clear();
        QCOMPARE(store.RowCount(), 0);
        QCOMPARE(CellText(store, 0, 0), std::string());
        store.Append({"again"});
        QCOMPARE(CellText(store, 0, 0), std::string("again"));
        QCOMPARE(store.CellCount(0), 1);
    }

    void rowsSpanSeveralBlocks()
    {
        // A row too large for what is left of the current block starts a new one; the rows
        // before it keep their texts.
        RecordTextStore store;
        const std::string big(RecordTextStore::kBlockSize - 3, 'b');
        store.Append({"head"});
        store.Append({big, "tail"});
        store.Append({"next"});
        QCOMPARE(CellText(store, 0, 0), std::string("head"));
        QCOMPARE(store.Cell(1, 0).size(), big.size());
        QCOMPARE(CellText(store, 1, 1), std::string("tail"));
        QCOMPARE(CellText(store, 2, 0), std::string("next"));
    }
};

REGISTER_SHELL_TEST(RecordStoreTest, "recordstore");
#include "RecordStoreTest.moc"
