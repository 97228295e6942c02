// Item records and structure: insertion, expansion, selection, removal and lookups.
#include "RecordingParent.h"
#include "TreeTestRegistry.h"

#include "platform/RegisteredMessages.h"

#include <QTest>

#include <set>

using namespace treeview;

// Registers UINT with Qt's metatype system so it can be a QTest data column, as stateIndex is
// below.
Q_DECLARE_METATYPE(treeview::UINT)

class TreeStructureTest : public QObject {
    Q_OBJECT
private slots:
    void registeredMessagesAreNumberedOnceByName();
    void creationTakesOverCheckBoxesAndTooltips();
    void insertionGivesImagesAndStateImage_data();
    void insertionGivesImagesAndStateImage();
    void templateCopiesFlagsColoursAndFontsButNotTips();
    void childrenInsertedFirstShowInReverseOrder();
    void cascadeRaisesEveryAncestorsDescendantCount();
    void expandTracksFlagAndTellsParentBeforeTheTreeActs_data();
    void expandTracksFlagAndTellsParentBeforeTheTreeActs();
    void expandOfDisabledItemActsButTellsNothing();
    void collapseSubtreeVisitsChildrenOnlyWhenTheFirstHasChildren();
    void expandSubtreeExpandsEveryBranch();
    void collapseAllItemsSelectsTheFirstTopLevelItem();
    void selectItemNotifiesParentBeforeTheTreeView();
    void selectItemOnCurrentOrDisabledItemSendsNothing();
    void deleteAllItemsFreesEveryRecord();
    void deleteAllItemsOnEmptyTreeDoesNothing();
    void lookupsOfNullStaleAndUnknownHandlesYieldNone();
    void parentMessagesGoToOwnerWhenParentCannotReceive();
    void objectTreeShowsTableNodesTopToBottom();
};

void TreeStructureTest::registeredMessagesAreNumberedOnceByName()
{
    // Windows numbers registered messages from 0xC000 upward; the checks below require all four
    // ids to be in that range, distinct, and stable when the name is registered again.
    const uint32_t ids[] = {WM_XHTMLTREE_CHECKBOX_CLICKED, WM_XHTMLTREE_ITEM_EXPANDED, WM_XHTMLTREE_DISPLAY_TOOLTIP,
                            WM_XHTMLTREE_INIT_TOOLTIP};
    for (uint32_t id : ids)
        QVERIFY(id >= 0xC000);
    QCOMPARE(std::set<uint32_t>(std::begin(ids), std::end(ids)).size(), size_t(4));
    QCOMPARE(platform::RegisterWindowMessage("WM_XHTMLTREE_ITEM_EXPANDED"), WM_XHTMLTREE_ITEM_EXPANDED);
}

void TreeStructureTest::creationTakesOverCheckBoxesAndTooltips()
{
    TreeWindow plain;
    QCOMPARE(plain.tree->CheckBoxes, 0);
    // Even a plain tree has tooltips and drag-and-drop switched off in its style.
    QVERIFY(plain.tree->GetStyle() & TVS_NOTOOLTIPS);
    QVERIFY(plain.tree->GetStyle() & TVS_DISABLEDRAGDROP);
    QVERIFY(plain.tree->GetImageList(TVSIL_STATE) == nullptr);

    TreeWindow checked(TreeWindow::kObjectTreeStyle | TVS_CHECKBOXES);
    QCOMPARE(checked.tree->CheckBoxes, 1);
    // TVS_CHECKBOXES is taken off the style and replaced by the CheckBoxes flag. The tree then
    // installs its own StateImages list, which holds 17 images that are 16 pixels wide.
    QCOMPARE(checked.tree->GetStyle() & TVS_CHECKBOXES, 0u);
    QVERIFY(checked.tree->GetImageList(TVSIL_STATE) == &checked.tree->StateImages);
    QCOMPARE(checked.tree->StateImages.GetImageCount(), 17);
    QCOMPARE(checked.tree->StateImages.Width(), 16);
}

