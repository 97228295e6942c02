#pragma once
#include "app/CMarlockListCtrl.h"
#include "app/DockingPane.h"

#include <QFont>

// The log pane: a docking pane without a caption that holds the log list.
class COutputWnd : public DockingPane {
    Q_OBJECT
public:
    static constexpr uint32_t kLogListStyle = 0x50304005;

    COutputWnd();

    // Shows or hides the pane's caption.
    void EnableGripper(bool enable);

    QFont ListFont;
    CMarlockListCtrl LogListCtrl;

protected:
    int OnCreate() override;
    void OnSize(int cx, int cy);

private:
    QWidget* noCaption_;
};
