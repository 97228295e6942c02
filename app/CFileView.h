#pragma once
#include "app/DockingPane.h"
#include "controls/CXHtmlTree.h"
#include "controls/CXHtmlTreeImageList.h"
#include "platform/MessageTarget.h"

// The object-tree pane: a docking pane that holds the object tree, one pixel inside its
// client area with a frame in the button-shadow colour around it.
class CFileView : public DockingPane, public platform::MessageTarget {
    Q_OBJECT
public:
    static constexpr uint32_t kTreeStyle = 0x50001827;

    CFileView();

    intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    intptr_t ForwardTreeRightClick(uintptr_t wParam, intptr_t lParam);
    void LayoutTree();

    CXHtmlTree TreeCtrl;
    CXHtmlTreeImageList TreeImages;

protected:
    int OnCreate() override;
    void OnPaint(QPainter& painter);
    void focusInEvent(QFocusEvent* event) override;
};
