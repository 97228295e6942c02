// Item records and structure: creation, insertion, expansion, selection, removal of
// all items and record lookups.
#include "controls/CXHtmlTree.h"

#include "controls/CXHtmlTreeToolTip.h"

#include <algorithm>

using namespace treeview;

CXHtmlTree::CXHtmlTree(QWidget* parent) : CXHtmlTreeBase(parent)
{
    SetDefaultColors();
}

CXHtmlTree::~CXHtmlTree()
{
    OnDestroy();
    ToolTip.reset();
    StateImages.DeleteImageList();
}

void CXHtmlTree::OnDestroy()
{
    FreeItemRecords();
}

CXHtmlTree::DWORD CXHtmlTree::PreCreateWindow(DWORD style)
{
    return CXHtmlTreeBase::PreCreateWindow(style | TVS_NOTOOLTIPS);
}

void CXHtmlTree::PreSubclassWindow()
{
    if (GetStyle() & TVS_CHECKBOXES)
        CheckBoxes = 1;
    ModifyStyle(TVS_CHECKBOXES, TVS_NOTOOLTIPS);
    ModifyStyle(0, TVS_DISABLEDRAGDROP);
    if (CheckBoxes)
        CreateCheckBoxImageList();
    CXHtmlTreeBase::PreSubclassWindow();
}

CXHtmlTree& CXHtmlTree::EnableImages(BOOL enable)
{
    ImagesEnabled = enable;
    return *this;
}

CXHtmlTree& CXHtmlTree::SetReadOnly(BOOL readOnly)
{
    ReadOnly = readOnly;
    return *this;
}

CXHtmlTree::HTREEITEM CXHtmlTree::InsertItem(const QString& text, int image, int selectedImage, HTREEITEM parent,
                                             HTREEITEM insertAfter)
{
    TVINSERTSTRUCTW insert;
    insert.hParent = parent;
    insert.hInsertAfter = insertAfter;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = text;
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    return InsertItemWithData(insert, nullptr);
}

CXHtmlTree::HTREEITEM CXHtmlTree::InsertItemWithData(const TVINSERTSTRUCTW& insert, const XHTMLTREEDATA* templateData)
{
    auto record = std::make_unique<XHTMLTREEDATA>();
    if (templateData != nullptr) {
        record->Checked = templateData->Checked;
        record->Enabled = templateData->Enabled;
        record->Separator = templateData->Separator;
        record->Format.TextColor = templateData->Format.TextColor;
        record->Format.BackColor = templateData->Format.BackColor;
        record->Format.TextBackColor = templateData->Format.TextBackColor;
        record->Format.Bold = templateData->Format.Bold;
        record->Format.Italic = templateData->Format.Italic;
        record->Format.Underline = templateData->Format.Underline;
        record->Format.StrikeOut = templateData->Format.StrikeOut;
    }

    TVINSERTSTRUCTW request = insert;
    if (!ImagesEnabled) {
        request.item.iImage = XHTMLTREE_NO_IMAGE;
        request.item.iSelectedImage = XHTMLTREE_NO_IMAGE;
    }
    UINT stateIndex = record->Checked && CheckBoxes ? 2 : 1;
    if (!record->Enabled)
        stateIndex += 4;
    request.item.mask |= TVIF_STATE;
    request.item.state = INDEXTOSTATEIMAGEMASK(stateIndex);
    request.item.stateMask = TVIS_STATEIMAGEMASK;

    HTREEITEM item = CXHtmlTreeBase::InsertItem(request);
    if (item == nullptr)
        return nullptr;  // the record goes with the unique pointer

    const bool checked = record->Checked != 0;
    // A record left under a reused handle by an item removed outside the control goes now.
    ItemMap[item] = std::move(record);
    if (CascadeChecks) {
        int delta = checked ? 1 : 0;
        for (HTREEITEM ancestor = GetParentItem(item); ancestor != nullptr; ancestor = GetParentItem(ancestor)) {
            AdjustDescendantCount(ancestor, 1);
            delta = AdjustAncestorCheckCount(ancestor, delta);
        }
    }
    return item;
}

CXHtmlTree::LRESULT CXHtmlTree::SendTreeMessageToParent(UINT message, HTREEITEM item, LPARAM lParam)
{
    platform::MessageTarget* receiver = GetParentTarget();
    if (receiver == nullptr)
        return 0;
    XHTMLTREENOTIFY notify;
    notify.TreeWindow = this;
    notify.ControlId = GetDlgCtrlID();
    notify.Item = item;
    return receiver->Send(message, reinterpret_cast<uintptr_t>(&notify), lParam);
}

int CXHtmlTree::AdjustDescendantCount(HTREEITEM item, int delta)
{
    XHTMLTREEDATA* record = FindItemRecord(item);
    if (record == nullptr)
        return 0;
    record->DescendantCount = std::max(record->DescendantCount + delta, 0);
    return record->DescendantCount;
}

XHTMLTREEDATA* CXHtmlTree::FindItemRecord(HTREEITEM item) const
{
    if (item == nullptr || Destroying)
        return nullptr;
    auto found = ItemMap.find(item);
    return found != ItemMap.end() ? found->second.get() : nullptr;
}

