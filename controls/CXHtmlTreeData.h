#pragma once
#include "controls/CXHtmlTreeTypes.h"
#include "platform/RegisteredMessages.h"

#include <QString>

#include <cstdint>

// Drawing attributes of one tree item; colours of CLR_NONE stand for the tree's own.
struct XHTMLITEMFORMAT {
    treeview::COLORREF TextColor = treeview::CLR_NONE;
    treeview::COLORREF BackColor = treeview::CLR_NONE;
    treeview::COLORREF TextBackColor = treeview::CLR_NONE;
    int Bold = 0;
    int Italic = 0;
    int Underline = 0;
    int StrikeOut = 0;
    int HasLink = 0;
    int TextRight = 0;  // right edge of the text or separator line as last drawn
    treeview::RECT LinkRect;
};

// What the tree keeps beside each of its items.
class XHTMLTREEDATA {
public:
    virtual ~XHTMLTREEDATA() = default;

    int Checked = 0;
    int Enabled = 1;
    int Separator = 0;
    int Expanded = 0;
    int DescendantCount = 0;
    int CheckedDescendantCount = 0;
    QString TipText;  // a null string means the item has no tip text of its own
    int TipWidth = 0;
    XHTMLITEMFORMAT Format;
};

// Payload of the tree's registered messages; lives on the sender's stack for one send.
struct XHTMLTREENOTIFY {
    treeview::HWND TreeWindow = nullptr;
    int ControlId = 0;
    treeview::HTREEITEM Item = nullptr;
};

// The tree's registered messages, numbered once at program start.
inline const uint32_t WM_XHTMLTREE_CHECKBOX_CLICKED = platform::RegisterWindowMessage("WM_XHTMLTREE_CHECKBOX_CLICKED");
inline const uint32_t WM_XHTMLTREE_ITEM_EXPANDED = platform::RegisterWindowMessage("WM_XHTMLTREE_ITEM_EXPANDED");
inline const uint32_t WM_XHTMLTREE_DISPLAY_TOOLTIP = platform::RegisterWindowMessage("WM_XHTMLTREE_DISPLAY_TOOLTIP");
inline const uint32_t WM_XHTMLTREE_INIT_TOOLTIP = platform::RegisterWindowMessage("WM_XHTMLTREE_INIT_TOOLTIP");

// Image and selected-image index of an item that has no image.
inline constexpr int XHTMLTREE_NO_IMAGE = 0xFFFE;
