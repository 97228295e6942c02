#include "controls/CXHtmlTreeBase.h"

#include "controls/CXHtmlTreeDelegate.h"
#include "controls/CXHtmlTreeImageList.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>

using namespace treeview;

CXHtmlTreeBase::CXHtmlTreeBase(QWidget* parent)
    : QTreeView(parent), model_(new CXHtmlTreeModel(this)), delegate_(new CXHtmlTreeDelegate(this))
{
    setModel(model_);
    setItemDelegate(delegate_);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false);
    setAnimated(false);
    setUniformRowHeights(true);
    setIndentation(19);
    setAutoScroll(false);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    ApplyStyle();
}

CXHtmlTreeBase::~CXHtmlTreeBase()
{
    for (const auto& [id, qtId] : timers_)
        killTimer(qtId);
}

BOOL CXHtmlTreeBase::Create(DWORD style, const QRect& rect, QWidget* parent, UINT id)
{
    style_ = PreCreateWindow(style);
    controlId_ = static_cast<int>(id);
    if (parent != nullptr && parentWidget() != parent)
        setParent(parent);
    setGeometry(rect);
    ApplyStyle();
    PreSubclassWindow();
    if ((style_ & 0x10000000u) != 0)  // visible
        show();
    return TRUE;
}

void CXHtmlTreeBase::ModifyStyle(DWORD remove, DWORD add)
{
    style_ = (style_ & ~remove) | add;
    ApplyStyle();
}

void CXHtmlTreeBase::ApplyStyle()
{
    setRootIsDecorated((style_ & TVS_LINESATROOT) != 0);
    setFrameShape((style_ & WS_BORDER) != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
    viewport()->update();
}

platform::MessageTarget* CXHtmlTreeBase::GetParentTarget() const
{
    if (auto* parent = dynamic_cast<platform::MessageTarget*>(parentWidget()))
        return parent;
    return owner_;
}

platform::MessageTarget* CXHtmlTreeBase::GetMainWindowTarget() const
{
    QWidget* top = nullptr;
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget())
        top = w;
    return dynamic_cast<platform::MessageTarget*>(top);
}

RECT CXHtmlTreeBase::GetClientRect() const
{
    return RECT::From(viewport()->rect());
}

void CXHtmlTreeBase::Invalidate()
{
    viewport()->update();
}

void CXHtmlTreeBase::UpdateWindow()
{
    if (isVisible())
        viewport()->repaint();
}

int CXHtmlTreeBase::GetScrollPos(int bar) const
{
    return bar == SB_HORZ ? horizontalScrollBar()->value() : verticalScrollBar()->value();
}

void CXHtmlTreeBase::SendHScroll(int code)
{
    if (code == SB_LEFT)
        horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void CXHtmlTreeBase::SetTimer(UINT id, int milliseconds)
{
    KillTimer(id);
    timers_[id] = startTimer(milliseconds);
}

void CXHtmlTreeBase::KillTimer(UINT id)
{
    auto found = timers_.find(id);
    if (found == timers_.end())
        return;
    killTimer(found->second);
    timers_.erase(found);
}

QPoint CXHtmlTreeBase::GetCursorPos() const
{
    return cursorKnown_ ? cursorPos_ : QCursor::pos();
}

HTREEITEM CXHtmlTreeBase::InsertItem(const TVINSERTSTRUCTW& insert)
{
    TreeNode* parent = model_->Root();
    if (insert.hParent != nullptr && insert.hParent != TVI_ROOT) {
        parent = model_->Resolve(insert.hParent);
        if (parent == nullptr)
            return nullptr;
    }
    auto node = std::make_unique<TreeNode>();
    const TVITEMW& item = insert.item;
    if (item.mask & TVIF_TEXT)
        node->text = item.pszText.isNull() ? QString("") : item.pszText;
    if (item.mask & TVIF_IMAGE)
        node->image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE)
        node->selectedImage = item.iSelectedImage;
    if (item.mask & TVIF_STATE)
        node->state = item.state & item.stateMask & ~(TVIS_SELECTED | TVIS_DROPHILITED | TVIS_EXPANDED);
    if (item.mask & TVIF_PARAM)
        node->lParam = item.lParam;
    const bool firstChild = parent->children.empty() && parent != model_->Root();
    TreeNode* added = model_->Insert(parent, insert.hInsertAfter, std::move(node));
    if (firstChild)
        RepaintItem(parent);  // the parent gains its button
    return added;
}

