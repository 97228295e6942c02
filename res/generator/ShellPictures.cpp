// The application window's pictures (see res/resources.qrc for their resource ids):
//   ribbon-panel.png   32 x 16, two 16 x 16 panel images with alpha (image 1 is the
//                      collapsed panel's icon)
//   ribbon-small.png  112 x 16, the seven command buttons' 16 x 16 images in button order:
//                      Open, Stop, Save, Left, Right, Help, About
//   ribbon-large.png  224 x 32, the same seven images at 32 x 32
//   main-button.png    52 x 52, the application button
//   app-icon.png      256 x 256, the application and frame icon
//   tree-item.png      16 x 16, 24-bit, magenta RGB(255, 0, 255) is the mask colour: the
//                      object tree's item image
//   log-16.png         16 x 16 in the 16 colours of the standard VGA palette: the log pane
//   log-256.png        16 x 16 in full colour: the log pane's high-colour icon
#include "ShellPictures.h"

#include "PictureTools.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr int kCommandCount = 7;

QImage Transparent(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Everything below is drawn in a 32 x 32 design grid and scaled to the cell's size.
void BeginCell(QPainter& p, const QRectF& cell)
{
    p.save();
    p.translate(cell.topLeft());
    p.scale(cell.width() / 32.0, cell.height() / 32.0);
    p.setRenderHint(QPainter::Antialiasing, true);
}

void DrawFolder(QPainter& p)
{
    QLinearGradient back(0, 6, 0, 28);
    back.setColorAt(0, QColor(240, 200, 90));
    back.setColorAt(1, QColor(210, 150, 40));
    p.setPen(QPen(QColor(150, 100, 20), 1.5));
    p.setBrush(back);
    p.drawPolygon(QPolygonF({QPointF(2, 7), QPointF(12, 7), QPointF(15, 10), QPointF(29, 10), QPointF(29, 27),
                             QPointF(2, 27)}));
    DrawTableSheet(p, QRectF(7, 12, 18, 10), 3, 3, QColor(64, 140, 200), QColor(50, 80, 120), 1);
    QLinearGradient front(0, 15, 0, 28);
    front.setColorAt(0, QColor(255, 220, 120));
    front.setColorAt(1, QColor(230, 170, 50));
    p.setBrush(front);
    p.drawPolygon(QPolygonF({QPointF(2, 27), QPointF(6, 16), QPointF(31, 16), QPointF(28, 27)}));
}

void DrawStop(QPainter& p)
{
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        const double angle = (22.5 + 45.0 * i) * 3.14159265358979 / 180.0;
        octagon << QPointF(16 + 14 * std::cos(angle), 16 + 14 * std::sin(angle));
    }
    QRadialGradient fill(12, 11, 20);
    fill.setColorAt(0, QColor(255, 110, 100));
    fill.setColorAt(1, QColor(190, 20, 20));
    p.setPen(QPen(QColor(120, 10, 10), 1.5));
    p.setBrush(fill);
    p.drawPolygon(octagon);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(9, 13.5, 14, 5), 1.5, 1.5);
}

void DrawDisk(QPainter& p)
{
    QLinearGradient body(0, 3, 0, 29);
    body.setColorAt(0, QColor(80, 130, 210));
    body.setColorAt(1, QColor(30, 70, 150));
    p.setPen(QPen(QColor(20, 40, 90), 1.5));
    p.setBrush(body);
    p.drawPolygon(QPolygonF({QPointF(3, 3), QPointF(25, 3), QPointF(29, 7), QPointF(29, 29), QPointF(3, 29)}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 240, 248));
    p.drawRect(QRectF(8, 4, 15, 9));
    p.setBrush(QColor(30, 60, 120));
    p.drawRect(QRectF(18, 5.5, 3, 6));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(7, 17, 18, 11), 1, 1);
    p.setPen(QPen(QColor(150, 170, 200), 1));
    for (int y = 20; y <= 26; y += 3)
        p.drawLine(QPointF(9, y), QPointF(23, y));
}

// A record strip with an arrow that moves it one step to the left or to the right.
void DrawShiftArrow(QPainter& p, bool toLeft)
{
    p.setPen(QPen(QColor(50, 80, 120), 1));
    for (int i = 0; i < 4; ++i) {
        p.setBrush(i == 1 || i == 2 ? QColor(255, 200, 90) : QColor(255, 255, 255));
        p.drawRect(QRectF(3 + i * 6.5, 21, 6.5, 7));
    }
    const double dir = toLeft ? -1.0 : 1.0;
    const double tip = 16 + dir * 13;
    const double back = 16 - dir * 12;
    QLinearGradient fill(0, 4, 0, 18);
    fill.setColorAt(0, QColor(90, 200, 110));
    fill.setColorAt(1, QColor(30, 140, 60));
    p.setPen(QPen(QColor(20, 90, 40), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({QPointF(back, 8), QPointF(16, 8), QPointF(16, 3), QPointF(tip, 11),
                             QPointF(16, 19), QPointF(16, 14), QPointF(back, 14)}));
}

void DrawRoundSign(QPainter& p, const QColor& light, const QColor& dark, const QString& sign)
{
    QRadialGradient fill(12, 10, 20);
    fill.setColorAt(0, light);
    fill.setColorAt(1, dark);
    p.setPen(QPen(dark.darker(140), 1.5));
    p.setBrush(fill);
    p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
    QFont font("DejaVu Sans", 1, QFont::Bold);
    font.setPixelSize(20);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(2.5, 2.5, 27, 27), Qt::AlignCenter, sign);
}

