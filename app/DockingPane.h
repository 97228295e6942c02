#pragma once
#include "app/DockPaneClient.h"

#include <QDockWidget>

class CMainFrame;

// A docking pane of the main frame with a client area for its control. Creating it
// makes the window, then runs the pane's own creation (OnCreate: 0 on success, -1 on
// failure).
class DockingPane : public QDockWidget {
    Q_OBJECT
public:
    DockingPane();

    bool Create(const QString& title, CMainFrame* frame, const QRect& rect, int id);
    int GetDlgCtrlID() const { return id_; }

    DockPaneClient* Client;

protected:
    virtual int OnCreate() = 0;
    CMainFrame* Frame() const { return frame_; }

private:
    CMainFrame* frame_ = nullptr;
    int id_ = 0;
};
