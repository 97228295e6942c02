// Geometry and painting of the tree-view control: item rectangles, hit tests, the
// background, the lines and buttons, and the custom-draw stages around every item.
#include "controls/CXHtmlTreeBase.h"

#include "controls/CXHtmlTreeImageList.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

using namespace treeview;

namespace {

constexpr int kLabelMargin = 2;  // blank space left and right of a label's text
constexpr int kButtonSize = 9;   // expand / collapse button edge

}  // namespace

// Height shared by every row: the font's line height plus 3, raised to the taller of the normal
// and state image lists when either is created. For example, a 13-pixel font gives 16, and
// 18-pixel state images make it 18. The delegate's sizeHint reports this value, so it sets the row
// pitch.
int CXHtmlTreeBase::ItemHeight() const
{
    int height = fontMetrics().height() + 3;
    if (normalImages_ != nullptr && normalImages_->IsCreated())
        height = std::max(height, normalImages_->Height());
    if (stateImages_ != nullptr && stateImages_->IsCreated())
        height = std::max(height, stateImages_->Height());
    return height;
}

// Heights are not cached. A delayed relayout makes the view ask the delegate's sizeHint again, so
// a new font or image list takes effect, and the viewport is then repainted.
void CXHtmlTreeBase::UpdateItemHeight()
{
    scheduleDelayedItemsLayout();
    viewport()->update();
}

// Zero unless a state list is created and the node carries a state-image index. Items without one
// get no state slot, so their icon and label move left.
int CXHtmlTreeBase::StateIconWidth(const TreeNode* node) const
{
    const bool shown = stateImages_ != nullptr && stateImages_->IsCreated() && (node->state & TVIS_STATEIMAGEMASK) != 0;
    return shown ? stateImages_->Width() : 0;
}

// The same for every node: the slot is reserved whenever the normal list exists, even for an item
// that shows no image.
int CXHtmlTreeBase::IconWidth() const
{
    return normalImages_ != nullptr && normalImages_->IsCreated() ? normalImages_->Width() : 0;
}

// Text advance plus kLabelMargin on each side.
int CXHtmlTreeBase::LabelWidth(const TreeNode* node) const
{
    return fontMetrics().horizontalAdvance(node->text) + 2 * kLabelMargin;
}

int CXHtmlTreeBase::ContentWidth(const TreeNode* node) const
{
    return StateIconWidth(node) + IconWidth() + LabelWidth(node);
}

// Splits the view's rectangle for the node into three slots placed left to right from its left
// edge: state image, image, label, all with exclusive bottoms. For left 40, a 16-pixel state
// image, 16-pixel icons and a 50-pixel label: state 40 to 56, icon 56 to 72, label 72 to 122.
// Returns false for a null node or when the view gives no valid rectangle; callers treat that as
// nothing to paint or hit.
bool CXHtmlTreeBase::LayoutOf(const TreeNode* node, ItemLayout* layout) const
{
    if (node == nullptr)
        return false;
    const QRect item = visualRect(model_->IndexOf(node));
    if (!item.isValid())
        return false;
    const int top = item.top();
    const int bottom = item.top() + item.height();
    // The row starts at x 0 so it covers the indentation, and it reaches at least the viewport's
    // right edge.
    layout->row = {0, top, std::max(viewport()->width(), item.left() + item.width()), bottom};
    const int stateLeft = item.left();
    const int iconLeft = stateLeft + StateIconWidth(node);
    const int labelLeft = iconLeft + IconWidth();
    layout->stateIcon = {stateLeft, top, iconLeft, bottom};
    layout->icon = {iconLeft, top, labelLeft, bottom};
    layout->label = {labelLeft, top, labelLeft + LabelWidth(node), bottom};
    return true;
}

// With textOnly, the label slot; otherwise the whole row cut to the viewport width. FALSE for a
// null rect or an item that cannot be resolved or laid out.
BOOL CXHtmlTreeBase::GetItemRect(HTREEITEM item, RECT* rect, BOOL textOnly) const
{
    ItemLayout layout;
    if (rect == nullptr || !LayoutOf(model_->Resolve(item), &layout))
        return FALSE;
    if (textOnly) {
        *rect = layout.label;
    } else {
        *rect = layout.row;
        rect->right = viewport()->width();
    }
    return TRUE;
}

