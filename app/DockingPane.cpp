#include "app/DockingPane.h"

#include "app/CMainFrame.h"

DockingPane::DockingPane() : Client(new DockPaneClient(this))
{
    // No window of the application shows a context menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

bool DockingPane::Create(const QString& title, CMainFrame* frame, const QRect& rect, int id)
{
    frame_ = frame;
    id_ = id;
    setParent(frame);
    setWindowTitle(title);
    setGeometry(rect);
    setWidget(Client);
    return OnCreate() == 0;
}