BOOL CXHtmlTreeBase::DeleteAllItems()
{
    if (edit_ != nullptr)
        EndLabelEdit(false);
    if (caret_ != nullptr) {
        NMTREEVIEWW change;
        FillHeader(&change.hdr, TVN_SELCHANGEDW);
        change.action = TVC_UNKNOWN;
        change.itemOld = DescribeItem(caret_);
        SendNotify(&change.hdr);
    }
    caret_ = nullptr;
    dropHilite_ = nullptr;
    model_->RemoveAll();
    return TRUE;
}

HTREEITEM CXHtmlTreeBase::GetNextItem(HTREEITEM item, UINT code) const
{
    const TreeNode* root = model_->Root();
    TreeNode* node = model_->Resolve(item);
    auto firstChild = [](const TreeNode* n) -> TreeNode* { return n->children.empty() ? nullptr : n->children.front().get(); };
    auto sibling = [this](const TreeNode* n, int step) -> TreeNode* {
        const int row = model_->RowOf(n) + step;
        const auto& list = n->parent->children;
        return row >= 0 && static_cast<size_t>(row) < list.size() ? list[static_cast<size_t>(row)].get() : nullptr;
    };
    auto expanded = [](const TreeNode* n) { return (n->state & TVIS_EXPANDED) != 0 && !n->children.empty(); };
    switch (code) {
    case TVGN_ROOT:
        return firstChild(root);
    case TVGN_CARET:
        return caret_;
    case TVGN_DROPHILITE:
        return dropHilite_;
    case TVGN_FIRSTVISIBLE:
        return model_->NodeOf(indexAt(QPoint(header()->sectionViewportPosition(0), 0)));
    case TVGN_LASTVISIBLE: {
        TreeNode* last = root->children.empty() ? nullptr : root->children.back().get();
        while (last != nullptr && expanded(last))
            last = last->children.back().get();
        return last;
    }
    default:
        break;
    }
    if (node == nullptr)
        return nullptr;
    switch (code) {
    case TVGN_NEXT:
        return sibling(node, 1);
    case TVGN_PREVIOUS:
        return sibling(node, -1);
    case TVGN_PARENT:
        return node->parent == root ? nullptr : node->parent;
    case TVGN_CHILD:
        return firstChild(node);
    case TVGN_NEXTVISIBLE: {
        if (expanded(node))
            return firstChild(node);
        for (const TreeNode* n = node; n != root; n = n->parent)
            if (TreeNode* next = sibling(n, 1))
                return next;
        return nullptr;
    }
    case TVGN_PREVIOUSVISIBLE: {
        TreeNode* prev = sibling(node, -1);
        if (prev == nullptr)
            return node->parent == root ? nullptr : node->parent;
        while (expanded(prev))
            prev = prev->children.back().get();
        return prev;
    }
    default:
        return nullptr;
    }
}

BOOL CXHtmlTreeBase::ItemHasChildren(HTREEITEM item) const
{
    const TreeNode* node = model_->Resolve(item);
    return node != nullptr && !node->children.empty();
}

QString CXHtmlTreeBase::GetItemText(HTREEITEM item) const
{
    const TreeNode* node = model_->Resolve(item);
    return node != nullptr ? node->text : QString();
}

BOOL CXHtmlTreeBase::SetItemText(HTREEITEM item, const QString& text)
{
    TreeNode* node = model_->Resolve(item);
    if (node == nullptr)
        return FALSE;
    node->text = text;
    model_->NotifyChanged(node);
    return TRUE;
}

BOOL CXHtmlTreeBase::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    const TreeNode* node = model_->Resolve(item);
    if (node == nullptr)
        return FALSE;
    image = node->image;
    selectedImage = node->selectedImage;
    return TRUE;
}

UINT CXHtmlTreeBase::GetItemState(HTREEITEM item, UINT mask) const
{
    const TreeNode* node = model_->Resolve(item);
    return node != nullptr ? node->state & mask : 0;
}

BOOL CXHtmlTreeBase::SetItemState(HTREEITEM item, UINT state, UINT mask)
{
    TreeNode* node = model_->Resolve(item);
    if (node == nullptr)
        return FALSE;
    // Expansion changes only through Expand.
    mask &= ~TVIS_EXPANDED;
    node->state = (node->state & ~mask) | (state & mask);
    RepaintItem(node);
    return TRUE;
}

BOOL CXHtmlTreeBase::Expand(HTREEITEM item, UINT code)
{
    return ExpandNode(model_->Resolve(item), code & TVE_ACTIONMASK);
}

