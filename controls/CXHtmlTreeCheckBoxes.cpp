// Check boxes: the control's own state images, check states and their cascade through
// the tree with descendant counts.
#include "controls/CXHtmlTree.h"

#include "controls/CXHtmlTreeCheckBoxImages.h"

using namespace treeview;

// Stores the index in the item's state-image bits, which the delegate reads back by shifting them
// down.
void CXHtmlTree::SetStateImage(HTREEITEM item, int index)
{
    SetItemState(item, INDEXTOSTATEIMAGEMASK(static_cast<UINT>(index)), TVIS_STATEIMAGEMASK);
}

CXHtmlTree::BOOL CXHtmlTree::CreateCheckBoxImageList()
{
    // The list is installed even when building fails; the caller sees the build result.
    const BOOL built = BuildCheckBoxImages(this, StateImages, CheckBoxSize, BackColor);
    SetImageList(&StateImages, TVSIL_STATE);
    return built;
}

// Image indexes follow the strip: 1 unchecked, 2 checked, 3 tri-state, plus 4 for disabled items,
// and 0, a blank cell, for items without a record. With cascading, a parent's image comes from its
// counts: 0 of 5 descendants checked gives 1, 5 of 5 gives 2, and 3 of 5 gives 3.
int CXHtmlTree::GetStateImageIndex(HTREEITEM item) const
{
    const XHTMLTREEDATA* record = FindItemRecord(item);
    if (record == nullptr)
        return 0;
    int index;
    if (CascadeChecks && record->DescendantCount != 0) {
        if (record->CheckedDescendantCount == 0)
            index = 1;
        else if (record->CheckedDescendantCount == record->DescendantCount)
            index = 2;
        else
            index = 3;
    } else {
        index = record->Checked ? 2 : 1;
    }
    return record->Enabled ? index : index + 4;
}

CXHtmlTree::BOOL CXHtmlTree::GetCheck(HTREEITEM item) const
{
    const XHTMLTREEDATA* record = CheckBoxes ? FindItemRecord(item) : nullptr;
    if (record == nullptr)
        return FALSE;
    // A cascading parent reads as checked only when every descendant is checked; tri-state reads
    // as unchecked.
    if (CascadeChecks && record->DescendantCount != 0)
        return record->CheckedDescendantCount > 0 && record->CheckedDescendantCount == record->DescendantCount;
    return record->Checked;
}

void CXHtmlTree::SetCheck(HTREEITEM item, BOOL check)
{
    XHTMLTREEDATA* record = item != nullptr && CheckBoxes ? FindItemRecord(item) : nullptr;
    // Disabled items and separators ignore the call.
    if (record == nullptr || !record->Enabled || record->Separator)
        return;
    check = check ? TRUE : FALSE;
    const int old = record->Checked;
    record->Checked = check;
    SetStateImage(item, GetStateImageIndex(item));
    if (CascadeChecks && check != old) {
        // Delta is how many checked items the change adds to, or removes from, each ancestor's
        // count: the item itself plus each descendant whose state changes. Checking an item with 4
        // descendants, 1 of them checked, gives +4; unchecking one with 2 checked descendants
        // gives -3.
        int delta = check ? record->DescendantCount - record->CheckedDescendantCount + 1
                          : -(record->CheckedDescendantCount + 1);
        CheckBranch(item, check);
        for (HTREEITEM ancestor = GetParentItem(item); ancestor != nullptr; ancestor = GetParentItem(ancestor))
            delta = AdjustAncestorCheckCount(ancestor, delta);
    }
    // The parent is notified even when the state did not change.
    SendTreeMessageToParent(WM_XHTMLTREE_CHECKBOX_CLICKED, item, check);
}

// Sets the item and every descendant, depth-first.
void CXHtmlTree::CheckBranch(HTREEITEM item, BOOL check)
{
    ApplyCheckToItem(item, check);
    for (HTREEITEM child = GetChildItem(item); child != nullptr; child = GetNextSiblingItem(child)) {
        if (ItemHasChildren(child))
            CheckBranch(child, check);
        ApplyCheckToItem(child, check);
    }
}

void CXHtmlTree::ApplyCheckToItem(HTREEITEM item, BOOL check)
{
    XHTMLTREEDATA* record = FindItemRecord(item);
    if (record == nullptr || !record->Enabled)
        return;
    // Separators get the blank image and keep their check data.
    if (record->Separator) {
        SetStateImage(item, 0);
        return;
    }
    record->Checked = check;
    // Checking marks the whole subtree as checked, so the count becomes the full descendant count,
    // with negative counts clamped to 0.
    record->CheckedDescendantCount = check ? std::max(record->DescendantCount, 0) : 0;
    SetStateImage(item, check ? 2 : 1);
}

// Adds delta, clamped at 0, then re-evaluates the ancestor, which is checked only when all its
// descendants are. If that flips it, its own change joins the delta passed further up: a parent
// with 1 of 2 checked that receives +1 becomes checked and hands +2 to the grandparent. Without a
// record, the delta passes through unchanged.
int CXHtmlTree::AdjustAncestorCheckCount(HTREEITEM item, int delta)
{
    XHTMLTREEDATA* record = FindItemRecord(item);
    if (record == nullptr)
        return delta;
    record->CheckedDescendantCount = std::max(record->CheckedDescendantCount + delta, 0);
    const int old = record->Checked;
    record->Checked = record->CheckedDescendantCount == record->DescendantCount ? 1 : 0;
    if (record->Checked != old)
        delta += record->Checked ? 1 : -1;
    SetStateImage(item, GetStateImageIndex(item));
    return delta;
}