void DrawCommandImage(QPainter& p, int index, const QRectF& cell)
{
    BeginCell(p, cell);
    switch (index) {
    case 0: DrawFolder(p); break;
    case 1: DrawStop(p); break;
    case 2: DrawDisk(p); break;
    case 3: DrawShiftArrow(p, true); break;
    case 4: DrawShiftArrow(p, false); break;
    case 5: DrawRoundSign(p, QColor(120, 180, 255), QColor(30, 90, 190), QStringLiteral("?")); break;
    default: DrawRoundSign(p, QColor(120, 210, 230), QColor(20, 120, 150), QStringLiteral("i")); break;
    }
    p.restore();
}

QImage DrawCommandStrip(int size)
{
    QImage strip = Transparent(size * kCommandCount, size);
    QPainter p(&strip);
    for (int i = 0; i < kCommandCount; ++i)
        DrawCommandImage(p, i, QRectF(i * size, 0, size, size));
    return strip;
}

// The product's mark: a table with a slipped row under a round shield.
void DrawLogo(QPainter& p, const QRectF& cell)
{
    BeginCell(p, cell);
    QRadialGradient shield(12, 10, 26);
    shield.setColorAt(0, QColor(60, 160, 190));
    shield.setColorAt(1, QColor(18, 52, 86));
    p.setPen(QPen(QColor(10, 30, 50), 1));
    p.setBrush(shield);
    p.drawEllipse(QRectF(1, 1, 30, 30));
    DrawTableSheet(p, QRectF(8, 8, 16, 15), 4, 3, QColor(64, 140, 200), QColor(40, 70, 100), 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 190, 60));
    p.drawRect(QRectF(10, 19.5, 16, 3));
    p.restore();
}

QImage DrawPanelImages()
{
    QImage strip = Transparent(32, 16);
    QPainter p(&strip);
    BeginCell(p, QRectF(0, 0, 16, 16));
    DrawTableSheet(p, QRectF(3, 5, 26, 22), 4, 3, QColor(64, 140, 200), QColor(50, 80, 120), 2);
    p.restore();
    DrawLogo(p, QRectF(16, 0, 16, 16));
    return strip;
}

QImage DrawLogoImage(int size)
{
    QImage image = Transparent(size, size);
    QPainter p(&image);
    DrawLogo(p, QRectF(0, 0, size, size));
    return image;
}

QImage DrawTreeItemImage()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    // Square edges only: a smoothed edge would blend with the mask colour.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(50, 80, 120));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 11);
    p.fillRect(2, 3, 12, 3, QColor(64, 140, 200));
    p.drawLine(1, 9, 14, 9);
    p.drawLine(6, 6, 6, 13);
    p.drawLine(10, 6, 10, 13);
    return image;
}

QImage DrawLogIcon()
{
    QImage image = Transparent(16, 16);
    QPainter p(&image);
    BeginCell(p, QRectF(0, 0, 16, 16));
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(255, 255, 240));
    p.drawRect(QRectF(4, 2, 24, 28));
    p.setPen(QPen(QColor(0, 0, 128), 2.5));
    for (int y = 9; y <= 25; y += 5)
        p.drawLine(QPointF(8, y), QPointF(y == 24 ? 16 : 24, y));
    p.restore();
    return image;
}

// The picture with every visible pixel turned into the nearest of the 16 VGA colours.
QImage ToVgaColours(const QImage& picture)
{
    static const std::array<QRgb, 16> vga = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (qAlpha(row[x]) < 128) {
                row[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            const QColor c = QColor::fromRgba(row[x]);
            QRgb best = vga[0];
            int bestDistance = std::numeric_limits<int>::max();
            for (QRgb candidate : vga) {
                const int dr = c.red() - qRed(candidate);
                const int dg = c.green() - qGreen(candidate);
                const int db = c.blue() - qBlue(candidate);
                const int distance = dr * dr + dg * dg + db * db;
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = candidate;
                }
            }
            row[x] = best;
        }
    }
    return out;
}

}  // namespace

std::vector<std::pair<const char*, QImage>> DrawShellPictures()
{
    const QImage logIcon = DrawLogIcon();
    return {
        {"ribbon-panel.png", DrawPanelImages()},
        {"ribbon-small.png", DrawCommandStrip(16)},
        {"ribbon-large.png", DrawCommandStrip(32)},
        {"main-button.png", DrawLogoImage(52)},
        {"app-icon.png", DrawLogoImage(256)},
        {"tree-item.png", DrawTreeItemImage().convertToFormat(QImage::Format_RGB888)},
        {"log-16.png", ToVgaColours(logIcon)},
        {"log-256.png", logIcon},
    };
}
