#include "app/CFileView.h"

#include "app/CMainFrame.h"
#include "app/ResourceIds.h"
#include "controls/CXHtmlTreeCheckBoxImages.h"
#include "controls/ResourceImages.h"
#include "platform/WindowMessages.h"

#include <QPainter>

namespace {
constexpr treeview::UINT ILC_COLOR24 = 0x0018;
}

CFileView::CFileView()
{
    setObjectName(QStringLiteral("ObjectTreePane"));
    setFocusPolicy(Qt::StrongFocus);
}

int CFileView::OnCreate()
{
    if (!TreeCtrl.Create(kTreeStyle, QRect(), Client, ids::IDC_OBJECT_TREE))
        return -1;
    TreeImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 0);
    TreeImages.Add(resources::LoadBitmap(ids::IDB_OBJECT_TREE_IMAGES), treeview::RGB(255, 0, 255));
    TreeCtrl.SetImageList(&TreeImages, treeview::TVSIL_NORMAL);
    TreeCtrl.EnableImages(1);
    TreeCtrl.SetReadOnly(0);
    // The tree's messages for its parent come here; clicks on items go to the frame.
    TreeCtrl.SetOwner(this);
    TreeCtrl.setContextMenuPolicy(Qt::PreventContextMenu);
    if (CMainFrame* frame = Frame()) {
        TreeCtrl.ClickNotifyWindow = frame;
        frame->TreePanePtr = this;
    }
    Client->OnSize = [this](int, int) { LayoutTree(); };
    Client->OnPaint = [this](QPainter& painter) { OnPaint(painter); };
    LayoutTree();
    return 0;
}

void CFileView::LayoutTree()
{
    const QRect client = Client->rect();
    TreeCtrl.setGeometry(client.left() + 1, client.top() + 1, client.width() - 2, client.height() - 2);
}

void CFileView::OnPaint(QPainter& painter)
{
    // One pixel around the tree in the button-shadow colour.
    const QRect tree = TreeCtrl.geometry().adjusted(-1, -1, 1, 1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(tree.adjusted(0, 0, -1, -1));
}

void CFileView::focusInEvent(QFocusEvent* event)
{
    QDockWidget::focusInEvent(event);
    TreeCtrl.setFocus();
}

intptr_t CFileView::Send(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (message == platform::WM_TREE_RBUTTON_ITEM)
        return ForwardTreeRightClick(wParam, lParam);
    return 0;
}

intptr_t CFileView::ForwardTreeRightClick(uintptr_t wParam, intptr_t lParam)
{
    if (CMainFrame* frame = Frame())
        frame->Send(platform::WM_TREE_RBUTTON_ITEM, wParam, lParam);
    return 1;
}
