#include "app/DockPaneClient.h"

#include <QPainter>
#include <QResizeEvent>

DockPaneClient::DockPaneClient(QWidget* parent) : QWidget(parent)
{
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void DockPaneClient::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (OnSize)
        OnSize(event->size().width(), event->size().height());
}

void DockPaneClient::paintEvent(QPaintEvent*)
{
    if (!OnPaint)
        return;
    QPainter painter(this);
    OnPaint(painter);
}
