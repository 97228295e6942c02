// The image button's pictures: loading the icons, the darker and grey out icons computed
// from the in icon, and the bitmaps with their masks.
#include "controls/CButtonST.h"

#include "controls/ResourceImages.h"

#include <cmath>

int CButtonST::SetIconById(int inId, int outId)
{
    return LoadIcons(inId, 0, 0, outId, 0, 0);
}

int CButtonST::LoadIcons(int inId, int inWidth, int inHeight, int outId, int outWidth, int outHeight)
{
    const QImage in = resources::LoadIcon(inId & 0xFFFF, QSize(inWidth, inHeight));
    if (outId == ICON_OUT_DARKER || outId == ICON_OUT_GRAYED)
        return SetIconHandles(in, outId);
    const QImage out = outId == 0 ? QImage() : resources::LoadIcon(outId & 0xFFFF, QSize(outWidth, outHeight));
    return SetIconHandles(in, out);
}

int CButtonST::SetIconHandles(const QImage& in, int outKind)
{
    if (in.isNull()) {
        FreeImages(true);
        return BTNST_OK;
    }
    if (outKind != ICON_OUT_DARKER && outKind != ICON_OUT_GRAYED)
        return SetIconHandles(in, QImage());
    const QImage out = outKind == ICON_OUT_DARKER ? CreateDarkerIcon(in) : CreateGrayIcon(in);
    if (out.isNull()) {
        FreeImages(true);
        return BTNST_INVALIDRESOURCE;
    }
    return SetIconHandles(in, out);
}

int CButtonST::SetIconHandles(const QImage& in, const QImage& out)
{
    FreeImages(true);
    if (!in.isNull()) {
        Icons[0] = IconEntry{in.convertToFormat(QImage::Format_ARGB32), in.width(), in.height()};
        if (!out.isNull())
            Icons[1] = IconEntry{out.convertToFormat(QImage::Format_ARGB32), out.width(), out.height()};
    }
    update();
    return BTNST_OK;
}

void CButtonST::FreeImages(bool)
{
    // The pictures are values: dropping them is destroying them.
    for (IconEntry& icon : Icons)
        icon = IconEntry{};
    for (BitmapEntry& bitmap : Bitmaps)
        bitmap = BitmapEntry{};
}

QRgb CButtonST::DarkenColor(QRgb colour, double factor)
{
    if (!(factor > 0.0 && factor <= 1.0))
        return colour;
    const auto darken = [factor](int channel) {
        return static_cast<int>(channel - channel * factor);
    };
    return qRgb(darken(qRed(colour)), darken(qGreen(colour)), darken(qBlue(colour)));
}

QRgb CButtonST::GrayColor(QRgb colour)
{
    const double value = qRed(colour) * 0.299 + qGreen(colour) * 0.587 + qBlue(colour) * 0.114;
    const int grey = static_cast<int>(value) & 0xFF;
    return qRgb(grey, grey, grey);
}

QImage CButtonST::CopyIcon(const QImage& icon, QRgb (*colour)(QRgb))
{
    if (icon.isNull())
        return QImage();
    const QImage source = icon.convertToFormat(QImage::Format_ARGB32);
    QImage copy(source.size(), QImage::Format_ARGB32);
    if (copy.isNull())
        return QImage();
    // The transparency is the source's: only the colours change, and black stays black.
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = from[x];
            const QRgb changed = (pixel & RGB_MASK) == 0 ? pixel : colour(pixel);
            to[x] = (changed & RGB_MASK) | (pixel & ~RGB_MASK);
        }
    }
    return copy;
}

QImage CButtonST::CreateDarkerIcon(const QImage& icon)
{
    return CopyIcon(icon, [](QRgb c) { return DarkenColor(c, 0.25); });
}

QImage CButtonST::CreateGrayIcon(const QImage& icon)
{
    return CopyIcon(icon, &GrayColor);
}

void CButtonST::SetBitmaps(const QImage& in, const QImage& out)
{
    // A bitmap is drawn by clearing its opaque pixels with the mask and painting its colours
    // into them: the mask is white where the picture is transparent, and the picture black.
    const auto entry = [](const QImage& picture) {
        if (picture.isNull())
            return BitmapEntry{};
        const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
        QImage bitmap(source.size(), QImage::Format_RGB32);
        QImage mask(source.size(), QImage::Format_RGB32);
        for (int y = 0; y < source.height(); ++y) {
            const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            QRgb* colours = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
            QRgb* holes = reinterpret_cast<QRgb*>(mask.scanLine(y));
            for (int x = 0; x < source.width(); ++x) {
                const bool opaque = qAlpha(from[x]) >= 128;
                colours[x] = opaque ? (from[x] | ~RGB_MASK) : qRgb(0, 0, 0);
                holes[x] = opaque ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            }
        }
        return BitmapEntry{bitmap, bitmap.width(), bitmap.height(), mask};
    };
    FreeImages(true);
    Bitmaps[0] = entry(in);
    if (!Bitmaps[0].Bitmap.isNull())
        Bitmaps[1] = entry(out);
    update();
}