void TreeStructureTest::insertionGivesImagesAndStateImage_data()
{
    QTest::addColumn<int>("imagesEnabled");
    QTest::addColumn<int>("checkBoxes");
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("enabled");
    QTest::addColumn<int>("image");
    QTest::addColumn<int>("selectedImage");
    QTest::addColumn<UINT>("stateIndex");
    // State index worked through: enabled unchecked is 1, checked is 2 (only when check boxes are
    // on), disabled is 5, and checked plus disabled is 6. With images off, both image indices
    // become 0xFFFE.
    QTest::newRow("images on") << 1 << 0 << 0 << 1 << 3 << 4 << 1u;
    QTest::newRow("images off") << 0 << 0 << 0 << 1 << 0xFFFE << 0xFFFE << 1u;
    QTest::newRow("checked without boxes") << 1 << 0 << 1 << 1 << 3 << 4 << 1u;
    QTest::newRow("checked with boxes") << 1 << 1 << 1 << 1 << 3 << 4 << 2u;
    QTest::newRow("disabled") << 1 << 1 << 0 << 0 << 3 << 4 << 5u;
    QTest::newRow("checked disabled") << 1 << 1 << 1 << 0 << 3 << 4 << 6u;
}

void TreeStructureTest::insertionGivesImagesAndStateImage()
{
    QFETCH(int, imagesEnabled);
    QFETCH(int, checkBoxes);
    QFETCH(int, checked);
    QFETCH(int, enabled);
    QFETCH(int, image);
    QFETCH(int, selectedImage);
    QFETCH(UINT, stateIndex);
    TreeWindow w(TreeWindow::kObjectTreeStyle | (checkBoxes ? TVS_CHECKBOXES : 0));
    w.tree->EnableImages(imagesEnabled);
    XHTMLTREEDATA data;
    data.Checked = checked;
    data.Enabled = enabled;
    TVINSERTSTRUCTW insert;
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = "item";
    insert.item.iImage = 3;
    insert.item.iSelectedImage = 4;
    HTREEITEM item = w.tree->InsertItemWithData(insert, &data);
    QVERIFY(item != nullptr);
    int gotImage = -1;
    int gotSelected = -1;
    QVERIFY(w.tree->GetItemImage(item, gotImage, gotSelected));
    QCOMPARE(gotImage, image);
    QCOMPARE(gotSelected, selectedImage);
    // The state image index sits in bits 12 to 15 of the item state; for example, 0x2000 >> 12
    // gives 2.
    QCOMPARE(w.tree->GetItemState(item, TVIS_STATEIMAGEMASK) >> 12, stateIndex);
    // Every inserted item gets exactly one record in ItemMap.
    QCOMPARE(w.tree->ItemMap.size(), size_t(1));
}

void TreeStructureTest::templateCopiesFlagsColoursAndFontsButNotTips()
{
    TreeWindow w;
    XHTMLTREEDATA data;
    data.Checked = 1;
    data.Enabled = 0;
    data.Separator = 1;
    data.Expanded = 1;
    data.DescendantCount = 7;
    data.TipText = "tip";
    data.TipWidth = 99;
    data.Format.TextColor = RGB(1, 2, 3);
    data.Format.BackColor = RGB(4, 5, 6);
    data.Format.TextBackColor = RGB(7, 8, 9);
    data.Format.Bold = data.Format.Italic = data.Format.Underline = data.Format.StrikeOut = 1;
    data.Format.HasLink = 1;
    data.Format.LinkRect = {1, 2, 3, 4};
    data.Format.TextRight = 50;
    // The record is the tree's own copy, not the template. Check, enable, separator, colours and
    // font styles are copied, while expansion, descendant count, tip and link layout fields start
    // at zero.
    const XHTMLTREEDATA* record = w.tree->FindItemRecord(w.Insert("x", TVI_ROOT, &data));
    QVERIFY(record != nullptr && record != &data);
    QCOMPARE(record->Checked, 1);
    QCOMPARE(record->Enabled, 0);
    QCOMPARE(record->Separator, 1);
    QCOMPARE(record->Expanded, 0);
    QCOMPARE(record->DescendantCount, 0);
    QVERIFY(record->TipText.isNull());
    QCOMPARE(record->TipWidth, 0);
    QCOMPARE(record->Format.TextColor, RGB(1, 2, 3));
    QCOMPARE(record->Format.BackColor, RGB(4, 5, 6));
    QCOMPARE(record->Format.TextBackColor, RGB(7, 8, 9));
    QVERIFY(record->Format.Bold && record->Format.Italic && record->Format.Underline && record->Format.StrikeOut);
    QCOMPARE(record->Format.HasLink, 0);
    QVERIFY(record->Format.LinkRect == RECT {});
    QCOMPARE(record->Format.TextRight, 0);
}

