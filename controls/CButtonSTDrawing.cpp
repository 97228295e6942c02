// The image button's owner drawing: DrawItem and its steps (background, border, icon,
// bitmap, caption), the parent's background behind a transparent button and the placing
// of the image.
#include "controls/CButtonST.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

// The system colours of the button's 3-D look, from the widget's palette.
QColor HighlightColour(const QWidget& w) { return w.palette().color(QPalette::Light); }     // 3-D highlight
QColor LightColour(const QWidget& w) { return w.palette().color(QPalette::Midlight); }      // 3-D light
QColor ShadowColour(const QWidget& w) { return w.palette().color(QPalette::Dark); }         // 3-D shadow
QColor DarkShadowColour(const QWidget& w) { return w.palette().color(QPalette::Shadow); }   // 3-D dark shadow

// Rectangles below are read as [left, right) x [top, bottom): right and bottom are the
// first column and row outside.
int Right(const QRect& r) { return r.x() + r.width(); }
int Bottom(const QRect& r) { return r.y() + r.height(); }

// Top and left edges in one colour, bottom and right edges (corners included) in another.
void Draw3dRect(QPainter& dc, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    const int x = r.x(), y = r.y(), cx = r.width(), cy = r.height();
    dc.fillRect(QRect(x, y, cx - 1, 1), topLeft);
    dc.fillRect(QRect(x, y, 1, cy - 1), topLeft);
    dc.fillRect(QRect(x + cx - 1, y, 1, cy), bottomRight);
    dc.fillRect(QRect(x, y + cy - 1, cx, 1), bottomRight);
}

// A one-pixel frame just inside the rectangle.
void FrameRect(QPainter& dc, const QRect& r, const QColor& colour)
{
    Draw3dRect(dc, r, colour, colour);
}

// A line from a through b to c, axis-parallel pieces, the last point itself not painted.
void DrawPolyline(QPainter& dc, QPoint a, QPoint b, QPoint c, const QColor& colour)
{
    const auto segment = [&](QPoint from, QPoint to) {
        if (from == to)
            return;
        const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
        const QPoint last = to - step;
        dc.fillRect(QRect(QPoint(std::min(from.x(), last.x()), std::min(from.y(), last.y())),
                          QPoint(std::max(from.x(), last.x()), std::max(from.y(), last.y()))),
                    colour);
    };
    segment(a, b);
    segment(b, c);
}

// The dotted focus frame: every other pixel of the rectangle's edges inverted.
void DrawFocusRect(QPainter& dc, const QRect& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    dc.save();
    dc.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    dc.setPen(QPen(Qt::white, 1));
    const auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0)
            dc.drawPoint(x, y);
    };
    for (int x = r.left(); x < Right(r); ++x) {
        dot(x, r.top());
        if (r.height() > 1)
            dot(x, Bottom(r) - 1);
    }
    for (int y = r.top() + 1; y < Bottom(r) - 1; ++y) {
        dot(r.left(), y);
        if (r.width() > 1)
            dot(Right(r) - 1, y);
    }
    dc.restore();
}

QPixmap DisabledLook(const QWidget& w, const QImage& picture)
{
    QStyleOption option;
    option.initFrom(&w);
    return w.style()->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(picture), &option);
}

}  // namespace