// Points outside the viewport get only the direction flags and no item; two flags may combine,
// such as above and left. Inside, the row is found by probing at column 0's x at the point's y, so
// a point anywhere across the row finds its item. A row with no item gives TVHT_NOWHERE.
HTREEITEM CXHtmlTreeBase::HitTest(QPoint point, UINT* flags) const
{
    UINT hit = 0;
    const QRect client = viewport()->rect();
    if (point.y() < 0)
        hit |= TVHT_ABOVE;
    if (point.y() >= client.height())
        hit |= TVHT_BELOW;
    if (point.x() < 0)
        hit |= TVHT_TOLEFT;
    if (point.x() >= client.width())
        hit |= TVHT_TORIGHT;
    TreeNode* node = nullptr;
    ItemLayout layout;
    if (hit == 0) {
        node = model_->NodeOf(indexAt(QPoint(header()->sectionViewportPosition(0), point.y())));
        if (node == nullptr || !LayoutOf(node, &layout)) {
            node = nullptr;
            hit = TVHT_NOWHERE;
        }
    }
    if (node != nullptr) {
        const int x = point.x();
        const int itemLeft = layout.stateIcon.left;
        // The same conditions under which drawBranches draws a button: buttons on, children
        // present, and a column for the node's level.
        const bool hasButton = (style_ & TVS_HASBUTTONS) != 0 && !node->children.empty() &&
                               (node->Level() > 0 || rootIsDecorated());
        // The button sits in the single indentation column just left of the item, the one
        // drawBranches draws it in; anything further left counts as indent.
        if (x < itemLeft)
            hit = hasButton && x >= itemLeft - indentation() ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
        else if (x < layout.stateIcon.right)
            hit = TVHT_ONITEMSTATEICON;
        else if (x < layout.icon.right)
            hit = TVHT_ONITEMICON;
        else if (x < layout.label.right)
            hit = TVHT_ONITEMLABEL;
        else
            hit = TVHT_ONITEMRIGHT;
    }
    if (flags != nullptr)
        *flags = hit;
    return node;
}

BOOL CXHtmlTreeBase::OnEraseBkgnd(QPainter* painter)
{
    painter->fillRect(viewport()->rect(), palette().color(QPalette::Base));
    return TRUE;
}

// The inner scope ends its painter before the base paintEvent opens its own on the viewport, since
// Qt allows only one active painter per device. The pre-paint answer is kept in prePaintResult_
// for drawRow to test; the hdc in the record is only valid inside this scope.
void CXHtmlTreeBase::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(viewport());
        painter.setClipRegion(event->region());
        OnEraseBkgnd(&painter);
        NMTVCUSTOMDRAW draw;
        FillHeader(&draw.nmcd.hdr, NM_CUSTOMDRAW);
        draw.nmcd.dwDrawStage = CDDS_PREPAINT;
        draw.nmcd.hdc = &painter;
        draw.nmcd.rc = GetClientRect();
        prePaintResult_ = SendNotify(&draw.nmcd.hdr);
    }
    QTreeView::paintEvent(event);
}

// Runs once per visible row, inside the base paintEvent, after the pre-paint notice. The record
// lives in itemDraw_ so that the delegate, reached from here, reads the colours the handler may
// have changed at item pre-paint.
void CXHtmlTreeBase::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Notifications need a non-const tree, while Qt calls this through a const override.
    auto* self = const_cast<CXHtmlTreeBase*>(this);
    TreeNode* node = model_->NodeOf(index);
    ItemLayout layout;
    if (!LayoutOf(node, &layout))
        return;
    const bool selected = node == caret_;
    // CDIS_SELECTED is reported even without focus, but the highlight colours need focus or
    // TVS_SHOWSELALWAYS. A drop-highlighted item is coloured too.
    const bool showSelection = selected && (hasFocus() || (style_ & TVS_SHOWSELALWAYS) != 0);
    const bool highlighted = showSelection || (node->state & TVIS_DROPHILITED) != 0;
    const QPalette& colors = palette();

    NMTVCUSTOMDRAW& draw = itemDraw_;
    draw = NMTVCUSTOMDRAW {};
    FillHeader(&draw.nmcd.hdr, NM_CUSTOMDRAW);
    draw.nmcd.hdc = painter;
    draw.nmcd.rc = layout.row;
    draw.nmcd.dwItemSpec = node;
    draw.nmcd.lItemlParam = node->lParam;
    draw.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | (selected && hasFocus() ? CDIS_FOCUS : 0);
    draw.clrText = ToColorRef(colors.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
    draw.clrTextBk = ToColorRef(colors.color(highlighted ? QPalette::Highlight : QPalette::Base));
    draw.iLevel = node->Level();

    LRESULT itemResult = CDRF_DODEFAULT;
    if (prePaintResult_ & CDRF_NOTIFYITEMDRAW) {
        draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        // Saving and restoring keeps the handler's pen, font or clip changes out of the default
        // painting; pixels it paints stay.
        painter->save();
        itemResult = self->SendNotify(&draw.nmcd.hdr);
        painter->restore();
    }
    // CDRF_SKIPDEFAULT drops the lines, buttons and the delegate's painting, leaving the row to
    // the handler.
    if ((itemResult & CDRF_SKIPDEFAULT) == 0) {
        // Branches get the strip from x 0 to the state slot's left edge; drawBranches takes the
        // rightmost indentation of that strip as the node's own column.
        drawBranches(painter, QRect(0, layout.row.top, layout.stateIcon.left, layout.row.Height()), index);
        QStyleOptionViewItem itemOption = option;
        itemOption.rect = visualRect(index);
        itemDelegate()->paint(painter, itemOption, index);
    }
    if (itemResult & CDRF_NOTIFYPOSTPAINT) {
        draw.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
        // Reset because the handler may have changed rc at pre-paint.
        draw.nmcd.rc = layout.row;
        painter->save();
        self->SendNotify(&draw.nmcd.hdr);
        painter->restore();
    }
}

