// Input and notifications, driven by real mouse and key events: clicks, double clicks,
// keys, selection filtering, label editing, the timers and the click messages.
#include "RecordingParent.h"
#include "TreeTestRegistry.h"

#include "platform/WindowMessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>

using namespace treeview;

namespace {

// A tree of: top (with two children), a run of disabled items, then enabled ones.
struct KeyTree {
    TreeWindow w;
    HTREEITEM first, disabled1, disabled2, enabled, last;
    // Two adjacent disabled items lie between first and enabled, so one Down from first has to
    // skip both.
    KeyTree()
    {
        const XHTMLTREEDATA off = DisabledTemplate();
        first = w.Insert("first");
        disabled1 = w.Insert("off one", TVI_ROOT, &off);
        disabled2 = w.Insert("off two", TVI_ROOT, &off);
        enabled = w.Insert("enabled");
        last = w.Insert("last");
    }
};

// A tree that edits labels, with one selected item whose new labels the parent accepts.
struct EditableTree {
    TreeWindow w {TreeWindow::kObjectTreeStyle | TVS_EDITLABELS};
    HTREEITEM item;
    EditableTree()
    {
        item = w.Insert("alpha");
        w.tree->SelectItem(item);
        // Replying 1 to TVN_ENDLABELEDITW accepts a new label;
        // labelEditCancelledOrRefusedLeavesLabel sets 0 to reject it.
        w.parent.notifyReplies[TVN_ENDLABELEDITW] = 1;
    }
};

void Press(QWidget* viewport, Qt::MouseButton button, QPoint at)
{
    // One press and release at a point in viewport coordinates, with no modifiers.
    QTest::mouseClick(viewport, button, Qt::NoModifier, at);
}

}  // namespace

class TreeInputTest : public QObject {
    Q_OBJECT
private slots:
    void leftClickOnLabelSelectsAndTellsTheClickReceiver();
    void leftClickOnCheckBoxChecksWithoutClickMessage();
    void hotLookEndsWhenTheCursorLeaves();
    void readOnlyTreeRefusesCheckClicks();
    void leftPressOnEmptySpaceKeepsSelectionAndClearsDropTarget();
    void rightClickOnEmptyTreeSendsNothing();
    void rightClickOnEmptySpaceSendsNoItem();
    void rightClickOnUnselectedItemSelectsAndTellsMainWindow();
    void downSkipsDisabledItems();
    void upOnFirstEnabledItemStays();
    void spaceTogglesTheSelectedCheckBox_data();
    void spaceTogglesTheSelectedCheckBox();
    void keypadPlusMinusExpandAlsoDisabledItems_data();
    void keypadPlusMinusExpandAlsoDisabledItems();
    void keypadMultiplyExpandsTheWholeBranch();
    void leftRightFollowTheTrackedFlagUnderCascade();
    void doubleClickOnDisabledItemIsSwallowed();
    void doubleClickOnEnabledBranchTogglesAndTellsParent();
    void labelEditAcceptedByParentRenamesItem();
    void labelEditCancelledOrRefusedLeavesLabel();
    void labelEditRefusedWhileCursorIsOverSeparator();
    void labelEditBoxSpansToTheRightEdgeAndKeepsShortcutKeys();
    void clickOnSelectedLabelStartsEditingAfterDoubleClickTime();
};

