/*
 * Paints each item from the tree's LayoutOf slots, so the drawing matches HitTest: first the state
 * image, then the normal image, then the label. Label colours come from the custom-draw record
 * that drawRow fills just before calling paint, so changes the handler made at item pre-paint
 * apply. sizeHint gives the content width and the shared item height.
 */
#include "controls/CXHtmlTreeDelegate.h"

#include "controls/CXHtmlTreeBase.h"
#include "controls/CXHtmlTreeImageList.h"

#include <QPainter>

using namespace treeview;

CXHtmlTreeDelegate::CXHtmlTreeDelegate(CXHtmlTreeBase* tree) : QAbstractItemDelegate(tree), tree_(tree) {}

void CXHtmlTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const TreeNode* node = CXHtmlTreeModel::NodeOf(index);
    CXHtmlTreeBase::ItemLayout layout;
    if (!tree_->LayoutOf(node, &layout))
        return;
    // Images are vertically centred in their slot: a 20-pixel slot and 16-pixel images put the
    // image 2 pixels down.
    auto centred = [](const RECT& slot, const CXHtmlTreeImageList* list) {
        return QPoint(slot.left, slot.top + (slot.Height() - list->Height()) / 2);
    };
    if (const CXHtmlTreeImageList* states = tree_->GetImageList(TVSIL_STATE); states != nullptr && !layout.stateIcon.IsEmpty())
        states->Draw(painter, static_cast<int>((node->state & TVIS_STATEIMAGEMASK) >> 12), centred(layout.stateIcon, states));
    if (const CXHtmlTreeImageList* images = tree_->GetImageList(TVSIL_NORMAL); images != nullptr && !layout.icon.IsEmpty()) {
        // The selected item uses its selected-image index.
        const int image = node == tree_->GetSelectedItem() ? node->selectedImage : node->image;
        images->Draw(painter, image, centred(layout.icon, images));
    }
    const NMTVCUSTOMDRAW& draw = tree_->CurrentItemDraw();
    const QRect label = layout.label.ToQRect();
    painter->fillRect(label, ToQColor(draw.clrTextBk));
    painter->setPen(ToQColor(draw.clrText));
    painter->setFont(tree_->font());
    painter->drawText(label, Qt::AlignCenter | Qt::TextSingleLine, node->text);
}

QSize CXHtmlTreeDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const TreeNode* node = CXHtmlTreeModel::NodeOf(index);
    // A null node still reports the row height, with width 0.
    return QSize(node != nullptr ? tree_->ContentWidth(node) : 0, tree_->ItemHeight());
}
