#pragma once
#include "controls/CUxThemeLoader.h"
#include "controls/CXHtmlTreeTypes.h"

class CXHtmlTreeImageList;
class QPaintDevice;
class QPainter;

// Image-list flags and the classic check-box drawing flags.
inline constexpr treeview::UINT ILC_MASK = 0x0001;
inline constexpr treeview::UINT ILC_COLOR32 = 0x0020;
inline constexpr treeview::UINT DFC_BUTTON = 4;
inline constexpr treeview::UINT DFCS_BUTTONCHECK = 0x0000;
inline constexpr treeview::UINT DFCS_BUTTON3STATE = 0x0008;
inline constexpr treeview::UINT DFCS_INACTIVE = 0x0100;
inline constexpr treeview::UINT DFCS_CHECKED = 0x0400;
inline constexpr treeview::UINT DFCS_FLAT = 0x4000;

// Builds the 17 check-box state images of n x n pixels on the background colour:
// 1-3 unchecked, checked and tri-state; 5-7 the same disabled; 9-11 hot; 13-15
// disabled again; 0, 4, 8, 12 and 16 blank. Themed through the binding when a theme
// is active, else drawn in the classic way. TRUE when the list holds the 17 images.
treeview::BOOL BuildCheckBoxImages(QPaintDevice* dc, CXHtmlTreeImageList& imageList, int n,
                                   treeview::COLORREF background, CUxThemeLoader& theme = theUxTheme);

// The classic look of a button frame control; only check boxes (DFC_BUTTON with
// DFCS_BUTTONCHECK and its modifiers) are drawn.
treeview::BOOL DrawFrameControl(QPainter* dc, const treeview::RECT& rect, treeview::UINT type, treeview::UINT state);
