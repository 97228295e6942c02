/*
 * Renders the check-box state images into one horizontal strip of 17 square cells and loads that
 * strip into an image list. Each cell's position in kCheckBoxImages is its image index, and also
 * its x offset divided by the cell size; cells labelled unused stay background. When the platform
 * theme is active, the theme binding draws each cell from its theme state; otherwise
 * DrawFrameControl draws it with QPainter from the cell's classic flags.
 */
#include "controls/CXHtmlTreeCheckBoxImages.h"

#include "controls/CXHtmlTreeImageList.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>
#include <iterator>
#include <string_view>

using namespace treeview;

namespace {

// One cell of the strip. A label of "unused" marks a cell left blank; the other labels are not
// read.
struct CheckBoxImage {
    const char* label;
    int themeState;
    UINT classicFlags;
};

constexpr CheckBoxImage kCheckBoxImages[] = {
    {"unused", 0, 0},
    {"unchecked normal", CUxThemeLoader::CBS_UNCHECKEDNORMAL, 0x4000},
    {"checked normal", CUxThemeLoader::CBS_CHECKEDNORMAL, 0x4400},
    {"tri-state normal", CUxThemeLoader::CBS_MIXEDNORMAL, 0x4408},
    {"unused", 0, 0},
    {"unchecked disabled", CUxThemeLoader::CBS_UNCHECKEDDISABLED, 0x4100},
    {"checked disabled", CUxThemeLoader::CBS_CHECKEDDISABLED, 0x4500},
    {"tri-state disabled", CUxThemeLoader::CBS_MIXEDDISABLED, 0x4508},
    {"unused", 0, 0},
    {"unchecked normal", CUxThemeLoader::CBS_UNCHECKEDHOT, 0x4000},
    {"checked normal", CUxThemeLoader::CBS_CHECKEDHOT, 0x4400},
    {"tri-state normal", CUxThemeLoader::CBS_MIXEDHOT, 0x4408},
    {"unused", 0, 0},
    {"unchecked disabled", CUxThemeLoader::CBS_UNCHECKEDDISABLED, 0x4100},
    {"checked disabled", CUxThemeLoader::CBS_CHECKEDDISABLED, 0x4500},
    {"tri-state disabled", CUxThemeLoader::CBS_MIXEDDISABLED, 0x4508},
    {"unused", 0, 0},
};
constexpr int kImageCount = static_cast<int>(std::size(kCheckBoxImages));
// Passed to the image list's Add as the mask colour of the strip.
constexpr COLORREF kMaskColor = RGB(255, 0, 255);

}  // namespace

// Accepts only DFC_BUTTON check boxes: after clearing DFCS_BUTTON3STATE, the low byte must equal
// DFCS_BUTTONCHECK. Anything else, a null painter or an empty rect returns FALSE without drawing.
// Inactive boxes fill with the Button colour, others with Base, and DFCS_FLAT leaves out the inner
// Shadow frame.
BOOL DrawFrameControl(QPainter* dc, const RECT& rect, UINT type, UINT state)
{
    if (dc == nullptr || type != DFC_BUTTON || (state & 0x00FF & ~DFCS_BUTTON3STATE) != DFCS_BUTTONCHECK || rect.IsEmpty())
        return FALSE;
    const QPalette colors = QGuiApplication::palette();
    const bool inactive = (state & DFCS_INACTIVE) != 0;
    const bool checked = (state & DFCS_CHECKED) != 0;
    // Three-state only shows together with DFCS_CHECKED, and then as the same tick in grey rather
    // than a separate glyph.
    const bool mixed = checked && (state & DFCS_BUTTON3STATE) != 0;
    const QRect box = rect.ToQRect();

    dc->save();
    dc->fillRect(box, colors.color(inactive ? QPalette::Button : QPalette::Base));
    dc->setPen(colors.color(QPalette::Dark));
    dc->setBrush(Qt::NoBrush);
    // A 1-pixel pen draws the outline one pixel past the rectangle's size, so shrinking by one
    // keeps it inside the box.
    dc->drawRect(box.adjusted(0, 0, -1, -1));
    if ((state & DFCS_FLAT) == 0) {
        dc->setPen(colors.color(QPalette::Shadow));
        dc->drawRect(box.adjusted(1, 1, -2, -2));
    }
    if (checked) {
        // A tick across the middle of the box; grey when inactive or three-state.
        const QColor mark = inactive || mixed ? colors.color(QPalette::Disabled, QPalette::Text) : colors.color(QPalette::Text);
        const qreal w = box.width();
        const qreal h = box.height();
        QPainterPath tick;
        tick.moveTo(box.left() + w * 0.22, box.top() + h * 0.50);
        tick.lineTo(box.left() + w * 0.42, box.top() + h * 0.70);
        tick.lineTo(box.left() + w * 0.78, box.top() + h * 0.30);
        dc->setRenderHint(QPainter::Antialiasing, false);
        // The stroke scales with the box: a box 11 wide gives a pen of about 1.6 pixels, and it is
        // never below 1.
        dc->setPen(QPen(mark, std::max(1.0, w / 7.0), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        dc->drawPath(tick);
    }
    dc->restore();
    return TRUE;
}

// Replaces the list's contents. Returns FALSE for a null dc, a size below 1, or when the bitmap,
// list or painter cannot be set up.
BOOL BuildCheckBoxImages(QPaintDevice* dc, CXHtmlTreeImageList& imageList, int n, COLORREF background,
                         CUxThemeLoader& theme)
{
    if (dc == nullptr || n < 1)
        return FALSE;
    if (imageList.GetImageCount() > 0)
        imageList.RemoveAll();

    QImage bitmap(kImageCount * n, n, QImage::Format_ARGB32_Premultiplied);
    // The list is created for n by n images, with room for all 17 and growth of one.
    if (bitmap.isNull() || !imageList.Create(n, n, ILC_COLOR32 | ILC_MASK, kImageCount, 1))
        return FALSE;
    QPainter memory;
    if (!memory.begin(&bitmap))
        return FALSE;

    CUxThemeLoader::HTHEME themeData = nullptr;
    // Themed drawing is used only when the theme is both active and applied to the application;
    // the handle is closed again after the strip is drawn.
    if (theme.IsThemeActive() && theme.IsAppThemed())
        themeData = theme.OpenThemeData(nullptr, "BUTTON");

    memory.fillRect(0, 0, kImageCount * n, n, ToQColor(background));
    // Each cell keeps a one-pixel border of background. The rect moves n to the right for every
    // row, unused ones included, so cell i starts at i times n; for n 16, cell 2 spans 33 to 47.
    RECT rect {1, 1, n - 1, n - 1};
    for (const CheckBoxImage& row : kCheckBoxImages) {
        if (std::string_view(row.label) != "unused") {
            if (themeData != nullptr) {
                theme.DrawThemeBackground(themeData, &memory, CUxThemeLoader::BP_CHECKBOX, row.themeState, &rect, nullptr);
                theme.DrawThemeEdge(themeData, &memory, CUxThemeLoader::BP_CHECKBOX, row.themeState, &rect, 0, 0, nullptr);
            } else {
                DrawFrameControl(&memory, rect, DFC_BUTTON, row.classicFlags);
            }
        }
        rect.left += n;
        rect.right += n;
    }
    if (themeData != nullptr)
        theme.CloseThemeData(themeData);
    // The painter ends before the bitmap is handed to the list.
    memory.end();
    imageList.Add(bitmap, kMaskColor);
    // Success means the list now holds exactly the 17 cells, which the clearing at the start makes
    // possible.
    return imageList.GetImageCount() == kImageCount ? TRUE : FALSE;
}