void TreeStructureTest::childrenInsertedFirstShowInReverseOrder()
{
    TreeWindow w;
    HTREEITEM root = w.tree->InsertItem("orders", 0, 0);
    // TVI_FIRST puts each new child ahead of existing ones, so FILE_INFORMATION, inserted after
    // COLUMNS, becomes the first child.
    HTREEITEM columns = w.tree->InsertItem("COLUMNS", 0, 0, root, TVI_FIRST);
    HTREEITEM info = w.tree->InsertItem("FILE_INFORMATION", 0, 0, root, TVI_FIRST);
    for (const char* name : {"ID", "NAME", "PRICE"})
        w.tree->InsertItem(name, 0, 0, columns, TVI_FIRST);
    QCOMPARE(w.tree->GetChildItem(root), info);
    QCOMPARE(w.tree->GetNextSiblingItem(info), columns);
    QStringList order;
    for (HTREEITEM c = w.tree->GetChildItem(columns); c != nullptr; c = w.tree->GetNextSiblingItem(c))
        order << w.tree->GetItemText(c);
    // ID, then NAME, then PRICE were each inserted first, so they appear reversed.
    QCOMPARE(order, QStringList({"PRICE", "NAME", "ID"}));
    HTREEITEM sortedParent = w.tree->InsertItem("sorted", 0, 0);
    for (const char* name : {"b", "A", "c"})
        w.tree->InsertItem(name, 0, 0, sortedParent, TVI_SORT);
    order.clear();
    for (HTREEITEM c = w.tree->GetChildItem(sortedParent); c != nullptr; c = w.tree->GetNextSiblingItem(c))
        order << w.tree->GetItemText(c);
    // TVI_SORT places each child by text, giving A, b, c whatever order they were inserted in.
    QCOMPARE(order, QStringList({"A", "b", "c"}));
}

void TreeStructureTest::cascadeRaisesEveryAncestorsDescendantCount()
{
    TreeWindow w(TreeWindow::kObjectTreeStyle | TVS_CHECKBOXES);
    w.tree->SetCascadeChecks(TRUE);
    HTREEITEM root = w.Insert("root");
    HTREEITEM a = w.Insert("a", root);
    HTREEITEM a1 = w.Insert("a1", a);
    w.Insert("a1x", a1);
    w.Insert("a2", a);
    w.Insert("b", root);
    // With cascade checks on, each insertion raises every ancestor's count. Root counts a, a1,
    // a1x, a2 and b (5); a counts a1, a1x and a2 (3); a1 counts a1x (1).
    QCOMPARE(w.tree->FindItemRecord(root)->DescendantCount, 5);
    QCOMPARE(w.tree->FindItemRecord(a)->DescendantCount, 3);
    QCOMPARE(w.tree->FindItemRecord(a1)->DescendantCount, 1);

    TreeWindow plain;
    HTREEITEM top = plain.Insert("top");
    plain.Insert("child", top);
    // Without check boxes and cascade, the count stays 0.
    QCOMPARE(plain.tree->FindItemRecord(top)->DescendantCount, 0);
}