CXHtmlTree::BOOL CXHtmlTree::IsSeparatorItem(HTREEITEM item) const
{
    const XHTMLTREEDATA* record = FindItemRecord(item);
    return record != nullptr ? record->Separator : FALSE;
}

QString CXHtmlTree::GetItemDisplayText(HTREEITEM item, BOOL) const
{
    if (item == nullptr)
        return QString("");
    return GetItemText(item);
}

bool CXHtmlTree::IsEnabledRecord(HTREEITEM item) const
{
    const XHTMLTREEDATA* record = FindItemRecord(item);
    return record != nullptr && record->Enabled;
}

CXHtmlTree::BOOL CXHtmlTree::Expand(HTREEITEM item, UINT code)
{
    if (NodeOf(item) != nullptr && ItemHasChildren(item) && IsEnabledRecord(item)) {
        XHTMLTREEDATA* record = FindItemRecord(item);
        const int old = record->Expanded;
        if (code == TVE_COLLAPSE || code == TVE_COLLAPSERESET)
            record->Expanded = 0;
        else if (code == TVE_EXPAND)
            record->Expanded = 1;
        else if (code == TVE_TOGGLE)
            record->Expanded = !old;
        if (record->Expanded != old)
            SendTreeMessageToParent(WM_XHTMLTREE_ITEM_EXPANDED, item, record->Expanded);
    }
    return CXHtmlTreeBase::Expand(item, code);
}

void CXHtmlTree::ExpandSubtree(HTREEITEM item)
{
    if (!ItemHasChildren(item))
        return;
    Expand(item, TVE_EXPAND);
    for (HTREEITEM child = GetChildItem(item); child != nullptr; child = GetNextSiblingItem(child))
        ExpandSubtree(child);
}

void CXHtmlTree::CollapseSubtree(HTREEITEM item)
{
    if (!ItemHasChildren(item))
        return;
    Expand(item, TVE_COLLAPSE);
    HTREEITEM first = GetChildItem(item);
    if (!ItemHasChildren(first))
        return;
    for (HTREEITEM child = first; child != nullptr; child = GetNextSiblingItem(child))
        CollapseSubtree(child);
}

void CXHtmlTree::CollapseAllItems()
{
    HTREEITEM root = GetRootItem();
    if (root == nullptr)
        return;
    for (HTREEITEM item = root; item != nullptr; item = GetNextSiblingItem(item))
        CollapseSubtree(item);
    SelectItem(root);
    SendHScroll(SB_LEFT);
    UpdateWindow();
}

CXHtmlTree::BOOL CXHtmlTree::SelectItem(HTREEITEM item)
{
    if (item == GetSelectedItem())
        return TRUE;
    HTREEITEM target = item;
    if (IsEnabledRecord(item)) {
        if (platform::MessageTarget* receiver = GetParentTarget()) {
            NMTREEVIEWW change;
            FillHeader(&change.hdr, TVN_SELCHANGEDW);
            change.action = 0;
            change.itemNew.hItem = item;
            receiver->Send(WM_NOTIFY, static_cast<uintptr_t>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&change.hdr));
        }
    } else {
        target = GetSelectedItem();
        if (target == nullptr)
            return TRUE;
    }
    return CXHtmlTreeBase::Select(target, TVGN_CARET);
}

CXHtmlTree::BOOL CXHtmlTree::DeleteAllItems()
{
    CollapseAllItems();
    const int saved = Destroying;
    Destroying = 1;
    const BOOL result = CXHtmlTreeBase::DeleteAllItems();
    FreeItemRecords();
    Destroying = saved;
    HotCheckItem = nullptr;
    return result;
}

void CXHtmlTree::FreeItemRecords()
{
    const int saved = Destroying;
    Destroying = 1;
    ItemMap.clear();
    Destroying = saved;
}

CXHtmlTree& CXHtmlTree::SetCascadeChecks(BOOL cascade)
{
    CascadeChecks = cascade;
    return *this;
}

CXHtmlTree& CXHtmlTree::SetSelectOnCheck(BOOL select)
{
    SelectOnCheck = select;
    return *this;
}

CXHtmlTree& CXHtmlTree::SetCustomColors(COLORREF back, COLORREF text)
{
    CustomBackColor = back;
    CustomTextColor = text;
    SetDefaultColors();
    Invalidate();
    return *this;
}

CXHtmlTree& CXHtmlTree::SetCheckBoxSize(int size)
{
    CheckBoxSize = size;
    return *this;
}

void CXHtmlTree::SetItemTipText(HTREEITEM item, const QString& text, int width)
{
    if (XHTMLTREEDATA* record = FindItemRecord(item)) {
        record->TipText = text;
        record->TipWidth = width;
    }
}

void CXHtmlTree::SetItemLink(HTREEITEM item, BOOL hasLink, int left, int right)
{
    if (XHTMLTREEDATA* record = FindItemRecord(item)) {
        record->Format.HasLink = hasLink;
        record->Format.LinkRect.left = left;
        record->Format.LinkRect.right = right;
    }
}
