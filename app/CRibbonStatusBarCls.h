#pragma once
#include "app/ProgressCtrl.h"

#include <QStatusBar>

// The status bar: an information text and a progress bar that reaches from 340 pixels
// left of the bar's middle to 10 pixels before its right end. Right-clicking it shows no
// menu.
class CRibbonStatusBarCls : public QStatusBar {
    Q_OBJECT
public:
    CRibbonStatusBarCls();

    bool Create(QWidget* parent, int id);
    int GetDlgCtrlID() const { return id_; }
    void SetInformation(const QString& text);
    QString GetInformation() const { return information_; }

    ProgressCtrl ProgressBar;

protected:
    int OnCreate();
    void resizeEvent(QResizeEvent* event) override;
    void OnSize(int cx, int cy);

private:
    int id_ = 0;
    QString information_;
};