void TreeStructureTest::expandTracksFlagAndTellsParentBeforeTheTreeActs_data()
{
    QTest::addColumn<QList<UINT>>("codes");
    QTest::addColumn<QList<int>>("messages");  // lParam of every WM_XHTMLTREE_ITEM_EXPANDED
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("treeExpanded");
    // Rows read as follows. A second expand of an expanded item sends nothing. TVE_COLLAPSERESET
    // alone reports 0 and clears the flag, yet the tree stays expanded. TVE_COLLAPSE combined with
    // TVE_COLLAPSERESET collapses the tree silently and leaves the flag at 1.
    QTest::newRow("expand") << QList<UINT> {TVE_EXPAND} << QList<int> {1} << 1 << true;
    QTest::newRow("expand twice") << QList<UINT> {TVE_EXPAND, TVE_EXPAND} << QList<int> {1} << 1 << true;
    QTest::newRow("expand, collapse") << QList<UINT> {TVE_EXPAND, TVE_COLLAPSE} << QList<int> {1, 0} << 0 << false;
    QTest::newRow("toggle twice") << QList<UINT> {TVE_TOGGLE, TVE_TOGGLE} << QList<int> {1, 0} << 0 << false;
    QTest::newRow("collapse-reset alone") << QList<UINT> {TVE_EXPAND, TVE_COLLAPSERESET} << QList<int> {1, 0} << 0 << true;
    QTest::newRow("collapse with reset") << QList<UINT> {TVE_EXPAND, TVE_COLLAPSE | TVE_COLLAPSERESET} << QList<int> {1}
                                         << 1 << false;
}

void TreeStructureTest::expandTracksFlagAndTellsParentBeforeTheTreeActs()
{
    QFETCH(QList<UINT>, codes);
    QFETCH(QList<int>, messages);
    QFETCH(int, flag);
    QFETCH(bool, treeExpanded);
    TreeWindow w;
    HTREEITEM parent = w.Insert("parent");
    w.Insert("child", parent);
    for (UINT code : codes)
        w.tree->Expand(parent, code);
    const auto sent = w.parent.Of(WM_XHTMLTREE_ITEM_EXPANDED);
    QList<int> values;
    for (const ReceivedMessage& m : sent) {
        values << static_cast<int>(m.lParam);
        QCOMPARE(m.item, parent);
        QCOMPARE(m.controlId, TreeWindow::kControlId);
        QCOMPARE(m.window, static_cast<QWidget*>(w.tree));
        // An expand message (lParam 1) must see the tree still collapsed, and a collapse message
        // (0) must see it still expanded; both prove the message goes out before the tree acts.
        QCOMPARE(m.treeExpandedAtSend, m.lParam == 0);  // sent before the tree acted
    }
    QCOMPARE(values, messages);
    QCOMPARE(w.tree->FindItemRecord(parent)->Expanded, flag);
    QCOMPARE(w.tree->GetItemState(parent, TVIS_EXPANDED) != 0, treeExpanded);
}

void TreeStructureTest::expandOfDisabledItemActsButTellsNothing()
{
    TreeWindow w;
    const XHTMLTREEDATA disabled = DisabledTemplate();
    HTREEITEM parent = w.Insert("parent", TVI_ROOT, &disabled);
    w.Insert("child", parent);
    HTREEITEM leaf = w.Insert("leaf");
    // A disabled item still expands in the tree, but its Expanded flag stays 0 and the parent is
    // not told.
    QVERIFY(w.tree->Expand(parent, TVE_EXPAND));
    QVERIFY(w.tree->GetItemState(parent, TVIS_EXPANDED));
    QCOMPARE(w.tree->FindItemRecord(parent)->Expanded, 0);
    // The leaf has no children, so expanding it leaves its flag at 0.
    w.tree->Expand(leaf, TVE_EXPAND);
    QCOMPARE(w.tree->FindItemRecord(leaf)->Expanded, 0);
    QVERIFY(w.parent.Of(WM_XHTMLTREE_ITEM_EXPANDED).empty());
}