// There is one column per level, plus one for the top level when the root is decorated. With no
// columns, or zero indentation, nothing is drawn, which also leaves undecorated top-level items
// without a button. Example: a strip ending at 60 with indentation 20 gives ownLeft 40 and midX
// 50.
void CXHtmlTreeBase::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    const TreeNode* node = model_->NodeOf(index);
    if (node == nullptr)
        return;
    const int indent = indentation();
    const int level = node->Level();
    const int columns = level + (rootIsDecorated() ? 1 : 0);
    if (columns <= 0 || indent <= 0)
        return;
    const int top = rect.top();
    const int bottom = rect.top() + rect.height();
    const int midY = top + rect.height() / 2;
    const int ownLeft = rect.right() + 1 - indent;
    const int midX = ownLeft + indent / 2;
    const TreeNode* root = model_->Root();
    auto hasNextSibling = [this](const TreeNode* n) {
        return static_cast<size_t>(model_->RowOf(n)) + 1 < n->parent->children.size();
    };

    painter->save();
    if (style_ & TVS_HASLINES) {
        painter->setPen(QPen(palette().color(QPalette::Disabled, QPalette::Text), 1, Qt::DotLine));
        // The very first top-level item starts its line at the middle, so nothing rises above the
        // tree. A node with no later sibling ends its line at the middle, forming an elbow.
        const bool firstOfTree = node->parent == root && model_->RowOf(node) == 0;
        painter->drawLine(midX, firstOfTree ? midY : top, midX, hasNextSibling(node) ? bottom - 1 : midY);
        painter->drawLine(midX, midY, ownLeft + indent - 2, midY);
        // Each ancestor that still has a later sibling gets a full-height line in its own column,
        // counting leftward from ownLeft. With 3 columns, indentation 20 and ownLeft 40, the
        // parent's line is at x 30 and the grandparent's at 10. The walk stops at the root or when
        // columns run out, so undecorated top-level ancestors draw none.
        int column = columns - 2;
        for (const TreeNode* a = node->parent; a != root && column >= 0; a = a->parent, --column) {
            if (hasNextSibling(a)) {
                const int x = ownLeft - (columns - 1 - column) * indent + indent / 2;
                painter->drawLine(x, top, x, bottom - 1);
            }
        }
    }
    if ((style_ & TVS_HASBUTTONS) && !node->children.empty()) {
        // A 9-pixel box centred on the column: drawRect with a 1-pixel pen covers one pixel past
        // the given size, so size 8 fills 9 pixels.
        const QRect box(midX - kButtonSize / 2, midY - kButtonSize / 2, kButtonSize - 1, kButtonSize - 1);
        painter->setPen(palette().color(QPalette::Disabled, QPalette::Text));
        painter->setBrush(palette().color(QPalette::Base));
        painter->drawRect(box);
        painter->setPen(palette().color(QPalette::Text));
        painter->drawLine(box.left() + 2, midY, box.right() - 2, midY);
        // The minus is always drawn; the vertical stroke turns it into a plus while the node is
        // collapsed.
        if ((node->state & TVIS_EXPANDED) == 0)
            painter->drawLine(midX, box.top() + 2, midX, box.bottom() - 2);
    }
    painter->restore();
}