void TreeInputTest::leftClickOnLabelSelectsAndTellsTheClickReceiver()
{
    TreeWindow w;
    RecordingParent clicks;
    // A second RecordingParent takes the control's click messages, kept apart from the
    // notifications to the real parent.
    w.tree->ClickNotifyWindow = &clicks;
    HTREEITEM a = w.Insert("alpha");
    HTREEITEM b = w.Insert("beta");
    w.tree->SelectItem(a);
    // Clearing after SelectItem drops that call's own notifications, so only those caused by the
    // click remain.
    w.parent.Clear();
    Press(w.tree->viewport(), Qt::LeftButton, w.LabelCentre(b));
    // Changing comes before changed, and the changed record names b as new and a as old.
    QCOMPARE(w.parent.NotifyCodes(), (std::vector<int> {TVN_SELCHANGINGW, TVN_SELCHANGEDW}));
    QCOMPARE(w.parent.received[1].item, b);
    QCOMPARE(w.parent.received[1].oldItem, a);
    QCOMPARE(clicks.received.size(), size_t(1));
    // The click receiver gets WM_TREE_LBUTTON_ITEM with the hit-test flag in wParam and the item
    // in lParam.
    QCOMPARE(clicks.received[0].message, platform::WM_TREE_LBUTTON_ITEM);
    QCOMPARE(clicks.received[0].wParam, uintptr_t(TVHT_ONITEMLABEL));
    QCOMPARE(clicks.received[0].item, b);
    QCOMPARE(w.tree->GetSelectedItem(), b);
    QCOMPARE(w.tree->GetDropHilightItem(), b);
    QVERIFY(w.tree->GetItemState(b, TVIS_SELECTED));
    QCOMPARE(w.tree->GetItemState(a, TVIS_SELECTED), 0u);
}

void TreeInputTest::leftClickOnCheckBoxChecksWithoutClickMessage()
{
    TreeWindow w(TreeWindow::kObjectTreeStyle | TVS_CHECKBOXES);
    RecordingParent clicks;
    w.tree->ClickNotifyWindow = &clicks;
    HTREEITEM a = w.Insert("alpha");
    UINT flags = 0;
    // The centre of the state icon hit tests as TVHT_ONITEMSTATEICON on a.
    QCOMPARE(w.tree->HitTest(w.StateIconCentre(a), &flags), a);
    QCOMPARE(flags, TVHT_ONITEMSTATEICON);
    Press(w.tree->viewport(), Qt::LeftButton, w.StateIconCentre(a));
    // A check-box click sends nothing to the click receiver, only WM_XHTMLTREE_CHECKBOX_CLICKED
    // with lParam 1 to the parent, and it also selects a.
    QVERIFY(clicks.received.empty());
    const auto checks = w.parent.Of(WM_XHTMLTREE_CHECKBOX_CLICKED);
    QCOMPARE(checks.size(), size_t(1));
    QCOMPARE(checks[0].item, a);
    QCOMPARE(checks[0].lParam, intptr_t(1));
    QCOMPARE(w.tree->GetCheck(a), TRUE);
    QCOMPARE(w.tree->GetSelectedItem(), a);
    // The image is 2 (checked) plus 8 for the hot look, while HotCheckItem names a.
    QCOMPARE(w.tree->GetItemState(a, TVIS_STATEIMAGEMASK) >> 12, 2u + 8u);
    QCOMPARE(w.tree->HotCheckItem, a);
    for (int code : w.parent.NotifyCodes())
        QVERIFY(code != NM_CLICK);  // consumed by the control

    // A label click afterwards does reach the click receiver, and it leaves the check alone.
    Press(w.tree->viewport(), Qt::LeftButton, w.LabelCentre(a));
    QCOMPARE(clicks.received.size(), size_t(1));
    QCOMPARE(w.tree->GetCheck(a), TRUE);
}

