// Drawing: the colour table, the background, the custom-draw stages, item rectangles
// and the painting of item texts and separator lines.
#include "controls/CXHtmlTree.h"

#include <QFontMetrics>
#include <QPainter>

using namespace treeview;

namespace {

// True for rectangles with no area, including inverted ones.
bool IsDegenerate(const RECT& rect)
{
    return rect.IsEmpty() || rect.Height() < 1 || rect.Width() < 1;
}

}  // namespace

// Custom colours win when set, since CLR_NONE means use the palette. Separators share the disabled
// text colour.
void CXHtmlTree::SetDefaultColors()
{
    const QPalette& colors = palette();
    BackColor = CustomBackColor != CLR_NONE ? CustomBackColor : ToColorRef(colors.color(QPalette::Active, QPalette::Base));
    TextColor = CustomTextColor != CLR_NONE ? CustomTextColor : ToColorRef(colors.color(QPalette::Active, QPalette::Text));
    DisabledTextColor = ToColorRef(colors.color(QPalette::Disabled, QPalette::Text));
    HighlightColor = ToColorRef(colors.color(QPalette::Active, QPalette::Highlight));
    HighlightTextColor = ToColorRef(colors.color(QPalette::Active, QPalette::HighlightedText));
    SeparatorColor = DisabledTextColor;
}

void CXHtmlTree::OnSysColorChange()
{
    CXHtmlTreeBase::OnSysColorChange();
    SetDefaultColors();
}

CXHtmlTree::BOOL CXHtmlTree::OnEraseBkgnd(QPainter* painter)
{
    painter->fillRect(GetClientRect().ToQRect(), ToQColor(BackColor));
    return TRUE;
}

// Marks the next post-paint to redo the first-paint work, rebuilding tooltip tools for the new
// size.
void CXHtmlTree::OnSize()
{
    CXHtmlTreeBase::OnSize();
    FirstPaint = 1;
}

// For textOnly, an item whose image is XHTMLTREE_NO_IMAGE has its label moved left by one image
// width into the empty icon slot, and its right edge is taken from the TextRight last painted.
// With 16-pixel images, a label from 72 to 122 moves to 56 to 106 before its right edge is
// replaced.
CXHtmlTree::BOOL CXHtmlTree::GetItemRectAdjusted(HTREEITEM item, RECT* rect, BOOL textOnly) const
{
    const BOOL result = GetItemRect(item, rect, textOnly);
    if (textOnly) {
        const int offset = GetImageOffset(item);
        if (offset < 0) {
            rect->left += offset;
            rect->right += offset;
        }
        if (const XHTMLTREEDATA* record = FindItemRecord(item))
            rect->right = record->Format.TextRight;
    }
    return result;
}

// The width of image 0 stands for every image. The result is negative when the item shows none,
// and 0 without a normal list.
int CXHtmlTree::GetImageOffset(HTREEITEM item) const
{
    const CXHtmlTreeImageList* images = GetImageList(TVSIL_NORMAL);
    if (images == nullptr || item == nullptr)
        return 0;
    RECT first;
    const int width = images->GetImageRect(0, &first) ? first.Width() : 0;
    int image = 0;
    int selectedImage = 0;
    GetItemImage(item, image, selectedImage);
    return image == XHTMLTREE_NO_IMAGE ? -width : width;
}

// Does its work only while FirstPaint is set, then clears it, so the work happens once per
// setting.
void CXHtmlTree::DoFirstPaintWork()
{
    if (FirstPaint) {
        if (TooltipsEnabled)
            RebuildTooltipTools();
        if (GetImageList(TVSIL_NORMAL) == nullptr)
            ImagesEnabled = 0;
    }
    FirstPaint = 0;
}