void CButtonST::DrawItem(const DrawItemRequest& request)
{
    QPainter& dc = *request.Dc;
    if (CheckMode)
        Pressed = (request.State & ODS_SELECTED) != 0 || Checked;
    else
        Pressed = (request.State & ODS_SELECTED) != 0 || (Menu && MenuShown);
    Focused = (request.State & ODS_FOCUS) != 0;
    Disabled = (request.State & ODS_DISABLED) != 0;

    QRect working = request.Item;
    dc.setBackgroundMode(Qt::TransparentMode);
    if (Transparent)
        PaintParentBackground(dc);
    else
        DrawBackground(dc, working);
    DrawBorder(dc, working);

    const QString caption = text();
    QRect captionRect = request.Item;
    if (!Icons[0].Icon.isNull())
        DrawIconImage(dc, !caption.isEmpty(), request.Item, captionRect, Pressed, Disabled);
    // Bitmaps carry their own mask: nothing depends on the painter's background colour.
    if (!Bitmaps[0].Bitmap.isNull())
        DrawBitmapImage(dc, !caption.isEmpty(), request.Item, captionRect, Pressed, Disabled);
    if (!caption.isEmpty())
        DrawCaption(dc, caption, request.Item, captionRect, Pressed, Disabled);

    if ((!Flat || FlatFocus) && Focused)
        DrawFocusRect(dc, working.adjusted(3, 3, -3, -3));
}

CButtonST::ColorState CButtonST::CurrentColorState() const
{
    return (MouseOver || Pressed) ? ColorIn : Focused ? ColorFocus : ColorOut;
}

int CButtonST::DrawBackground(QPainter& dc, QRect& rect)
{
    if (!Flat && (Focused || IsDefault)) {
        FrameRect(dc, rect, Qt::black);
        rect.adjust(1, 1, -1, -1);
    }
    dc.fillRect(rect, StateColors[CurrentColorState()].Background);
    return 0;
}

void CButtonST::PaintParentBackground(QPainter& dc)
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    if (!BackgroundCache.Dc) {
        // What the parent paints under the button, without the button and its siblings.
        QPixmap cache(size());
        cache.fill(Qt::transparent);
        parent->render(&cache, QPoint(0, 0), QRegion(geometry()), QWidget::DrawWindowBackground);
        BackgroundCache.Dc = cache;
    }
    dc.drawPixmap(0, 0, *BackgroundCache.Dc);
}

int CButtonST::DrawBorder(QPainter& dc, QRect& rect)
{
    if (Pressed) {
        if (Flat) {
            if (BorderEnabled)
                Draw3dRect(dc, rect, ShadowColour(*this), HighlightColour(*this));
        } else {
            FrameRect(dc, rect, ShadowColour(*this));
        }
        return 0;
    }
    if (Flat) {
        if (MouseOver && BorderEnabled)
            Draw3dRect(dc, rect, HighlightColour(*this), ShadowColour(*this));
        return 0;
    }
    const int left = rect.left(), top = rect.top(), right = Right(rect), bottom = Bottom(rect);
    DrawPolyline(dc, {left, bottom - 1}, {left, top}, {right, top}, HighlightColour(*this));
    DrawPolyline(dc, {left + 1, bottom - 1}, {left + 1, top + 1}, {right, top + 1}, LightColour(*this));
    DrawPolyline(dc, {left, bottom - 1}, {right - 1, bottom - 1}, {right - 1, top - 1}, DarkShadowColour(*this));
    DrawPolyline(dc, {left + 1, bottom - 2}, {right - 2, bottom - 2}, {right - 2, top}, ShadowColour(*this));
    return 0;
}

QRect CButtonST::PlaceImage(bool hasCaption, const QRect& item, QRect& caption, bool pressed, int width,
                            int height) const
{
    QRect image = item;
    const auto half = [](int value) { return value / 2; };
    switch (ImageAlign) {
    case ST_ALIGN_HORIZ:
        if (!hasCaption) {
            image.setLeft(image.left() + half(image.width() - width));
        } else {
            image.setLeft(image.left() + ImageMargin.x());
            caption.setLeft(caption.left() + width + ImageMargin.x());
        }
        image.setTop(image.top() + half(image.height() - height));
        break;
    case ST_ALIGN_VERT:
        image.setLeft(image.left() + half(image.width() - width));
        if (!hasCaption) {
            image.setTop(image.top() + half(image.height() - height));
        } else {
            image.setTop(ImageMargin.y());
            caption.setTop(caption.top() + height);
        }
        break;
    case ST_ALIGN_HORIZ_RIGHT:
        if (!hasCaption) {
            image.setLeft(image.left() + half(image.width() - width));
        } else {
            const int captionRight = caption.width() - width - ImageMargin.x();
            caption.setRight(captionRight - 1);
            caption.setLeft(ImageMargin.x());
            image.setLeft(Right(rect()) - width - ImageMargin.x());
            image.setTop(image.top() + half(image.height() - height));
        }
        break;
    default:
        break;
    }
    if (pressed && !CheckMode)
        image.translate(PressedOffset);
    return image;
}