void TreeInputTest::hotLookEndsWhenTheCursorLeaves()
{
    TreeWindow w(TreeWindow::kObjectTreeStyle | TVS_CHECKBOXES);
    HTREEITEM a = w.Insert("alpha");
    Press(w.tree->viewport(), Qt::LeftButton, w.StateIconCentre(a));
    // The hot look runs a timer; 250 ms later the cursor is still inside, so a is still hot.
    QVERIFY(w.tree->IsTimerRunning(CXHtmlTree::kHotTimer));
    QTest::qWait(250);
    QCOMPARE(w.tree->HotCheckItem, a);  // the cursor is still inside
    // Moving the real cursor away and sending Leave ends the hot look: the image returns to 2 and
    // the timer stops.
    QCursor::setPos(w.tree->viewport()->mapToGlobal(QPoint(-50, -50)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.tree->viewport(), &leave);
    QTRY_VERIFY(w.tree->HotCheckItem == nullptr);
    QCOMPARE(w.tree->GetItemState(a, TVIS_STATEIMAGEMASK) >> 12, 2u);
    QVERIFY(!w.tree->IsTimerRunning(CXHtmlTree::kHotTimer));
}

void TreeInputTest::readOnlyTreeRefusesCheckClicks()
{
    TreeWindow w(TreeWindow::kObjectTreeStyle | TVS_CHECKBOXES);
    w.tree->SetReadOnly(TRUE);
    HTREEITEM a = w.Insert("alpha");
    Press(w.tree->viewport(), Qt::LeftButton, w.StateIconCentre(a));
    // Neither a click nor Space checks anything in a read-only tree, and no check message is sent.
    QTest::keyClick(w.tree, Qt::Key_Space);
    QCOMPARE(w.tree->GetCheck(a), FALSE);
    QVERIFY(w.parent.Of(WM_XHTMLTREE_CHECKBOX_CLICKED).empty());
}

void TreeInputTest::leftPressOnEmptySpaceKeepsSelectionAndClearsDropTarget()
{
    TreeWindow w;
    RecordingParent clicks;
    w.tree->ClickNotifyWindow = &clicks;
    HTREEITEM a = w.Insert("alpha");
    Press(w.tree->viewport(), Qt::LeftButton, w.LabelCentre(a));
    clicks.Clear();
    w.parent.Clear();
    // (100, 300) is below the only row of the 300 by 400 tree, so the press hits no item. The
    // selection stays on a but loses its selected state, and no window gets a message.
    Press(w.tree->viewport(), Qt::LeftButton, QPoint(100, 300));
    QCOMPARE(w.tree->GetSelectedItem(), a);
    QVERIFY(w.tree->GetDropHilightItem() == nullptr);
    QCOMPARE(w.tree->GetItemState(a, TVIS_SELECTED), 0u);
    QVERIFY(clicks.received.empty());
    QVERIFY(w.parent.received.empty());
}

void TreeInputTest::rightClickOnEmptyTreeSendsNothing()
{
    TreeWindow w;
    // With no items, a right click sends nothing, not even WM_TREE_RBUTTON_ITEM.
    Press(w.tree->viewport(), Qt::RightButton, QPoint(50, 50));
    QVERIFY(w.parent.received.empty());
}

void TreeInputTest::rightClickOnEmptySpaceSendsNoItem()
{
    TreeWindow w;
    HTREEITEM a = w.Insert("alpha");
    w.tree->SelectItem(a);
    w.parent.Clear();
    // With an item present, a right click on empty space sends WM_TREE_RBUTTON_ITEM with no item
    // and TVHT_NOWHERE, and the selection stays.
    Press(w.tree->viewport(), Qt::RightButton, QPoint(100, 300));
    const auto clicks = w.parent.Of(platform::WM_TREE_RBUTTON_ITEM);
    QCOMPARE(clicks.size(), size_t(1));
    QVERIFY(clicks[0].item == nullptr);
    QCOMPARE(clicks[0].wParam, uintptr_t(TVHT_NOWHERE));
    QCOMPARE(w.tree->GetSelectedItem(), a);
}

void TreeInputTest::rightClickOnUnselectedItemSelectsAndTellsMainWindow()
{
    TreeWindow w;
    HTREEITEM a = w.Insert("alpha");
    HTREEITEM b = w.Insert("beta");
    w.tree->SelectItem(a);
    w.parent.Clear();
    Press(w.tree->viewport(), Qt::RightButton, w.LabelCentre(b));
    // Every message the parent saw, in order: a lone changed, then a changing and changed pair,
    // then the right-click message, and NM_RCLICK last.
    std::vector<std::pair<uint32_t, int>> seen;
    for (const ReceivedMessage& m : w.parent.received)
        seen.emplace_back(m.message, m.code);
    const std::vector<std::pair<uint32_t, int>> expected {{WM_NOTIFY, TVN_SELCHANGEDW},
                                                          {WM_NOTIFY, TVN_SELCHANGINGW},
                                                          {WM_NOTIFY, TVN_SELCHANGEDW},
                                                          {platform::WM_TREE_RBUTTON_ITEM, 0},
                                                          {WM_NOTIFY, NM_RCLICK}};
    QCOMPARE(seen, expected);
    // Record 3 is the WM_TREE_RBUTTON_ITEM one, naming b on its label.
    QCOMPARE(w.parent.received[3].item, b);
    QCOMPARE(w.parent.received[3].wParam, uintptr_t(TVHT_ONITEMLABEL));
    QCOMPARE(w.tree->GetSelectedItem(), b);
    QCOMPARE(w.tree->GetDropHilightItem(), b);
}

void TreeInputTest::downSkipsDisabledItems()
{
    KeyTree k;
    k.w.tree->SelectItem(k.first);
    k.w.parent.Clear();
    k.w.tree->setFocus();
    // One Down lands on enabled, past both disabled items. The parent sees a changed, then a
    // changing and changed pair, and each names enabled.
    QTest::keyClick(k.w.tree, Qt::Key_Down);
    QCOMPARE(k.w.tree->GetSelectedItem(), k.enabled);
    QCOMPARE(k.w.parent.NotifyCodes(), (std::vector<int> {TVN_SELCHANGEDW, TVN_SELCHANGINGW, TVN_SELCHANGEDW}));
    for (const ReceivedMessage& m : k.w.parent.received)
        QCOMPARE(m.item, k.enabled);
}

void TreeInputTest::upOnFirstEnabledItemStays()
{
    KeyTree k;
    k.w.tree->SelectItem(k.enabled);
    k.w.tree->FindItemRecord(k.first)->Enabled = 0;  // every item above is disabled now
    k.w.parent.Clear();
    QTest::keyClick(k.w.tree, Qt::Key_Up);
    QCOMPARE(k.w.tree->GetSelectedItem(), k.enabled);
    QVERIFY(k.w.parent.received.empty());  // the tree view's change was cancelled
}

void TreeInputTest::spaceTogglesTheSelectedCheckBox_data()
{
    QTest::addColumn<bool>("checkBoxes");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<bool>("toggles");
    // A toggle needs check boxes, an item that is no separator and a tree that is not read-only.
    // In every row, the second Space leaves Checked at 0.
    QTest::newRow("check boxes") << true << false << false << true;
    QTest::newRow("separator selected") << true << false << true << false;
    QTest::newRow("no check boxes") << false << false << false << false;
    QTest::newRow("read-only") << true << true << false << false;
}

void TreeInputTest::spaceTogglesTheSelectedCheckBox()
{
    QFETCH(bool, checkBoxes);
    QFETCH(bool, readOnly);
    QFETCH(bool, separator);
    QFETCH(bool, toggles);
    TreeWindow w(TreeWindow::kObjectTreeStyle | (checkBoxes ? TVS_CHECKBOXES : 0));
    w.tree->SetReadOnly(readOnly);
    const XHTMLTREEDATA kind = separator ? SeparatorTemplate() : XHTMLTREEDATA();
    HTREEITEM item = w.Insert("item", TVI_ROOT, &kind);
    w.tree->SelectItem(item);
    QTest::keyClick(w.tree, Qt::Key_Space);
    QCOMPARE(w.tree->FindItemRecord(item)->Checked, toggles ? 1 : 0);
    QCOMPARE(w.parent.Of(WM_XHTMLTREE_CHECKBOX_CLICKED).size(), size_t(toggles ? 1 : 0));
    QTest::keyClick(w.tree, Qt::Key_Space);
    QCOMPARE(w.tree->FindItemRecord(item)->Checked, 0);
}

void TreeInputTest::keypadPlusMinusExpandAlsoDisabledItems_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled") << true;
    QTest::newRow("disabled") << false;
}

