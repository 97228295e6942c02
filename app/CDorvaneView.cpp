#include "app/CDorvaneView.h"

#include "app/CMainFrame.h"
#include "app/ResourceIds.h"
#include "app/ShellFonts.h"

#include <QResizeEvent>

CDorvaneView::CDorvaneView(CDorvaneDoc* document) : HeaderFont(MakeArialFont(16, 700)), document_(document)
{
    setObjectName(QStringLiteral("RecordView"));
}

bool CDorvaneView::Create(QWidget* frame)
{
    setParent(frame);
    return OnCreate() == 0;
}

int CDorvaneView::OnCreate()
{
    if (!RecordList.Create(QRect(), this, ids::IDC_RECORD_LIST))
        return -1;
    RecordList.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RecordList.SetExtendedStyle(RecordList.GetExtendedStyle() | kExtendedStyle);
    RecordList.InsertColumn(0, QString(), 1500);
    RecordList.SetHeaderFont(HeaderFont);
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<CMainFrame*>(w)) {
            frame->RecordView = this;
            break;
        }
    }
    return 0;
}

void CDorvaneView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void CDorvaneView::OnSize(int cx, int cy)
{
    RecordList.setGeometry(0, 0, cx, cy);
}
