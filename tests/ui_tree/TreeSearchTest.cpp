// Text search in depth-first order: forwards, backwards, whole words, case, wrap-around.
#include "RecordingParent.h"
#include "TreeTestRegistry.h"

#include <QTest>

using namespace treeview;

namespace {

// Depth-first: Orders table, FILE_INFORMATION, Number Of Records 12, VERSION- FoxPro,
// COLUMNS, ORDER_ID, order date, padpad, padded pad, Notes pad, pad notes.
struct SearchTree {
    // Each SearchTree builds its own window, so rows of the data-driven test never share items or
    // selection.
    TreeWindow w;
    // Item texts are unique, so each text maps to exactly one handle; items.at throws if a parent
    // name is used before that parent is added, so parents must be added first.
    std::map<QString, HTREEITEM> items;
    SearchTree()
    {
        auto add = [this](const QString& text, const QString& parent) {
            // An empty parent name makes a top-level item; any other name is resolved through
            // items to the handle inserted earlier.
            items[text] = w.Insert(text, parent.isEmpty() ? TVI_ROOT : items.at(parent));
        };
        add("Orders table", "");
        add("FILE_INFORMATION", "Orders table");
        add("Number Of Records   12", "FILE_INFORMATION");
        add("VERSION-  FoxPro", "FILE_INFORMATION");
        add("COLUMNS", "Orders table");
        add("ORDER_ID", "COLUMNS");
        add("order date", "COLUMNS");
        add("padpad", "COLUMNS");
        add("padded pad", "COLUMNS");
        add("Notes pad", "");
        add("pad notes", "Notes pad");
    }
    // An empty text gives nullptr, so a data row whose start column is "" calls FindItemByText
    // with no start item.
    HTREEITEM operator[](const QString& text) const { return text.isEmpty() ? nullptr : items.at(text); }
    // A null handle gives a null QString, which compares equal to the "" in the found column; a
    // failed search therefore matches an empty expectation.
    QString Name(HTREEITEM item) const { return item == nullptr ? QString() : w.tree->GetItemText(item); }
};

// Refuses every item whose text starts with an upper-case letter.
class LowerCaseOnlyTree : public CXHtmlTree {
public:
    using CXHtmlTree::CXHtmlTree;
    // Returning FALSE makes FindItemByText pass over the item as if its text did not match, so
    // "Order one" can never be found.
    BOOL AcceptFoundItem(HTREEITEM item) override { return !GetItemText(item).at(0).isUpper(); }
};

}  // namespace

class TreeSearchTest : public QObject {
    Q_OBJECT
private slots:
    void depthFirstNavigation();
    void findItemByText_data();
    void findItemByText();
    void searchStartsAfterTheSelectionWithoutStartItem();
    void refusedItemsAreSkipped();
};

void TreeSearchTest::depthFirstNavigation()
{
    SearchTree t;
    QStringList forward;
    for (HTREEITEM at = t.w.tree->GetRootItem(); at != nullptr; at = t.w.tree->GetNextItemInOrder(at))
        forward << t.Name(at);
    // There are 11 items: 4 under FILE_INFORMATION's branch, 5 under COLUMNS' branch, plus "Notes
    // pad" and "pad notes".
    QCOMPARE(forward.size(), 11);
    QCOMPARE(forward.front(), QString("Orders table"));
    // Orders table (0), FILE_INFORMATION (1), Number Of Records (2), VERSION (3), COLUMNS (4);
    // each child comes before the parent's next sibling.
    QCOMPARE(forward[4], QString("COLUMNS"));
    QStringList backward;
    for (HTREEITEM at = t.w.tree->GetLastItemInOrder(); at != nullptr; at = t.w.tree->GetPrevItemInOrder(at))
        backward.prepend(t.Name(at));
    // Walking back from the last item and prepending must rebuild exactly the forward list, so the
    // two walks are mirror images.
    QCOMPARE(backward, forward);
    // With an item argument, GetLastItemInOrder gives that subtree's last descendant: COLUMNS is
    // the last child of Orders table and "padded pad" is COLUMNS' last child.
    QCOMPARE(t.Name(t.w.tree->GetLastItemInOrder(t["Orders table"])), QString("padded pad"));
    QVERIFY(t.w.tree->GetNextItemInOrder(nullptr) == nullptr);
    QVERIFY(t.w.tree->GetPrevItemInOrder(t["Orders table"]) == nullptr);
}

