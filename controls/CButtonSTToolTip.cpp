#include "controls/CButtonSTToolTip.h"

#include <QHelpEvent>
#include <QToolTip>

void CButtonSTToolTip::Create(QWidget* owner, quint32 style)
{
    Owner = owner;
    Style = style;
    Active = true;
    MaxWidth = -1;
    Tools.clear();
}

void CButtonSTToolTip::Destroy()
{
    Owner = nullptr;
    Tools.clear();
}

void CButtonSTToolTip::AddTool(int id, const QString& text, const QRect& rect)
{
    Tools[id] = Tool{text, rect};
}

void CButtonSTToolTip::UpdateTipText(int id, const QString& text)
{
    const auto tool = Tools.find(id);
    if (tool != Tools.end())
        tool->second.Text = text;
}

QString CButtonSTToolTip::GetText(int id) const
{
    const auto tool = Tools.find(id);
    return tool == Tools.end() ? QString() : tool->second.Text;
}

bool CButtonSTToolTip::RelayEvent(const QHelpEvent& event) const
{
    if (!Owner || !Active)
        return false;
    for (const auto& [id, tool] : Tools) {
        if (!tool.Rect.contains(event.pos()) || tool.Text.isEmpty())
            continue;
        QString text = tool.Text;
        // A tip wider than the maximum width is wrapped at that width.
        if (MaxWidth > 0 && Owner->fontMetrics().horizontalAdvance(text) > MaxWidth)
            text = QStringLiteral("<table width=\"%1\"><tr><td>%2</td></tr></table>")
                       .arg(MaxWidth)
                       .arg(text.toHtmlEscaped());
        QToolTip::showText(event.globalPos(), text, Owner, tool.Rect);
        return true;
    }
    QToolTip::hideText();
    return false;
}