void TreeStructureTest::collapseSubtreeVisitsChildrenOnlyWhenTheFirstHasChildren()
{
    TreeWindow w;
    HTREEITEM top = w.Insert("top");
    w.Insert("leaf first", top);
    HTREEITEM branch = w.Insert("branch", top);
    w.Insert("deep", branch);
    w.tree->Expand(top, TVE_EXPAND);
    w.tree->Expand(branch, TVE_EXPAND);
    // The first child, "leaf first", has no children, so the subtree walk stops there: branch
    // keeps Expanded 1 while top becomes 0.
    w.tree->CollapseSubtree(top);
    QCOMPARE(w.tree->FindItemRecord(top)->Expanded, 0);
    QCOMPARE(w.tree->FindItemRecord(branch)->Expanded, 1);

    HTREEITEM other = w.Insert("other");
    HTREEITEM firstBranch = w.Insert("first branch", other);
    w.Insert("x", firstBranch);
    w.tree->Expand(other, TVE_EXPAND);
    w.tree->Expand(firstBranch, TVE_EXPAND);
    w.tree->CollapseSubtree(other);
    // Here the first child has children, so the walk descends and collapses it too.
    QCOMPARE(w.tree->FindItemRecord(firstBranch)->Expanded, 0);
}

void TreeStructureTest::expandSubtreeExpandsEveryBranch()
{
    TreeWindow w;
    HTREEITEM top = w.Insert("top");
    HTREEITEM a = w.Insert("a", top);
    HTREEITEM a1 = w.Insert("a1", a);
    w.Insert("a1x", a1);
    w.Insert("b", top);
    w.tree->ExpandSubtree(top);
    for (HTREEITEM item : {top, a, a1})
        QCOMPARE(w.tree->FindItemRecord(item)->Expanded, 1);
    // Only the three items with children are expanded and reported; the leaves a1x and b are not.
    QCOMPARE(w.parent.Of(WM_XHTMLTREE_ITEM_EXPANDED).size(), size_t(3));
}

void TreeStructureTest::collapseAllItemsSelectsTheFirstTopLevelItem()
{
    TreeWindow w;
    HTREEITEM first = w.Insert("first");
    w.Insert("child", first);
    HTREEITEM second = w.Insert("second");
    w.Insert("child", second);
    w.tree->Expand(first, TVE_EXPAND);
    w.tree->Expand(second, TVE_EXPAND);
    w.tree->SelectItem(second);
    w.tree->CollapseAllItems();
    QCOMPARE(w.tree->FindItemRecord(first)->Expanded, 0);
    QCOMPARE(w.tree->FindItemRecord(second)->Expanded, 0);
    // After collapsing, the selection moves from second to the first top-level item and the
    // horizontal scroll is reset to 0.
    QCOMPARE(w.tree->GetSelectedItem(), first);
    QCOMPARE(w.tree->GetScrollPos(SB_HORZ), 0);
}

void TreeStructureTest::selectItemNotifiesParentBeforeTheTreeView()
{
    TreeWindow w;
    HTREEITEM a = w.Insert("a");
    HTREEITEM b = w.Insert("b");
    w.tree->SelectItem(a);
    w.parent.Clear();
    HTREEITEM selectedWhenTold = a;
    w.parent.onMessage = [&](const ReceivedMessage& m) {
        // Records which item is selected when the first message arrives, which is the tree's own
        // notice.
        if (m.code == TVN_SELCHANGEDW && w.parent.received.size() == 1)
            selectedWhenTold = w.tree->GetSelectedItem();
    };
    QVERIFY(w.tree->SelectItem(b));
    // The tree's own TVN_SELCHANGEDW comes first, then the tree view's usual changing and changed
    // pair.
    QCOMPARE(w.parent.NotifyCodes(), (std::vector<int> {TVN_SELCHANGEDW, TVN_SELCHANGINGW, TVN_SELCHANGEDW}));
    const ReceivedMessage& own = w.parent.received[0];
    QCOMPARE(own.item, b);
    // The tree's own notice carries the new item b with no old item, and the control id as wParam,
    // while a is still selected.
    QVERIFY(own.oldItem == nullptr);
    QCOMPARE(own.wParam, uintptr_t(TreeWindow::kControlId));
    QCOMPARE(selectedWhenTold, a);
    QCOMPARE(w.parent.received[1].oldItem, a);
    QCOMPARE(w.parent.received[2].item, b);
    QCOMPARE(w.tree->PreviousSelection, b);
    QCOMPARE(w.tree->GetSelectedItem(), b);
}

