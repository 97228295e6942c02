/*
 * Provides the test windows for the tree control. RecordingParent::Send decodes each message's
 * payload while the pointed-to structures still exist and appends a ReceivedMessage to received.
 * It then calls onMessage and answers from notifyReplies (WM_NOTIFY, by notification code) or
 * replies (by message id), else 0. Of and NotifyCodes filter the record in arrival order.
 * TreeWindow shows a RecordingParent with a CXHtmlTree inside and links the parent's tree pointer
 * so expansion can be sampled at send time. It also inserts items and finds points to click.
 */
#include "RecordingParent.h"

#include <QTest>

using namespace treeview;

intptr_t RecordingParent::Send(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    ReceivedMessage m;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    if (message == WM_NOTIFY) {
        // The header is read here, while lParam still points at it; received keeps only the copied
        // fields.
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        m.code = header->code;
        m.controlId = static_cast<int>(header->idFrom);
        m.window = header->hwndFrom;
        if (m.code == TVN_SELCHANGEDW || m.code == TVN_SELCHANGINGW) {
            const auto* change = reinterpret_cast<const NMTREEVIEWW*>(lParam);
            m.item = change->itemNew.hItem;
            m.oldItem = change->itemOld.hItem;
        } else if (m.code == TVN_BEGINLABELEDITW || m.code == TVN_ENDLABELEDITW) {
            const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(lParam);
            m.item = info->item.hItem;
            m.text = info->item.pszText;
        }
    } else if (message == WM_XHTMLTREE_CHECKBOX_CLICKED || message == WM_XHTMLTREE_ITEM_EXPANDED ||
               message == WM_XHTMLTREE_DISPLAY_TOOLTIP || message == WM_XHTMLTREE_INIT_TOOLTIP) {
        // The tree's own messages pass their XHTMLTREENOTIFY in wParam. lParam is kept raw; in the
        // tests it matches the new state, 1 after checking or expanding and 0 after unchecking.
        const auto* notify = reinterpret_cast<const XHTMLTREENOTIFY*>(wParam);
        m.item = notify->Item;
        m.controlId = notify->ControlId;
        m.window = notify->TreeWindow;
        // Expansion is sampled only once tree is linked and the item is non-null; otherwise
        // treeExpandedAtSend stays false.
        if (tree != nullptr && m.item != nullptr)
            m.treeExpandedAtSend = (tree->GetItemState(m.item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    } else {
        // Any other message, such as the click messages, is taken to carry its item in lParam,
        // which is null for a click on empty space.
        m.item = reinterpret_cast<HTREEITEM>(lParam);
    }
    received.push_back(m);
    if (onMessage)
        onMessage(m);
    // Notifications are answered by their code and other messages by their id; anything not set
    // replies 0.
    if (message == WM_NOTIFY) {
        auto found = notifyReplies.find(m.code);
        return found != notifyReplies.end() ? found->second : 0;
    }
    auto found = replies.find(message);
    return found != replies.end() ? found->second : 0;
}

std::vector<ReceivedMessage> RecordingParent::Of(uint32_t message) const
{
    std::vector<ReceivedMessage> result;
    for (const ReceivedMessage& m : received)
        if (m.message == message)
            result.push_back(m);
    return result;
}

std::vector<int> RecordingParent::NotifyCodes() const
{
    std::vector<int> codes;
    for (const ReceivedMessage& m : received)
        if (m.message == WM_NOTIFY)
            codes.push_back(m.code);
    return codes;
}

TreeWindow::TreeWindow(DWORD style, QSize treeSize)
{
    // The parent is 100 pixels larger each way than the tree: 400 by 500 for the default 300 by
    // 400.
    parent.resize(treeSize.width() + 100, treeSize.height() + 100);
    tree = new CXHtmlTree(&parent);
    tree->Create(style, QRect(QPoint(0, 0), treeSize), &parent, kControlId);
    parent.tree = tree;
    parent.show();
    if (!QTest::qWaitForWindowExposed(&parent))
        qWarning("the test window was not exposed");
}

QPoint TreeWindow::LabelCentre(HTREEITEM item) const
{
    RECT rect;
    tree->GetItemRect(item, &rect, TRUE);
    return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

QPoint TreeWindow::StateIconCentre(HTREEITEM item) const
{
    CXHtmlTreeBase::ItemLayout layout;
    tree->LayoutOf(tree->NodeOf(item), &layout);
    return QPoint((layout.stateIcon.left + layout.stateIcon.right) / 2, (layout.stateIcon.top + layout.stateIcon.bottom) / 2);
}

HTREEITEM TreeWindow::Insert(const QString& text, HTREEITEM parentItem, const XHTMLTREEDATA* templateData, HTREEITEM after)
{
    TVINSERTSTRUCTW insert;
    insert.hParent = parentItem;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = text;
    return tree->InsertItemWithData(insert, templateData);
}

void TreeWindow::Paint()
{
    // repaint paints at once, so drawing-time record values such as TextRight are already set when
    // Paint returns.
    tree->viewport()->repaint();
}

XHTMLTREEDATA DisabledTemplate()
{
    XHTMLTREEDATA data;
    data.Enabled = 0;
    return data;
}

XHTMLTREEDATA SeparatorTemplate()
{
    XHTMLTREEDATA data;
    data.Separator = 1;
    return data;
}
