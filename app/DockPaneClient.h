#pragma once
#include <QWidget>

#include <functional>

class QPainter;

// The client area of a docking pane: it tells its pane when it is resized and lets the
// pane paint on it.
class DockPaneClient : public QWidget {
    Q_OBJECT
public:
    explicit DockPaneClient(QWidget* parent = nullptr);

    std::function<void(int cx, int cy)> OnSize;
    std::function<void(QPainter& painter)> OnPaint;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