void TreeStructureTest::selectItemOnCurrentOrDisabledItemSendsNothing()
{
    TreeWindow w;
    HTREEITEM a = w.Insert("a");
    const XHTMLTREEDATA disabled = DisabledTemplate();
    HTREEITEM off = w.Insert("off", TVI_ROOT, &disabled);
    // Selecting what is already selected, including nullptr when nothing is selected, returns TRUE
    // and sends nothing; selecting a disabled item does the same.
    QVERIFY(w.tree->SelectItem(nullptr));  // nothing selected: already so
    QVERIFY(w.tree->SelectItem(off));      // disabled with nothing selected
    QVERIFY(w.parent.received.empty());
    QVERIFY(w.tree->GetSelectedItem() == nullptr);
    w.tree->SelectItem(a);
    w.parent.Clear();
    QVERIFY(w.tree->SelectItem(a));
    QVERIFY(w.tree->SelectItem(off));
    QVERIFY(w.parent.received.empty());
    QCOMPARE(w.tree->GetSelectedItem(), a);
}

void TreeStructureTest::deleteAllItemsFreesEveryRecord()
{
    TreeWindow w;
    HTREEITEM top = w.Insert("top");
    HTREEITEM child = w.Insert("child", top);
    w.tree->Expand(top, TVE_EXPAND);
    w.tree->SelectItem(child);
    int recordsSeenDuringDeletion = 0;
    w.parent.onMessage = [&](const ReceivedMessage& m) {
        // Counts selection-change notices received during deletion whose old item still has a
        // record; the check below expects none.
        if (m.code == TVN_SELCHANGEDW && w.tree->Destroying && w.tree->FindItemRecord(m.oldItem) != nullptr)
            ++recordsSeenDuringDeletion;
    };
    QVERIFY(w.tree->DeleteAllItems());
    QCOMPARE(recordsSeenDuringDeletion, 0);
    QCOMPARE(w.tree->GetCount(), 0u);
    QVERIFY(w.tree->ItemMap.empty());
    // Destroying is only set while the deletion runs and is back to 0 afterwards, so later
    // insertions get records normally.
    QCOMPARE(w.tree->Destroying, 0);
    QVERIFY(w.tree->GetSelectedItem() == nullptr);
    HTREEITEM again = w.Insert("again");
    QVERIFY(w.tree->FindItemRecord(again) != nullptr);
    QCOMPARE(w.tree->ItemMap.size(), size_t(1));
}

void TreeStructureTest::deleteAllItemsOnEmptyTreeDoesNothing()
{
    TreeWindow w;
    // On an empty tree, DeleteAllItems returns TRUE without sending any message.
    QVERIFY(w.tree->DeleteAllItems());
    QVERIFY(w.parent.received.empty());
    QVERIFY(w.tree->ItemMap.empty());
}

void TreeStructureTest::lookupsOfNullStaleAndUnknownHandlesYieldNone()
{
    TreeWindow w;
    HTREEITEM stale = w.Insert("gone");
    w.tree->DeleteAllItems();
    int unrelated = 0;
    // A null handle, a deleted one and a pointer that was never an item all give no record, FALSE,
    // 0 or empty text.
    for (HTREEITEM item : {HTREEITEM(nullptr), stale, reinterpret_cast<HTREEITEM>(&unrelated)}) {
        QVERIFY(w.tree->FindItemRecord(item) == nullptr);
        QCOMPARE(w.tree->IsSeparatorItem(item), FALSE);
        QCOMPARE(w.tree->AdjustDescendantCount(item, 1), 0);
        QVERIFY(!w.tree->ItemHasChildren(item));
        QCOMPARE(w.tree->Expand(item, TVE_EXPAND), FALSE);
        QVERIFY(w.tree->GetItemText(item).isEmpty());
    }
    QCOMPARE(w.tree->GetItemDisplayText(nullptr), QString(""));
    // Inserting under a deleted parent fails and leaves no record behind.
    QVERIFY(w.tree->InsertItem("orphan", 0, 0, stale) == nullptr);
    QVERIFY(w.tree->ItemMap.empty());
}