void TreeInputTest::keypadPlusMinusExpandAlsoDisabledItems()
{
    QFETCH(bool, enabled);
    TreeWindow w;
    HTREEITEM top = w.Insert("top");
    w.Insert("child", top);
    w.tree->SelectItem(top);
    // The item is selected first, then enabled or disabled through its record directly.
    w.tree->FindItemRecord(top)->Enabled = enabled ? 1 : 0;
    // Keypad plus expands in the tree view either way, but only an enabled item sets Expanded.
    // After minus, only the enabled case has sent two expansion messages.
    QTest::keyClick(w.tree, Qt::Key_Plus, Qt::KeypadModifier);
    QVERIFY(w.tree->GetItemState(top, TVIS_EXPANDED));
    QCOMPARE(w.tree->FindItemRecord(top)->Expanded, enabled ? 1 : 0);
    QTest::keyClick(w.tree, Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(w.tree->GetItemState(top, TVIS_EXPANDED), 0u);
    QCOMPARE(w.parent.Of(WM_XHTMLTREE_ITEM_EXPANDED).size(), size_t(enabled ? 2 : 0));
}

void TreeInputTest::keypadMultiplyExpandsTheWholeBranch()
{
    TreeWindow w;
    HTREEITEM top = w.Insert("top");
    HTREEITEM a = w.Insert("a", top);
    w.Insert("a1", a);
    w.tree->SelectItem(top);
    // Keypad multiply expands top and a, one message for each, and leaves the horizontal scroll at
    // 0.
    QTest::keyClick(w.tree, Qt::Key_Asterisk, Qt::KeypadModifier);
    QVERIFY(w.tree->GetItemState(a, TVIS_EXPANDED));
    QCOMPARE(w.parent.Of(WM_XHTMLTREE_ITEM_EXPANDED).size(), size_t(2));
    QCOMPARE(w.tree->GetScrollPos(SB_HORZ), 0);
}

void TreeInputTest::leftRightFollowTheTrackedFlagUnderCascade()
{
    // With check boxes and cascade, Right and Left go through the control, which keeps Expanded in
    // step and sends an expansion message each time.
    TreeWindow cascading(TreeWindow::kObjectTreeStyle | TVS_CHECKBOXES);
    cascading.tree->SetCascadeChecks(TRUE);
    HTREEITEM top = cascading.Insert("top");
    cascading.Insert("child", top);
    cascading.tree->SelectItem(top);
    QTest::keyClick(cascading.tree, Qt::Key_Right);
    QCOMPARE(cascading.tree->FindItemRecord(top)->Expanded, 1);
    QVERIFY(cascading.tree->GetItemState(top, TVIS_EXPANDED));
    QTest::keyClick(cascading.tree, Qt::Key_Left);
    QCOMPARE(cascading.tree->FindItemRecord(top)->Expanded, 0);
    QCOMPARE(cascading.parent.Of(WM_XHTMLTREE_ITEM_EXPANDED).size(), size_t(2));

    TreeWindow plain;  // no counts: the tree view's own handling, which the flag does not follow
    HTREEITEM other = plain.Insert("top");
    plain.Insert("child", other);
    plain.tree->SelectItem(other);
    QTest::keyClick(plain.tree, Qt::Key_Right);
    QVERIFY(plain.tree->GetItemState(other, TVIS_EXPANDED));
    QCOMPARE(plain.tree->FindItemRecord(other)->Expanded, 0);
    QVERIFY(plain.parent.Of(WM_XHTMLTREE_ITEM_EXPANDED).empty());
}

void TreeInputTest::doubleClickOnDisabledItemIsSwallowed()
{
    TreeWindow w;
    const XHTMLTREEDATA off = DisabledTemplate();
    HTREEITEM top = w.Insert("top", TVI_ROOT, &off);
    w.Insert("child", top);
    // A double click on the disabled top neither expands it nor passes on NM_DBLCLK or an
    // expansion message.
    QTest::mouseDClick(w.tree->viewport(), Qt::LeftButton, Qt::NoModifier, w.LabelCentre(top));
    QCOMPARE(w.tree->GetItemState(top, TVIS_EXPANDED), 0u);
    for (int code : w.parent.NotifyCodes())
        QVERIFY(code != NM_DBLCLK);
    QVERIFY(w.parent.Of(WM_XHTMLTREE_ITEM_EXPANDED).empty());
}

void TreeInputTest::doubleClickOnEnabledBranchTogglesAndTellsParent()
{
    TreeWindow w;
    HTREEITEM top = w.Insert("top");
    w.Insert("child", top);
    // On an enabled branch the double click expands it, sets Expanded, sends one expansion message
    // with lParam 1 and passes NM_DBLCLK to the parent.
    QTest::mouseDClick(w.tree->viewport(), Qt::LeftButton, Qt::NoModifier, w.LabelCentre(top));
    QVERIFY(w.tree->GetItemState(top, TVIS_EXPANDED));
    QCOMPARE(w.tree->FindItemRecord(top)->Expanded, 1);
    const auto expanded = w.parent.Of(WM_XHTMLTREE_ITEM_EXPANDED);
    QCOMPARE(expanded.size(), size_t(1));
    QCOMPARE(expanded[0].lParam, intptr_t(1));
    const auto codes = w.parent.NotifyCodes();
    QVERIFY(std::find(codes.begin(), codes.end(), NM_DBLCLK) != codes.end());

    w.parent.notifyReplies[NM_DBLCLK] = 1;  // a parent that handles it stops the toggle
    QTest::mouseDClick(w.tree->viewport(), Qt::LeftButton, Qt::NoModifier, w.LabelCentre(top));
    QVERIFY(w.tree->GetItemState(top, TVIS_EXPANDED));
    QCOMPARE(w.tree->FindItemRecord(top)->Expanded, 0);
}

void TreeInputTest::labelEditAcceptedByParentRenamesItem()
{
    EditableTree e;
    TreeWindow& w = e.w;
    HTREEITEM a = e.item;
    // EditLabel returns the line edit, which GetEditControl also reports, filled with the current
    // label.
    QLineEdit* edit = w.tree->EditLabel(a);
    QVERIFY(edit != nullptr);
    QCOMPARE(w.tree->GetEditControl(), edit);
    QCOMPARE(edit->text(), QString("alpha"));
    edit->selectAll();
    QTest::keyClicks(edit, "omega");
    // Return ends the edit. TVN_ENDLABELEDITW comes last with the new text, the parent's reply of
    // 1 renames the item, and the edit control is gone.
    QTest::keyClick(edit, Qt::Key_Return);
    const auto codes = w.parent.NotifyCodes();
    QVERIFY(std::find(codes.begin(), codes.end(), TVN_BEGINLABELEDITW) != codes.end());
    QCOMPARE(codes.back(), TVN_ENDLABELEDITW);
    QCOMPARE(w.parent.received.back().text, QString("omega"));
    QCOMPARE(w.tree->GetItemText(a), QString("omega"));
    QVERIFY(w.tree->GetEditControl() == nullptr);
}

void TreeInputTest::labelEditCancelledOrRefusedLeavesLabel()
{
    EditableTree e;
    TreeWindow& w = e.w;
    HTREEITEM a = e.item;
    QLineEdit* edit = w.tree->EditLabel(a);
    QTest::keyClicks(edit, "zzz");
    // Escape ends the edit with null text and leaves the label unchanged.
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(w.parent.received.back().text.isNull());
    QCOMPARE(w.tree->GetItemText(a), QString("alpha"));

    w.parent.notifyReplies[TVN_ENDLABELEDITW] = 0;  // the parent rejects the new label
    edit = w.tree->EditLabel(a);
    QTest::keyClicks(edit, "zzz");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(w.tree->GetItemText(a), QString("alpha"));

    // A read-only tree refuses EditLabel at once, without sending even the begin notification.
    w.tree->SetReadOnly(TRUE);
    w.parent.Clear();
    QVERIFY(w.tree->EditLabel(a) == nullptr);
    QVERIFY(w.parent.received.empty());
}

void TreeInputTest::labelEditRefusedWhileCursorIsOverSeparator()
{
    TreeWindow w(TreeWindow::kObjectTreeStyle | TVS_EDITLABELS);
    HTREEITEM a = w.Insert("alpha");
    const XHTMLTREEDATA separator = SeparatorTemplate();
    HTREEITEM line = w.Insert("", TVI_ROOT, &separator);
    // A move event puts the cursor over the separator row, which HitTestAtCursor then reports.
    // While it stays there, editing another item is refused without any message.
    QMouseEvent move(QEvent::MouseMove, w.LabelCentre(line), w.tree->viewport()->mapToGlobal(w.LabelCentre(line)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.tree->viewport(), &move);
    QCOMPARE(w.tree->HitTestAtCursor(), line);
    QVERIFY(w.tree->EditLabel(a) == nullptr);
    QVERIFY(w.parent.received.empty());

    QMouseEvent away(QEvent::MouseMove, w.LabelCentre(a), w.tree->viewport()->mapToGlobal(w.LabelCentre(a)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Once the cursor is over alpha, editing is allowed again.
    QApplication::sendEvent(w.tree->viewport(), &away);
    QVERIFY(w.tree->EditLabel(a) != nullptr);
}

void TreeInputTest::labelEditBoxSpansToTheRightEdgeAndKeepsShortcutKeys()
{
    TreeWindow w(TreeWindow::kObjectTreeStyle | TVS_EDITLABELS);
    int shortcuts = 0;
    // Ctrl+S is a shortcut on the parent. While the edit box has focus the key goes to the edit
    // box, not to the shortcut.
    QShortcut shortcut(QKeySequence("Ctrl+S"), &w.parent);
    QObject::connect(&shortcut, &QShortcut::activated, [&] { ++shortcuts; });
    HTREEITEM a = w.Insert("alpha");
    w.tree->SelectItem(a);
    w.Paint();
    QLineEdit* edit = w.tree->EditLabel(a);
    QVERIFY(QTest::qWaitForWindowActive(&w.parent));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    RECT text;
    w.tree->GetItemRectAdjusted(a, &text, TRUE);
    // The box starts two pixels left of the label, but never left of 0, and ends one pixel short
    // of the client area's right edge.
    QCOMPARE(edit->geometry().left(), std::max(text.left - 2, 0));
    QCOMPARE(edit->geometry().right() + 1, w.tree->GetClientRect().right - 1);
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(shortcuts, 0);
    QTest::keyClick(edit, Qt::Key_Escape);
    // After Escape closes the box, the same key on the tree fires the shortcut once.
    QTest::keyClick(w.tree, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(shortcuts, 1);
}

void TreeInputTest::clickOnSelectedLabelStartsEditingAfterDoubleClickTime()
{
    TreeWindow w(TreeWindow::kObjectTreeStyle | TVS_EDITLABELS);
    HTREEITEM a = w.Insert("alpha");
    w.Paint();
    // The first click only selects; waiting past the double-click interval keeps the second click
    // from pairing with it.
    Press(w.tree->viewport(), Qt::LeftButton, w.LabelCentre(a));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QVERIFY(w.tree->GetEditControl() == nullptr);  // the first click only selects
    Press(w.tree->viewport(), Qt::LeftButton, w.LabelCentre(a));
    // A click on the already selected label starts the edit timer. When the timer fires, the edit
    // control appears and the timer stops.
    QVERIFY(w.tree->IsTimerRunning(CXHtmlTree::kEditTimer));
    QTRY_VERIFY(w.tree->GetEditControl() != nullptr);
    QVERIFY(!w.tree->IsTimerRunning(CXHtmlTree::kEditTimer));

    QTest::keyClick(w.tree->GetEditControl(), Qt::Key_Escape);
    QTest::mouseDClick(w.tree->viewport(), Qt::LeftButton, Qt::NoModifier, w.LabelCentre(a));
    QVERIFY(!w.tree->IsTimerRunning(CXHtmlTree::kEditTimer));  // a double click is no click to edit
}

REGISTER_TREE_TEST(TreeInputTest, "input");
#include "TreeInputTest.moc"