void TreeSearchTest::findItemByText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("found");
    QTest::newRow("no start: from the root") << "order" << false << true << false << false << "" << "Orders table";
    // The start item itself is excluded, so the walk goes FILE_INFORMATION, Number Of Records,
    // VERSION, COLUMNS, then ORDER_ID, the first case-blind hit.
    QTest::newRow("next after start") << "order" << false << true << false << false << "Orders table" << "ORDER_ID";
    // With matchCase, "Orders" and "ORDER_ID" fail, so the first hit is "order date".
    QTest::newRow("case") << "order" << true << true << false << false << "Orders table" << "order date";
    QTest::newRow("case finds nothing") << "ORDERS" << true << true << false << true << "" << "";
    // "Orders" fails as a longer word, and "ORDER_ID" also fails, so the underscore counts as part
    // of the word here.
    QTest::newRow("whole word skips longer words") << "order" << false << true << true << false << "" << "order date";
    // After COLUMNS, "padpad" has no standalone "pad"; in "padded pad" the first "pad" is inside a
    // word, but the second one matches.
    QTest::newRow("whole word: second occurrence counts") << "pad" << false << true << true << false << "COLUMNS"
                                                          << "padded pad";
    QTest::newRow("whole word: never inside a word") << "pad" << false << true << true << false << "order date"
                                                     << "padded pad";
    // Backward from COLUMNS visits VERSION, Number Of Records and FILE_INFORMATION before reaching
    // Orders table.
    QTest::newRow("backward") << "order" << false << false << false << false << "COLUMNS" << "Orders table";
    // The wrap argument is false, yet stepping back from the very first item moves to the last
    // item, "pad notes". That item precedes "Notes pad" going backwards.
    QTest::newRow("backward from first top item starts at the end")
        << "notes" << false << false << false << false << "Orders table" << "pad notes";
    // Likewise, stepping forward from the last item restarts at the root, even though wrap is
    // false.
    QTest::newRow("forward from last wraps at first step") << "orders" << false << true << false << false
                                                           << "pad notes" << "Orders table";
    QTest::newRow("no wrap stops at the end") << "file" << false << true << false << false << "COLUMNS" << "";
    QTest::newRow("wrap goes round") << "file" << false << true << false << true << "COLUMNS" << "FILE_INFORMATION";
    QTest::newRow("backward wrap goes round") << "notes" << false << false << false << true << "COLUMNS" << "pad notes";
    // The only match is the start item, and a full wrap-around still does not return it.
    QTest::newRow("never the start item") << "order date" << false << true << false << true << "order date" << "";
    QTest::newRow("empty text") << "" << false << true << false << true << "" << "";
    QTest::newRow("text nowhere, wrap") << "zebra" << false << true << true << true << "COLUMNS" << "";
}

void TreeSearchTest::findItemByText()
{
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(bool, forward);
    QFETCH(bool, wholeWord);
    QFETCH(bool, wrap);
    QFETCH(QString, start);
    QFETCH(QString, found);
    SearchTree t;
    HTREEITEM result = t.w.tree->FindItemByText(text, matchCase, forward, wholeWord, wrap, t[start]);
    QCOMPARE(t.Name(result), found);
}

void TreeSearchTest::searchStartsAfterTheSelectionWithoutStartItem()
{
    SearchTree t;
    t.w.tree->SelectItem(t["COLUMNS"]);
    // With no start item, the search begins after the selection (COLUMNS), so it finds ORDER_ID
    // rather than Orders table.
    QCOMPARE(t.Name(t.w.tree->FindItemByText("ORDER", FALSE, TRUE, FALSE, FALSE, nullptr)), QString("ORDER_ID"));
    int unrelated = 0;  // a handle that names no item starts at the root
    // A handle that names no item makes the search start at the root. The root itself is checked,
    // so "Orders table" is found.
    QCOMPARE(t.Name(t.w.tree->FindItemByText("ORDER", FALSE, TRUE, FALSE, TRUE, reinterpret_cast<HTREEITEM>(&unrelated))),
             QString("Orders table"));
}

void TreeSearchTest::refusedItemsAreSkipped()
{
    QWidget parent;
    LowerCaseOnlyTree tree(&parent);
    tree.Create(TreeWindow::kObjectTreeStyle, QRect(0, 0, 200, 200), &parent, 1);
    tree.InsertItem("Order one", 0, 0);
    HTREEITEM lower = tree.InsertItem("order two", 0, 0);
    // "Order one" matches first but is refused, so the accepted lower-case item is returned.
    QCOMPARE(tree.FindItemByText("order", FALSE, TRUE, FALSE, FALSE, nullptr), lower);
    // "one" occurs only in the refused item, so even wrapping round from lower yields nothing.
    QVERIFY(tree.FindItemByText("one", FALSE, TRUE, FALSE, TRUE, lower) == nullptr);
}

REGISTER_TREE_TEST(TreeSearchTest, "search");
#include "TreeSearchTest.moc"
