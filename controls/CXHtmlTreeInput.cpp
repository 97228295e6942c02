// Input and notifications: keys, clicks, double clicks, selection filtering, label
// editing, the two timers and the click messages.
#include "controls/CXHtmlTree.h"

#include "platform/WindowMessages.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>

using namespace treeview;

// The bool result says whether the notification is handled here, and *result carries the reply.
// The end of a label edit is always passed on as unhandled after the scroll check.
bool CXHtmlTree::OnNotifyReflect(NMHDR* header, LRESULT* result)
{
    switch (header->code) {
    case NM_CUSTOMDRAW:
        *result = OnCustomDraw(reinterpret_cast<NMTVCUSTOMDRAW*>(header));
        return true;
    case NM_CLICK:
        *result = OnClick();
        return true;
    case NM_DBLCLK: {
        bool consumed = false;
        *result = OnDblClick(&consumed);
        return consumed;
    }
    case TVN_BEGINLABELEDITW:
        return OnBeginLabelEdit(result);
    case TVN_ENDLABELEDITW:
        OnEndLabelEdit();
        return false;
    case TVN_SELCHANGEDW:
        return OnSelChanged(reinterpret_cast<const NMTREEVIEWW*>(header));
    case TVN_SELCHANGINGW:
        return OnSelChanging(reinterpret_cast<const NMTREEVIEWW*>(header), result);
    default:
        return CXHtmlTreeBase::OnNotifyReflect(header, result);
    }
}

CXHtmlTree::HTREEITEM CXHtmlTree::HitTestAtCursor(const QPoint* point) const
{
    // Without a point, the cursor position is mapped into viewport coordinates, the space HitTest
    // works in.
    const QPoint at = point != nullptr ? *point : viewport()->mapFromGlobal(GetCursorPos());
    return HitTest(at, nullptr);
}

CXHtmlTree::BOOL CXHtmlTree::IsPrimaryButtonUp() const
{
    // Qt reports the primary button as the left one whatever the system's swap setting.
    return (QGuiApplication::mouseButtons() & Qt::LeftButton) == 0 && !IsLeftButtonDown();
}

