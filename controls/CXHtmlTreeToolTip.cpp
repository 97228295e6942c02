/*
 * Shows a word-wrapped plain-text tip for rectangular tools registered by id. RelayEvent is fed
 * the owner's events. On a tooltip request it finds the first tool whose rectangle holds the
 * point, asks request_ for the text through a TTN_NEEDTEXTW notification, and then either shows
 * the label near the cursor or hides it. Leaving, pressing a button and turning the wheel hide it.
 */
#include "controls/CXHtmlTreeToolTip.h"

#include <QHelpEvent>

using namespace treeview;

CXHtmlTreeToolTip::CXHtmlTreeToolTip(QWidget* window) : QLabel(window, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
{
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setMargin(3);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    hide();
}

int CXHtmlTreeToolTip::SetMaxTipWidth(int width)
{
    const int previous = maxTipWidth_;
    maxTipWidth_ = width;
    return previous;
}

bool CXHtmlTreeToolTip::GetToolRect(UINT id, RECT* rect) const
{
    auto found = tools_.find(id);
    if (found == tools_.end() || rect == nullptr)
        return false;
    *rect = found->second;
    return true;
}

UINT CXHtmlTreeToolTip::ToolAt(QPoint point) const
{
    for (const auto& [id, rect] : tools_)
        if (rect.Contains(point.x(), point.y()))
            return id;
    // Id 0 means no tool, so a tool registered as 0 never shows a tip.
    return 0;
}

bool CXHtmlTreeToolTip::RelayEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        const UINT id = ToolAt(help->pos());
        QString text;
        if (id != 0 && request_) {
            NMTTDISPINFO info;
            info.hdr.hwndFrom = this;
            info.hdr.idFrom = id;
            info.hdr.code = TTN_NEEDTEXTW;
            request_(&info);
            text = QString::fromUtf16(info.szText);
        }
        if (text.isEmpty())
            hide();
        else
            ShowTip(text, help->globalPos());
        // The tooltip event is always consumed, even when the tip ends up hidden. The other events
        // return false so the owner still handles them.
        return true;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        hide();
        return false;
    default:
        return false;
    }
}

void CXHtmlTreeToolTip::ShowTip(const QString& text, QPoint globalPos)
{
    setText(text);
    // A width of 0 or less lifts the limit. Otherwise word wrap breaks the text at this width.
    setMaximumWidth(maxTipWidth_ > 0 ? maxTipWidth_ : QWIDGETSIZE_MAX);
    adjustSize();
    // Placed 2 pixels right of and 18 below the cursor's global position.
    move(globalPos + QPoint(2, 18));
    show();
}
