#include "app/UrlLinkButton.h"

#include <QDesktopServices>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

UrlLinkButton::UrlLinkButton(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, &UrlLinkButton::OpenLink);
}

bool UrlLinkButton::OpenInDefaultProgram(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

QUrl UrlLinkButton::LinkUrl() const
{
    const QString link = Prefix + Address;
    const QUrl url(link);
    if (url.scheme().isEmpty())
        return QUrl::fromUserInput(link);
    return url;
}

void UrlLinkButton::SizeToContent()
{
    resize(sizeHint());
}

QSize UrlLinkButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text()) + 4, metrics.height() + 2);
}

void UrlLinkButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont linkFont = font();
    linkFont.setUnderline(true);
    painter.setFont(linkFont);
    painter.setPen(palette().color(isEnabled() ? QPalette::Link : QPalette::PlaceholderText));
    painter.drawText(rect().adjusted(2, 1, -2, -1), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (DrawFocus && hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void UrlLinkButton::OpenLink()
{
    if (Opener)
        Opener(LinkUrl());
}