CXHtmlTree::BOOL CXHtmlTree::PreTranslateMessage(const MSG& msg)
{
    const bool key = msg.message == WM_CHAR || msg.message == WM_KEYDOWN;
    // While an edit box exists, every key message returns TRUE before any tree shortcut below. So
    // does any other message while Ctrl is held.
    if (GetEditControl() != nullptr && (key || (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)))
        return TRUE;  // the edit box gets the key itself

    // Space toggles the check of the selected item. It returns TRUE even when nothing is selected
    // or a separator is selected, so the base class never sees the space.
    if (msg.message == WM_CHAR && msg.wParam == VK_SPACE && CheckBoxes && !ReadOnly) {
        HTREEITEM selected = GetSelectedItem();
        const XHTMLTREEDATA* record = FindItemRecord(selected);
        if (record != nullptr && !record->Separator)
            SetCheck(selected, !record->Checked);
        return TRUE;
    }
    if (msg.message != WM_KEYDOWN)
        return CXHtmlTreeBase::PreTranslateMessage(msg);

    HTREEITEM selected = GetSelectedItem();
    switch (msg.wParam) {
    case VK_RIGHT:
    case VK_LEFT: {
        const XHTMLTREEDATA* record = FindItemRecord(selected);
        // Left and right only act on an enabled item with descendants that is not already expanded
        // or collapsed as wanted. In any other case the key goes on to the base class.
        if (record != nullptr && record->Enabled && record->DescendantCount != 0) {
            const int wanted = msg.wParam == VK_RIGHT ? 1 : 0;
            if (record->Expanded != wanted) {
                Expand(selected, wanted ? TVE_EXPAND : TVE_COLLAPSE);
                return TRUE;
            }
        }
        break;
    }
    case VK_DOWN:
    case VK_UP: {
        const UINT code = msg.wParam == VK_DOWN ? TVGN_NEXTVISIBLE : TVGN_PREVIOUSVISIBLE;
        HTREEITEM next = GetNextItem(selected, code);
        // Disabled items are skipped: if the two items below the selection are disabled, Down
        // selects the third. If no enabled item is left, the base class handles the key.
        while (next != nullptr && !IsEnabledRecord(next))
            next = GetNextItem(next, code);
        if (next != nullptr) {
            SelectItem(next);
            return TRUE;
        }
        break;
    }
    case VK_MULTIPLY:
        if (selected != nullptr) {
            ExpandSubtree(selected);
            EnsureVisible(selected);
            // After the whole subtree is expanded, the view is scrolled back to its left edge.
            SendHScroll(SB_LEFT);
            return TRUE;
        }
        break;
    case VK_ADD:
    case VK_SUBTRACT:
        if (selected != nullptr) {
            Expand(selected, msg.wParam == VK_ADD ? TVE_EXPAND : TVE_COLLAPSE);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CXHtmlTreeBase::PreTranslateMessage(msg);
}

CXHtmlTree::BOOL CXHtmlTree::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The notification code is in the high word of wParam. The box is repositioned only for
    // notifications from the tree's own edit control.
    const UINT code = static_cast<UINT>(wParam >> 16);
    if ((code == EN_SETFOCUS || code == EN_CHANGE) && GetEditControl() != nullptr &&
        lParam == reinterpret_cast<LPARAM>(GetEditControl()))
        PositionEditControl();
    return CXHtmlTreeBase::OnCommand(wParam, lParam);
}

void CXHtmlTree::OnLButtonDown(UINT flags, QPoint point)
{
    UINT hit = 0;
    HTREEITEM item = HitTest(point, &hit);
    HTREEITEM selected = GetSelectedItem();
    // The old selection loses its highlight before the base class handles the press. clickToEdit
    // is worked out from the selection as it was before the press.
    if (selected != nullptr)
        SetItemState(selected, 0, TVIS_SELECTED);
    // A press on the label of the item that is selected already may begin editing it,
    // once the time for a double click has passed without one.
    const bool clickToEdit = item != nullptr && item == selected && (hit & TVHT_ONITEMLABEL) != 0 &&
                             (GetStyle() & TVS_EDITLABELS) != 0;

    CXHtmlTreeBase::OnLButtonDown(flags, point);
    SelectPressedItem(item);
    // Presses on a check box are not reported to the click-notify window, and neither are presses
    // that hit no item.
    if (item != nullptr && hit != TVHT_ONITEMSTATEICON && ClickNotifyWindow != nullptr)
        ClickNotifyWindow->Send(platform::WM_TREE_LBUTTON_ITEM, hit, reinterpret_cast<LPARAM>(item));
    // When the edit timer fires, OnTimer opens the editor only if the button is up and the cursor
    // is still on the selected label. OnDblClick kills this timer first, so a double click never
    // starts an edit.
    if (clickToEdit)
        SetTimer(kEditTimer, QApplication::doubleClickInterval());
}

// The selected state is set only for a non-null item.
void CXHtmlTree::SelectPressedItem(HTREEITEM item)
{
    SelectItem(item);
    SelectDropTarget(item);
    if (item != nullptr)
        SetItemState(item, TVIS_SELECTED, TVIS_SELECTED);
}

void CXHtmlTree::OnRButtonDown(UINT flags, QPoint point)
{
    HTREEITEM root = GetRootItem();
    // An empty tree ignores right presses entirely.
    if (root == nullptr)
        return;
    if (GetItemState(root, TVIS_SELECTED) & TVIS_SELECTED)
        SetItemState(root, 0, TVIS_SELECTED);
    UINT hit = 0;
    HTREEITEM item = HitTest(point, &hit);
    CXHtmlTreeBase::OnRButtonDown(flags, point);
    SelectPressedItem(item);
    // Unlike the left button, the main window is told of every press, with a null item when
    // nothing was hit.
    if (platform::MessageTarget* mainWindow = GetMainWindowTarget())
        mainWindow->Send(platform::WM_TREE_RBUTTON_ITEM, hit, reinterpret_cast<LPARAM>(item));
}

void CXHtmlTree::OnMouseMove(UINT flags, QPoint point)
{
    CXHtmlTreeBase::OnMouseMove(flags, point);
}

CXHtmlTree::LRESULT CXHtmlTree::OnClick()
{
    UINT hit = 0;
    // The cursor position at the time of the notification decides what was clicked. Separators and
    // misses are ignored.
    HTREEITEM item = HitTest(viewport()->mapFromGlobal(GetCursorPos()), &hit);
    const XHTMLTREEDATA* record = FindItemRecord(item);
    if (record == nullptr || record->Separator)
        return 0;
    if ((hit & TVHT_ONITEMSTATEICON) != 0 && record->Enabled && !ReadOnly) {
        SetCheck(item, !record->Checked);
        if (SelectOnCheck)
            SelectItem(item);
        // While the hot timer runs, the state image index is moved by 8. OnTimer puts back the
        // plain index once the cursor leaves the client area.
        SetStateImage(item, GetStateImageIndex(item) + 8);
        HotCheckItem = item;
        // Polls every 100 ms.
        SetTimer(kHotTimer, 100);
    }
    return 0;
}

CXHtmlTree::LRESULT CXHtmlTree::OnDblClick(bool* consumed)
{
    KillTimer(kEditTimer);  // a double click is no click to edit
    *consumed = false;
    UINT hit = 0;
    HTREEITEM item = HitTest(viewport()->mapFromGlobal(GetCursorPos()), &hit);
    constexpr UINT kOnItemOrButton = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMBUTTON | TVHT_ONITEMSTATEICON;
    // Double clicks elsewhere on the row, such as in the indent, are not handled here.
    if (item == nullptr || (hit & kOnItemOrButton) == 0)
        return 0;
    XHTMLTREEDATA* record = FindItemRecord(item);
    // A disabled item consumes the double click, so it is neither expanded nor collapsed.
    if (record != nullptr && !record->Enabled) {
        *consumed = true;
        return TRUE;
    }
    // Only the record's flag is flipped and the parent told. consumed stays false, so the
    // notification is not marked as handled.
    if (record != nullptr && ItemHasChildren(item)) {
        record->Expanded = !record->Expanded;
        SendTreeMessageToParent(WM_XHTMLTREE_ITEM_EXPANDED, item, record->Expanded);
    }
    return 0;
}

// Vetoes a selection change towards a disabled item by replying TRUE.
bool CXHtmlTree::OnSelChanging(const NMTREEVIEWW* change, LRESULT* result)
{
    const XHTMLTREEDATA* record = FindItemRecord(change->itemNew.hItem);
    if (record != nullptr && !record->Enabled) {
        *result = TRUE;
        return true;
    }
    *result = FALSE;
    return false;
}

bool CXHtmlTree::OnSelChanged(const NMTREEVIEWW* change)
{
    HTREEITEM item = change->itemNew.hItem;
    const XHTMLTREEDATA* record = FindItemRecord(item);
    if (record != nullptr && !record->Enabled) {
        // If a disabled item became selected anyway, the previous item is selected again.
        if (change->itemOld.hItem != nullptr)
            SelectItem(change->itemOld.hItem);
        return true;
    }
    // Repeated notifications for the same item are swallowed. Only a new item is recorded and
    // passed on.
    if (item == PreviousSelection)
        return true;
    PreviousSelection = item;
    return false;
}

bool CXHtmlTree::OnBeginLabelEdit(LRESULT* result)
{
    // The item is taken from the cursor, not from the selection. Editing is refused for separators
    // and in a read-only tree.
    HTREEITEM item = HitTestAtCursor();
    if ((item != nullptr && IsSeparatorItem(item)) || ReadOnly) {
        *result = TRUE;
        return true;
    }
    // The scroll position is saved so OnEndLabelEdit can undo a horizontal scroll caused by
    // editing when the view started at the left edge.
    SavedScrollPos = GetScrollPos(SB_HORZ);
    *result = FALSE;
    return false;
}

void CXHtmlTree::OnEndLabelEdit()
{
    if (SavedScrollPos == 0 && GetScrollPos(SB_HORZ) != 0)
        SendHScroll(SB_LEFT);
}

void CXHtmlTree::PositionEditControl()
{
    QLineEdit* edit = GetEditControl();
    HTREEITEM selected = GetSelectedItem();
    if (edit == nullptr || selected == nullptr)
        return;
    RECT rect;
    GetItemRectAdjusted(selected, &rect, TRUE);
    rect = {rect.left - 2, rect.top - 2, rect.right, rect.bottom};  // grown by 1, moved by (-1, -1)
    rect.left = std::max(rect.left, 0);
    // The box reaches the right edge of the client area whatever the text width. Its left edge is
    // clamped at 0.
    rect.right = GetClientRect().right - 1;
    edit->setGeometry(rect.ToQRect());
    edit->update();
}

void CXHtmlTree::OnTimer(UINT id)
{
    if (id == kHotTimer) {
        const QPoint cursor = viewport()->mapFromGlobal(GetCursorPos());
        // The hot check image stays while the cursor is inside the client area, and the timer
        // keeps polling.
        if (!GetClientRect().Contains(cursor.x(), cursor.y())) {
            KillTimer(kHotTimer);
            if (HotCheckItem != nullptr) {
                SetStateImage(HotCheckItem, GetStateImageIndex(HotCheckItem));
                HotCheckItem = nullptr;
            }
        }
    } else if (id == kEditTimer) {
        HTREEITEM item = HitTestAtCursor();
        // While the button is still held, nothing happens and the timer checks again on its next
        // tick.
        if (IsPrimaryButtonUp()) {
            KillTimer(kEditTimer);
            if (item != nullptr && item == GetSelectedItem() && !IsSeparatorItem(item)) {
                RECT text;
                GetItemRectAdjusted(item, &text, TRUE);
                const QPoint cursor = viewport()->mapFromGlobal(GetCursorPos());
                // The editor opens only if the cursor is still over the label rectangle. Otherwise
                // any open edit box is closed.
                if (text.Contains(cursor.x(), cursor.y()))
                    EditLabel(item);
                else if (QLineEdit* edit = GetEditControl())
                    edit->close();
            }
        }
    }
    // The base class sees every timer id, these two included.
    CXHtmlTreeBase::OnTimer(id);
}