// Asks for per-item notices, prepares each row at item pre-paint, and paints the text or separator
// at post-paint.
CXHtmlTree::LRESULT CXHtmlTree::OnCustomDraw(NMTVCUSTOMDRAW* draw)
{
    HTREEITEM item = draw->nmcd.dwItemSpec;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        // A text colour equal to its background makes the delegate's default label invisible,
        // since the real text is painted at post-paint.
        draw->clrText = draw->clrTextBk;
        RECT row;
        if (item != nullptr && draw->nmcd.hdc != nullptr && GetItemRectAdjusted(item, &row, FALSE) && !IsDegenerate(row))
            draw->nmcd.hdc->fillRect(row.ToQRect(), ToQColor(BackColor));
        // CDRF_NOTIFYPOSTPAINT brings the row back at CDDS_ITEMPOSTPAINT, where the rest of this
        // method runs.
        return CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;
    }
    case CDDS_ITEMPOSTPAINT:
        break;
    default:
        return 0;
    }

    DoFirstPaintWork();
    RECT row;
    RECT text;
    GetItemRectAdjusted(item, &row, FALSE);
    GetItemRectAdjusted(item, &text, TRUE);
    // The text area runs to the row's right edge, so painting clears whatever the delegate left
    // beyond the text.
    text.right = row.right;

    COLORREF textColor = TextColor;
    COLORREF glyphBack = BackColor;
    COLORREF area = BackColor;
    const XHTMLTREEDATA* record = FindItemRecord(item);
    const bool selected = item != nullptr && item == GetSelectedItem();
    if (record != nullptr) {
        // Selection highlights here without the focus test that drawRow makes, and
        // drop-highlighted items highlight too. The disabled text colour wins over the highlight.
        const bool highlighted = selected || (GetItemState(item, TVIS_DROPHILITED) & TVIS_DROPHILITED) != 0;
        textColor = record->Format.TextColor;
        glyphBack = record->Format.TextBackColor;
        area = record->Format.BackColor;
        if (highlighted)
            glyphBack = HighlightColor;
        if (!record->Enabled)
            textColor = DisabledTextColor;
        else if (highlighted)
            textColor = HighlightTextColor;
    }
    // Unset colours fall back to the tree's own: the area here, and the text below according to
    // the item's kind.
    if (area == CLR_NONE)
        area = BackColor;

    if (record != nullptr && record->Separator) {
        if (textColor == CLR_NONE)
            textColor = SeparatorColor;
        if (selected)
            area = HighlightColor;
        PaintSeparatorLine(draw->nmcd.hdc, item, textColor, area, text);
    } else {
        if (textColor == CLR_NONE)
            textColor = TextColor;
        PaintItemText(draw->nmcd.hdc, item, GetItemDisplayText(item), textColor, glyphBack, area, text);
    }
    return 0;
}

int CXHtmlTree::PaintItemText(QPainter* dc, HTREEITEM item, const QString& text, COLORREF textColor, COLORREF glyphBack,
                              COLORREF area, const RECT& rect)
{
    // Returns the right edge of the drawn text, or 0 when nothing is drawn. The whole rectangle is
    // cleared with the area colour first, even when the text is empty.
    if (dc == nullptr || item == nullptr || IsDegenerate(rect))
        return 0;
    dc->fillRect(rect.ToQRect(), ToQColor(area));
    XHTMLTREEDATA* record = FindItemRecord(item);
    if (record == nullptr || text.isEmpty())
        return 0;

    const QFont previous = dc->font();
    QFont font = previous;
    font.setWeight(record->Format.Bold ? QFont::Bold : QFont::Normal);
    font.setItalic(record->Format.Italic != 0);
    font.setUnderline(record->Format.Underline != 0);
    font.setStrikeOut(record->Format.StrikeOut != 0);
    dc->setFont(font);

    // One line, measured first: the measured rectangle keeps the row's height and ends
    // where the text ends; the glyph background covers the text's cells.
    const QFontMetrics metrics(font);
    RECT measured = rect;
    measured.right = rect.left + metrics.horizontalAdvance(text);
    // Cells are centred in the row: an 18-pixel row and a 13-pixel font put the cell 2 pixels
    // down.
    const int cellTop = rect.top + (rect.Height() - metrics.height()) / 2;
    const QRect cells(measured.left, cellTop, measured.Width(), metrics.height());
    dc->fillRect(cells, ToQColor(glyphBack != CLR_NONE ? glyphBack : area));
    dc->setPen(ToQColor(textColor));
    dc->drawText(cells, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);

    // Kept so GetItemRectAdjusted reports the text's real right edge.
    record->Format.TextRight = measured.right;
    // Restores the painter's font so later rows start from the tree's font.
    dc->setFont(previous);
    return measured.right;
}

int CXHtmlTree::PaintSeparatorLine(QPainter* dc, HTREEITEM item, COLORREF lineColor, COLORREF area, const RECT& rect)
{
    if (dc == nullptr || item == nullptr || IsDegenerate(rect))
        return 0;
    dc->fillRect(rect.ToQRect(), ToQColor(area));
    XHTMLTREEDATA* record = FindItemRecord(item);
    if (record == nullptr)
        return 0;
    const QPen previous = dc->pen();
    dc->setPen(QPen(ToQColor(lineColor), 1, Qt::SolidLine));
    // Middle of the row: top 20 and bottom 38 give y 29.
    const int y = rect.top + (rect.bottom - rect.top) / 2;
    // The line ends just before its end point, (right - 1, y).
    dc->drawLine(rect.left - 2, y, rect.right - 2, y);
    dc->setPen(previous);
    // Stored as the separator's right edge for GetItemRectAdjusted.
    record->Format.TextRight = rect.right - 1;
    return rect.right - 1;
}