BOOL CXHtmlTreeBase::ExpandNode(TreeNode* node, UINT action)
{
    if (node == nullptr || node->children.empty() || action == 0)
        return FALSE;
    const bool isExpanded = (node->state & TVIS_EXPANDED) != 0;
    const bool expand = action == TVE_EXPAND || (action == TVE_TOGGLE && !isExpanded);
    if (expand == isExpanded)
        return TRUE;
    const QModelIndex index = model_->IndexOf(node);
    if (expand) {
        node->state |= TVIS_EXPANDED;
        QTreeView::expand(index);
    } else {
        node->state &= ~TVIS_EXPANDED;
        QTreeView::collapse(index);
    }
    RepaintItem(node);
    return TRUE;
}

BOOL CXHtmlTreeBase::Select(HTREEITEM item, UINT code)
{
    TreeNode* node = model_->Resolve(item);
    if (item != nullptr && node == nullptr)
        return FALSE;
    switch (code) {
    case TVGN_CARET:
        return SelectCaret(node, TVC_UNKNOWN);
    case TVGN_DROPHILITE:
        MoveMark(dropHilite_, node, TVIS_DROPHILITED);
        return TRUE;
    case TVGN_FIRSTVISIBLE:
        if (node == nullptr)
            return FALSE;
        EnsureVisible(node);
        scrollTo(model_->IndexOf(node), QAbstractItemView::PositionAtTop);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CXHtmlTreeBase::SelectCaret(TreeNode* node, UINT cause)
{
    if (node == caret_)
        return TRUE;
    NMTREEVIEWW change;
    FillHeader(&change.hdr, TVN_SELCHANGINGW);
    change.action = cause;
    change.itemOld = DescribeItem(caret_);
    change.itemNew = DescribeItem(node);
    if (SendNotify(&change.hdr) != 0)
        return FALSE;
    MoveMark(caret_, node, TVIS_SELECTED);
    if (node != nullptr)
        EnsureVisible(node);
    change.itemOld = DescribeItem(change.itemOld.hItem);
    change.itemNew = DescribeItem(node);
    FillHeader(&change.hdr, TVN_SELCHANGEDW);
    SendNotify(&change.hdr);
    return TRUE;
}

BOOL CXHtmlTreeBase::EnsureVisible(HTREEITEM item)
{
    TreeNode* node = model_->Resolve(item);
    if (node == nullptr)
        return FALSE;
    for (TreeNode* p = node->parent; p != nullptr && p != model_->Root(); p = p->parent)
        ExpandNode(p, TVE_EXPAND);
    scrollTo(model_->IndexOf(node), QAbstractItemView::EnsureVisible);
    return TRUE;
}

UINT CXHtmlTreeBase::GetVisibleCount() const
{
    return static_cast<UINT>(viewport()->height() / std::max(ItemHeight(), 1));
}

CXHtmlTreeImageList* CXHtmlTreeBase::SetImageList(CXHtmlTreeImageList* list, int which)
{
    CXHtmlTreeImageList*& slot = which == TVSIL_STATE ? stateImages_ : normalImages_;
    CXHtmlTreeImageList* old = slot;
    slot = list;
    UpdateItemHeight();
    return old;
}

CXHtmlTreeImageList* CXHtmlTreeBase::GetImageList(int which) const
{
    return which == TVSIL_STATE ? stateImages_ : normalImages_;
}

treeview::LRESULT CXHtmlTreeBase::SendNotify(NMHDR* header)
{
    LRESULT result = 0;
    if (OnNotifyReflect(header, &result))
        return result;
    platform::MessageTarget* parent = GetParentTarget();
    if (parent == nullptr)
        return 0;
    return parent->Send(WM_NOTIFY, static_cast<WPARAM>(controlId_), reinterpret_cast<LPARAM>(header));
}

bool CXHtmlTreeBase::OnNotifyReflect(NMHDR*, treeview::LRESULT*)
{
    return false;
}

void CXHtmlTreeBase::FillHeader(NMHDR* header, int code) const
{
    header->hwndFrom = const_cast<CXHtmlTreeBase*>(this);
    header->idFrom = static_cast<uintptr_t>(controlId_);
    header->code = code;
}

TVITEMW CXHtmlTreeBase::DescribeItem(HTREEITEM item) const
{
    TVITEMW described;
    const TreeNode* node = model_->Resolve(item);
    if (node == nullptr)
        return described;
    described.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    described.hItem = item;
    described.state = node->state;
    described.stateMask = 0xFFFF;
    described.lParam = node->lParam;
    return described;
}

void CXHtmlTreeBase::MoveMark(HTREEITEM& holder, TreeNode* node, UINT bit)
{
    if (TreeNode* old = model_->Resolve(holder)) {
        old->state &= ~bit;
        RepaintItem(old);
    }
    holder = node;
    if (node != nullptr) {
        node->state |= bit;
        RepaintItem(node);
    }
}

void CXHtmlTreeBase::RepaintItem(const TreeNode* node)
{
    model_->NotifyChanged(node);
}
