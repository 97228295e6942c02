#pragma once
#include "controls/CXHtmlTreeTypes.h"

#include <QImage>
#include <QPoint>

#include <vector>

class QPainter;

// A list of equally sized images, as the tree draws them beside its items: the normal
// images and the check-box state images. A picture added to it is cut into images of
// the list's size, left to right; pixels of the mask colour become transparent.
class CXHtmlTreeImageList {
public:
    // Image size, flags (ILC_* values; only their presence is recorded) and the initial
    // and growth counts, which only size the storage. False for a size below 1.
    bool Create(int width, int height, treeview::UINT flags, int initial, int grow);
    bool IsCreated() const { return width_ > 0; }
    // Appends the images cut from the picture; the index of the first, -1 on failure.
    int Add(const QImage& picture, treeview::COLORREF maskColor);
    void DeleteImageList();
    void RemoveAll() { images_.clear(); }

    int GetImageCount() const { return static_cast<int>(images_.size()); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The rectangle of one image inside the list's strip (false for an unknown index).
    bool GetImageRect(int index, treeview::RECT* rect) const;
    const QImage& Image(int index) const { return images_[static_cast<size_t>(index)]; }
    bool Draw(QPainter* painter, int index, QPoint topLeft) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<QImage> images_;
};