void CButtonST::DrawIconImage(QPainter& dc, bool hasCaption, const QRect& item, QRect& caption, bool pressed,
                              bool disabled)
{
    const bool showIn = CheckMode ? pressed : (pressed || MouseOver);
    const IconEntry& entry = (showIn || Icons[1].Icon.isNull()) ? Icons[0] : Icons[1];
    const QRect image = PlaceImage(hasCaption, item, caption, pressed, entry.Width, entry.Height);
    dc.save();
    dc.setClipRect(image);
    if (disabled)
        dc.drawPixmap(image.topLeft(), DisabledLook(*this, entry.Icon));
    else
        dc.drawImage(image.topLeft(), entry.Icon);
    dc.restore();
}

void CButtonST::DrawBitmapImage(QPainter& dc, bool hasCaption, const QRect& item, QRect& caption, bool pressed,
                                bool disabled)
{
    const bool showIn = CheckMode ? pressed : (pressed || MouseOver);
    const BitmapEntry& entry = (showIn || Bitmaps[1].Bitmap.isNull()) ? Bitmaps[0] : Bitmaps[1];
    const QRect image = PlaceImage(hasCaption, item, caption, pressed, entry.Width, entry.Height);
    if (disabled && GrayBitmapWhenDisabled) {
        QImage work(entry.Width, entry.Height, QImage::Format_RGB32);
        work.fill(Qt::white);
        {
            QPainter workDc(&work);
            workDc.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            workDc.drawImage(QPoint(0, 0), entry.Mask);
            workDc.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            workDc.drawImage(QPoint(0, 0), entry.Bitmap);
        }
        dc.drawPixmap(image.topLeft(), DisabledLook(*this, work));
        return;
    }
    dc.save();
    dc.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    dc.drawImage(image.topLeft(), entry.Mask);
    dc.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    dc.drawImage(image.topLeft(), entry.Bitmap);
    dc.restore();
}

void CButtonST::DrawCaption(QPainter& dc, const QString& text, const QRect&, QRect& caption, bool pressed,
                            bool disabled)
{
    if (pressed && !CheckMode)
        caption.translate(PressedOffset);

    // Measure the text as word-wrapped lines in the caption's width, then centre the block.
    const QRect before = caption;
    const QFontMetrics metrics = dc.fontMetrics();
    const QRect bounds = metrics.boundingRect(QRect(0, 0, caption.width(), 1 << 20), Qt::TextWordWrap, text);
    const bool severalLines = bounds.height() > metrics.lineSpacing();
    const int measuredWidth = severalLines ? std::max(caption.width(), bounds.width()) : bounds.width();
    caption = QRect(caption.topLeft(), QSize(measuredWidth, bounds.height()));
    caption.translate((before.width() - caption.width()) / 2, (before.height() - caption.height()) / 2);

    dc.setBackgroundMode(Qt::TransparentMode);
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    if (disabled) {
        caption.translate(1, 1);
        dc.setPen(HighlightColour(*this));
        dc.drawText(caption, flags, text);
        caption.translate(-1, -1);
        dc.setPen(ShadowColour(*this));
        dc.drawText(caption, flags, text);
        return;
    }
    dc.setPen(StateColors[CurrentColorState()].Text);
    dc.drawText(caption, flags, text);
}
