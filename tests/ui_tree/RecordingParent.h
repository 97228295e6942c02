#pragma once
#include "controls/CXHtmlTree.h"
#include "platform/MessageTarget.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// What a parent window saw of one message, with its payload decoded while it lived.
struct ReceivedMessage {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    int code = 0;                             // notification code of WM_NOTIFY
    treeview::HTREEITEM item = nullptr;       // new item, edited item or notified item
    treeview::HTREEITEM oldItem = nullptr;    // old item of a selection change
    QString text;                             // label text of a label-edit notification
    int controlId = -1;                       // from the header or the XHTMLTREENOTIFY
    QWidget* window = nullptr;
    bool treeExpandedAtSend = false;          // the item's expansion in the tree view then
};

// A window that receives the tree's messages, records them in order and answers with
// the replies set for them.
class RecordingParent : public QWidget, public platform::MessageTarget {
public:
    explicit RecordingParent(QWidget* parent = nullptr) : QWidget(parent) {}

    intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    // Every message, or only those of one id, or only notifications.
    std::vector<ReceivedMessage> received;
    std::vector<ReceivedMessage> Of(uint32_t message) const;
    std::vector<int> NotifyCodes() const;
    void Clear() { received.clear(); }

    std::map<uint32_t, intptr_t> replies;      // by message id
    std::map<int, intptr_t> notifyReplies;     // by notification code
    std::function<void(const ReceivedMessage&)> onMessage;
    CXHtmlTreeBase* tree = nullptr;            // to record the expansion state at sending
};

// A shown parent with a CXHtmlTree created in it the way the object-tree pane does.
struct TreeWindow {
    static constexpr treeview::DWORD kObjectTreeStyle = 0x50001827;
    static constexpr int kControlId = 310;

    explicit TreeWindow(treeview::DWORD style = kObjectTreeStyle, QSize treeSize = {300, 400});
    RecordingParent parent;
    CXHtmlTree* tree;

    // Centre of an item's label, in the tree's client coordinates.
    QPoint LabelCentre(treeview::HTREEITEM item) const;
    QPoint StateIconCentre(treeview::HTREEITEM item) const;
    // Inserts an item with a record made from the template.
    treeview::HTREEITEM Insert(const QString& text, treeview::HTREEITEM parentItem = treeview::TVI_ROOT,
                               const XHTMLTREEDATA* templateData = nullptr,
                               treeview::HTREEITEM after = treeview::TVI_LAST);
    void Paint();
};

XHTMLTREEDATA DisabledTemplate();
XHTMLTREEDATA SeparatorTemplate();
