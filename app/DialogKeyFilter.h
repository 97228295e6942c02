#pragma once
#include <QObject>

class QWidget;

// The keyboard filter of the About box, the file-setting dialog and the file-search dialog:
// every key-down of Enter or Escape meant for one of the dialog's own controls is dropped
// before any control or the dialog sees it, so Enter never presses the default button and
// Escape never cancels. Windows of their own (a message box the dialog shows) keep their
// keys.
class DialogKeyFilter : public QObject {
public:
    explicit DialogKeyFilter(QWidget* dialog);

    static bool IsNeutralisedKey(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* const Dialog;
};