void TreeStructureTest::parentMessagesGoToOwnerWhenParentCannotReceive()
{
    QWidget plainParent;
    auto* tree = new CXHtmlTree(&plainParent);
    tree->Create(TreeWindow::kObjectTreeStyle, QRect(0, 0, 200, 200), &plainParent, 7);
    HTREEITEM top = tree->InsertItem("top", 0, 0);
    tree->InsertItem("child", 0, 0, top);
    // The plain QWidget parent gets no tree messages, and the call returns 0.
    QCOMPARE(tree->SendTreeMessageToParent(WM_XHTMLTREE_ITEM_EXPANDED, top, 1), LRESULT(0));

    RecordingParent owner;
    owner.replies[WM_XHTMLTREE_DISPLAY_TOOLTIP] = 5;
    // Once an owner is set, tree messages go to it, and its reply (5 here) is what
    // SendTreeMessageToParent returns.
    tree->SetOwner(&owner);
    QCOMPARE(tree->SendTreeMessageToParent(WM_XHTMLTREE_DISPLAY_TOOLTIP, top, 9), LRESULT(5));
    tree->Expand(top, TVE_EXPAND);
    QCOMPARE(owner.received.size(), size_t(2));
    QCOMPARE(owner.received[0].lParam, intptr_t(9));
    // The expand message carries the control id 7 that was passed to Create.
    QCOMPARE(owner.received[1].controlId, 7);
}

void TreeStructureTest::objectTreeShowsTableNodesTopToBottom()
{
    TreeWindow w;
    // EnableImages returns the tree itself, so setters can be chained.
    w.tree->EnableImages(TRUE).SetReadOnly(FALSE);
    for (int run = 0; run < 2; ++run) {  // a second table replaces the first
        // Each run starts with DeleteAllItems, so the second table fully replaces the first and
        // the record count stays 12.
        w.tree->DeleteAllItems();
        HTREEITEM root = w.tree->InsertItem("orders", 0, 0, TVI_ROOT, TVI_LAST);
        HTREEITEM columns = w.tree->InsertItem("COLUMNS", 0, 0, root, TVI_FIRST);
        // Nodes are inserted with TVI_FIRST in reverse display order, so they show top to bottom.
        HTREEITEM info = w.tree->InsertItem("FILE_INFORMATION", 0, 0, root, TVI_FIRST);
        w.tree->InsertItem("Number Of Records   3", 0, 0, info, TVI_FIRST);
        w.tree->InsertItem("Number Of Columns   2", 0, 0, info, TVI_FIRST);
        w.tree->InsertItem("VERSION-  dBASE III", 0, 0, info, TVI_FIRST);
        for (const char* name : {"ID", "NAME"}) {
            HTREEITEM column = w.tree->InsertItem(name, 0, 0, columns, TVI_FIRST);
            w.tree->InsertItem("TYPE = Character", 0, 0, column, TVI_FIRST);
            w.tree->InsertItem("FIELD LENGTH = 10", 0, 0, column, TVI_FIRST);
        }
        w.tree->Expand(root, TVE_EXPAND);
        w.tree->Expand(info, TVE_EXPAND);
        w.tree->Expand(columns, TVE_EXPAND);
        QStringList shown;
        for (HTREEITEM at = w.tree->GetRootItem(); at != nullptr; at = w.tree->GetNextVisibleItem(at))
            shown << w.tree->GetItemText(at);
        // Column nodes are never expanded, so their TYPE and LENGTH lines are hidden. NAME shows
        // before ID because it was inserted first last.
        QCOMPARE(shown, QStringList({"orders", "FILE_INFORMATION", "VERSION-  dBASE III", "Number Of Columns   2",
                                     "Number Of Records   3", "COLUMNS", "NAME", "ID"}));
        // 12 = orders + FILE_INFORMATION + 3 info lines + COLUMNS + 2 columns + 2 lines for each
        // column.
        QCOMPARE(w.tree->ItemMap.size(), size_t(12));
    }
}

REGISTER_TREE_TEST(TreeStructureTest, "structure");
#include "TreeStructureTest.moc"
