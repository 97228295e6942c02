/*
 * Keeps a list of equally sized images. Create sets the cell size and empties the list. Add
 * converts a picture to ARGB, makes every pixel of the mask colour fully transparent, and cuts the
 * picture left to right into cells that it appends to the list. Draw paints one cell by index. Add
 * fails until Create has succeeded, and DeleteImageList returns the list to that uncreated state.
 */
#include "controls/CXHtmlTreeImageList.h"

#include <QPainter>

#include <algorithm>

using namespace treeview;

bool CXHtmlTreeImageList::Create(int width, int height, UINT, int initial, int)
{
    images_.clear();
    if (width < 1 || height < 1) {
        width_ = height_ = 0;
        return false;
    }
    width_ = width;
    height_ = height;
    images_.reserve(static_cast<size_t>(std::max(initial, 0)));
    return true;
}

int CXHtmlTreeImageList::Add(const QImage& picture, COLORREF maskColor)
{
    if (!IsCreated() || picture.isNull() || picture.height() < height_ || picture.width() < width_)
        return -1;
    QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    // COLORREF holds red in its low byte and blue in its third byte, the reverse of QRgb, so the
    // channels are swapped here. Alpha is ignored by the comparison below.
    const QRgb mask = qRgb(maskColor & 0xFF, (maskColor >> 8) & 0xFF, (maskColor >> 16) & 0xFF);
    for (int y = 0; y < source.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(source.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == (mask & 0x00FFFFFF))
                line[x] = 0;
    }
    const int first = GetImageCount();
    // Only whole cells are cut: a picture 40 wide with a width of 16 gives cells at x 0 and 16,
    // and its last 8 columns are dropped. Rows below height_ are never used.
    for (int x = 0; x + width_ <= source.width(); x += width_)
        images_.push_back(source.copy(x, 0, width_, height_).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return first;
}

void CXHtmlTreeImageList::DeleteImageList()
{
    images_.clear();
    width_ = height_ = 0;
}

bool CXHtmlTreeImageList::GetImageRect(int index, RECT* rect) const
{
    if (index < 0 || index >= GetImageCount() || rect == nullptr)
        return false;
    *rect = {index * width_, 0, index * width_ + width_, height_};
    return true;
}

bool CXHtmlTreeImageList::Draw(QPainter* painter, int index, QPoint topLeft) const
{
    if (painter == nullptr || index < 0 || index >= GetImageCount())
        return false;
    painter->drawImage(topLeft, images_[static_cast<size_t>(index)]);
    return true;
}
