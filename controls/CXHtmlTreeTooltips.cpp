// Tooltips and links: one tool per visible row, the tip text of the item under the
// cursor (its own tip, or its text when cut off), and the link hit test.
#include "controls/CXHtmlTree.h"

#include "controls/CXHtmlTreeToolTip.h"
#include "platform/CodePage.h"

#include <QHelpEvent>

#include <algorithm>
#include <cstring>

using namespace treeview;

namespace {

constexpr UINT kFirstToolId = 10000;
constexpr int kTipTextLimit = 78;   // characters put into the 80-unit text buffer
constexpr int kDefaultTipWidth = 200;

}  // namespace

void CXHtmlTree::RebuildTooltipTools()
{
    if (ToolTip == nullptr)
        return;
    ToolTip->SetMaxTipWidth(GetDefaultTipWidth());
    for (int i = 0; i < ToolCount; ++i)
        ToolTip->DelTool(kFirstToolId + static_cast<UINT>(i));
    RECT first;
    GetItemRect(GetFirstVisibleItem(), &first, FALSE);
    const int height = first.Height();
    const int rows = static_cast<int>(GetVisibleCount());
    const int width = GetClientRect().Width();
    for (int row = 0; row < rows; ++row)
        ToolTip->AddTool(kFirstToolId + static_cast<UINT>(row), {0, row * height, width, row * height + height - 1});
    ToolCount = rows;
    SendTreeMessageToParent(WM_XHTMLTREE_INIT_TOOLTIP, nullptr, reinterpret_cast<LPARAM>(ToolTip.get()));
}

int CXHtmlTree::GetDefaultTipWidth() const
{
    const QWidget* parent = parentWidget();
    if (parent == nullptr)
        return kDefaultTipWidth;
    const int ownShare = width() * 3 / 4;
    return ownShare >= kDefaultTipWidth ? ownShare : parent->width() / 2;
}

CXHtmlTree& CXHtmlTree::EnableTooltips(BOOL enable)
{
    TooltipsEnabled = enable;
    if (enable && ToolTip == nullptr) {
        ToolTip = std::make_unique<CXHtmlTreeToolTip>(this);
        ToolTip->SetTextRequest([this](NMTTDISPINFO* info) {
            LRESULT result = 0;
            OnNotifyToolTipText(&info->hdr, &result);
        });
    }
    FirstPaint = 1;
    Invalidate();
    return *this;
}

bool CXHtmlTree::viewportEvent(QEvent* event)
{
    if (ToolTip != nullptr) {
        if (event->type() == QEvent::ToolTip)
            RememberCursor(static_cast<QHelpEvent*>(event)->globalPos());
        if (ToolTip->RelayEvent(event))
            return true;
    }
    return CXHtmlTreeBase::viewportEvent(event);
}

CXHtmlTree::BOOL CXHtmlTree::OnNotifyToolTipText(NMHDR* notification, LRESULT* result)
{
    return OnToolTipText(static_cast<UINT>(notification->idFrom), notification, result);
}

CXHtmlTree::BOOL CXHtmlTree::OnToolTipText(UINT, NMHDR* notification, LRESULT* result)
{
    if (notification->idFrom == 0)
        return TRUE;
    *result = 0;
    QString text;
    if (!BuildTooltipText(TRUE, text))
        return FALSE;
    QString tip = text.left(kTipTextLimit);
    if (tip.size() == kTipTextLimit && tip.back().isHighSurrogate())
        tip.chop(1);  // never half a character
    auto* info = reinterpret_cast<NMTTDISPINFO*>(notification);
    if (notification->code == TTN_NEEDTEXTA) {
        const std::string bytes = platform::AnsiCodePage().FromUtf8(tip.toStdString());
        const size_t count = std::min(bytes.size(), sizeof(info->szTextA) - 1);
        std::memcpy(info->szTextA, bytes.data(), count);
        info->szTextA[count] = '\0';
    } else {
        const size_t count = std::min(static_cast<size_t>(tip.size()), std::size(info->szText) - 1);
        std::memcpy(info->szText, tip.utf16(), count * sizeof(char16_t));
        info->szText[count] = u'\0';
    }
    return FALSE;
}

CXHtmlTree::BOOL CXHtmlTree::BuildTooltipText(BOOL strip, QString& text)
{
    text = QString("");
    UINT flags = 0;
    HTREEITEM item = HitTest(viewport()->mapFromGlobal(GetCursorPos()), &flags);
    const XHTMLTREEDATA* record = FindItemRecord(item);
    if (item == nullptr || IsSeparatorItem(item) || (flags & TVHT_ONITEM) == 0 || record == nullptr)
        return FALSE;
    const RECT client = GetClientRect();
    text = GetItemTipText(item);
    if (text.isEmpty() && client.right - 3 >= record->Format.TextRight)
        return FALSE;  // the whole text is in sight
    if (ToolTip != nullptr &&
        SendTreeMessageToParent(WM_XHTMLTREE_DISPLAY_TOOLTIP, item, reinterpret_cast<LPARAM>(ToolTip.get())) != 0)
        return FALSE;
    text = GetItemTipText(item);
    if (text.isEmpty())
        text = GetItemDisplayText(item, strip);
    int tipWidth = GetItemTipWidth(item);
    if (tipWidth == 0)
        tipWidth = GetDefaultTipWidth();
    if (tipWidth != 0 && ToolTip != nullptr)
        ToolTip->SetMaxTipWidth(tipWidth);
    return TRUE;
}

QString CXHtmlTree::GetItemTipText(HTREEITEM item) const
{
    const XHTMLTREEDATA* record = FindItemRecord(item);
    return record != nullptr && !record->TipText.isNull() ? record->TipText : QString("");
}

int CXHtmlTree::GetItemTipWidth(HTREEITEM item) const
{
    const XHTMLTREEDATA* record = FindItemRecord(item);
    return record != nullptr && !record->TipText.isNull() ? record->TipWidth : 0;
}

CXHtmlTree::BOOL CXHtmlTree::HitTestLink(HTREEITEM item, int x, int y, RECT* rect) const
{
    RECT link;
    BOOL result = FALSE;
    const XHTMLTREEDATA* record = FindItemRecord(item);
    if (record != nullptr && record->Format.HasLink && record->Enabled) {
        GetItemRectAdjusted(item, &link, TRUE);
        link.left = record->Format.LinkRect.left;
        link.right = record->Format.LinkRect.right;
        result = link.Contains(x, y) ? TRUE : FALSE;
    }
    if (rect != nullptr)
        *rect = link;
    return result;
}
