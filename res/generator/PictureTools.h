// Drawing helpers shared by the picture generator's files.
#pragma once
#include <QColor>
#include <QPainter>
#include <QRectF>

// A small table: a header row in its own colour and a grid of rows and columns.
inline void DrawTableSheet(QPainter& p, const QRectF& sheet, int rows, int columns, const QColor& header,
                           const QColor& grid, qreal lineWidth)
{
    p.setPen(QPen(grid, lineWidth));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    const qreal rowHeight = sheet.height() / rows;
    const qreal columnWidth = sheet.width() / columns;
    p.fillRect(QRectF(sheet.left(), sheet.top(), sheet.width(), rowHeight), header);
    for (int r = 1; r < rows; ++r)
        p.drawLine(QPointF(sheet.left(), sheet.top() + r * rowHeight),
                   QPointF(sheet.right(), sheet.top() + r * rowHeight));
    for (int c = 1; c < columns; ++c)
        p.drawLine(QPointF(sheet.left() + c * columnWidth, sheet.top()),
                   QPointF(sheet.left() + c * columnWidth, sheet.bottom()));
    p.setBrush(Qt::NoBrush);
    p.drawRect(sheet);
}
