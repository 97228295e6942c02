#pragma once
#include "app/RecordListCtrl.h"

#include <QFont>
#include <QWidget>

class CDorvaneDoc;

// The record view in the middle of the main window: the record list covers all of it.
class CDorvaneView : public QWidget {
    Q_OBJECT
public:
    static constexpr uint32_t kExtendedStyle =
        RecordListCtrl::LVS_EX_GRIDLINES | RecordListCtrl::LVS_EX_TRACKSELECT | RecordListCtrl::LVS_EX_FULLROWSELECT;

    explicit CDorvaneView(CDorvaneDoc* document);

    // Creates the view's window in the frame, then the record list.
    bool Create(QWidget* frame);
    CDorvaneDoc* GetDocument() const { return document_; }

    RecordListCtrl RecordList;
    QFont HeaderFont;

protected:
    int OnCreate();
    void OnSize(int cx, int cy);
    void resizeEvent(QResizeEvent* event) override;
    // The list covers the view: there is nothing to draw.
    void paintEvent(QPaintEvent*) override {}

private:
    CDorvaneDoc* document_;
};
