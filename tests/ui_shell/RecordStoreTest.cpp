// The record list's text store: appended rows, rows replaced in place, the blocks a full
// rewrite gives back, and cells or rows that do not exist.
#include "ShellTestRegistry.h"

#include "app/RecordTextStore.h"

#include <QStringList>
#include <QTest>

#include <string>
#include <string_view>
#include <utility>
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

// Every row of the store, each cell's text joined by '|', rows by '/'.
QString Contents(const RecordTextStore& store)
{
    QStringList rows;
    for (int r = 0; r < store.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < store.CellCount(r); ++c)
            cells << QString::fromStdString(CellText(store, r, c));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('/'));
}

using Replacement = std::pair<int, std::vector<std::string_view>>;

}  // namespace

class RecordStoreTest : public QObject {
    Q_OBJECT

private slots:
    void cells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("expected");
        const std::vector<std::tuple<const char*, int, int, const char*>> cases = {
            {"first cell", 0, 0, "alpha"},
            {"last cell of a row", 0, 1, "beta"},
            {"cell past the row's end", 0, 2, ""},
            {"row without cells", 1, 0, ""},
            {"empty cell between others", 2, 1, ""},
            {"cell after an empty one", 2, 2, "zeta"},
            {"negative cell", 0, -1, ""},
            {"negative row", -1, 0, ""},
            {"row past the end", 3, 0, ""},
        };
        for (const auto& [name, row, cell, expected] : cases)
            QTest::newRow(name) << row << cell << QString::fromUtf8(expected);
    }
    void cells()
    {
        QFETCH(int, row);
        QFETCH(int, cell);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(CellText(ThreeRows(), row, cell)), expected);
    }

    void replacedRows_data()
    {
        QTest::addColumn<std::vector<Replacement>>("replacements");
        QTest::addColumn<QString>("expected");
        const std::vector<std::tuple<const char*, std::vector<Replacement>, const char*>> cases = {
            {"shorter texts take the old place", {{0, {"al", "b"}}}, "al|b//x||zeta"},
            {"longer texts go after the last row", {{0, {"alphabet", "betamax"}}}, "alphabet|betamax//x||zeta"},
            {"empty texts", {{2, {"", "", ""}}}, "alpha|beta//||"},
            {"more cells than appended", {{1, {"late", "later"}}}, "alpha|beta/late|later/x||zeta"},
            {"fewer cells than appended", {{2, {"only"}}}, "alpha|beta//only"},
            {"back to the appended count", {{2, {"only"}}, {2, {"p", "q", "r"}}}, "alpha|beta//p|q|r"},
            {"replaced twice, longer then shorter", {{0, {"alphabet", "b"}}, {0, {"a", "b"}}}, "a|b//x||zeta"},
            {"every row", {{0, {"1", "2"}}, {1, {}}, {2, {"3", "4", "5"}}}, "1|2//3|4|5"},
        };
        for (const auto& [name, replacements, expected] : cases)
            QTest::newRow(name) << replacements << QString::fromUtf8(expected);
    }
    void replacedRows()
    {
        QFETCH(std::vector<Replacement>, replacements);
        QFETCH(QString, expected);
        RecordTextStore store = ThreeRows();
        for (const auto& [row, cells] : replacements)
            QVERIFY(store.ReplaceRow(row, cells));
        QCOMPARE(Contents(store), expected);
        // Rows appended after the replacements keep their own texts.
        store.Append({"next", "row"});
        QCOMPARE(Contents(store), expected + QStringLiteral("/next|row"));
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

    void replacingARowThatDoesNotExistIsRefused()
    {
        RecordTextStore store = ThreeRows();
        QVERIFY(!store.ReplaceRow(3, {"none"}));
        QVERIFY(!store.ReplaceRow(-1, {"none"}));
        QCOMPARE(Contents(store), QStringLiteral("alpha|beta//x||zeta"));
    }

    void rewritingEveryRowGivesTheOldBlocksBack()
    {
        // Three blocks of rows, each row then replaced by a longer one: the old blocks go
        // back as their last row leaves them, so the store ends at most one block larger
        // (it would hold six blocks if they stayed).
        RecordTextStore store;
        const std::string old(1000, 'o');
        const std::string longer(1001, 'n');
        constexpr int kRows = 3000;
        for (int r = 0; r < kRows; ++r)
            store.Append({old, std::to_string(r)});
        const size_t held = store.HeldTextBytes();
        for (int r = 0; r < kRows; ++r)
            QVERIFY(store.ReplaceRow(r, {longer, std::to_string(r)}));
        QVERIFY2(store.HeldTextBytes() < held + 2 * RecordTextStore::kBlockSize,
                 qPrintable(QStringLiteral("%1 bytes held, %2 before").arg(store.HeldTextBytes()).arg(held)));
        for (int r : {0, 1047, kRows - 1}) {
            QCOMPARE(CellText(store, r, 0), longer);
            QCOMPARE(CellText(store, r, 1), std::to_string(r));
        }
    }

    void clearRemovesStoredAndReplacedRows()
    {
        RecordTextStore store = ThreeRows();
        QVERIFY(store.ReplaceRow(0, {"NEW"}));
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
