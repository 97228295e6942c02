// The frame's ribbon, panes, caption bar and look.
#include "app/CMainFrame.h"

#include "app/ApplicationTitle.h"
#include "app/CCaptionBar.h"
#include "app/CFileView.h"
#include "app/COutputWnd.h"
#include "app/CRibbonBarCls.h"
#include "app/ResourceIds.h"
#include "app/VisualLook.h"
#include "controls/ResourceImages.h"
#include "platform/WindowMessages.h"

#include <QApplication>
#include <QLayout>
#include <QSettings>
#include <QStyle>

namespace {

struct RibbonButton {
    int Id;
    const char* Text;
    const char* Tooltip;
};

// In panel order; the image index is the position.
constexpr RibbonButton kRibbonButtons[] = {
    {ids::ID_OPEN_TABLE, "Open", "Choose the damaged table to recover."},
    {ids::ID_STOP_RUN, "Stop", "Stop the process."},
    {ids::ID_SAVE_DATA, "Save", "Select folders to save data."},
    {ids::ID_SHIFT_LEFT, "Left", "Shift data to left."},
    {ids::ID_SHIFT_RIGHT, "Right", "Shift data to right."},
    {ids::ID_SHOW_HELP, "Help", "Help for Dorvane DBF Recovery."},
    {ids::ID_SHOW_ABOUT, "About", "About Dorvane DBF Recovery."},
};

}  // namespace

void CMainFrame::BuildRibbon()
{
    PanelImages = resources::LoadBitmap(ids::IDB_RIBBON_PANEL_IMAGES);
    RibbonBar->SetApplicationButton(resources::LoadBitmap(ids::IDB_MAIN_BUTTON), QStringLiteral("\nf"),
                                    QString::fromUtf8(kApplicationTitle), QSize(42, 42));
    RibbonBar->AddCategory(QStringLiteral("Dorvane DBF Recovery"), resources::LoadBitmap(ids::IDB_RIBBON_SMALL),
                           resources::LoadBitmap(ids::IDB_RIBBON_LARGE));
    const QImage collapsedIcon = PanelImages.width() >= 32 ? PanelImages.copy(16, 0, 16, 16) : QImage();
    RibbonBar->AddPanel(QString(), collapsedIcon);
    int imageIndex = 0;
    for (const RibbonButton& button : kRibbonButtons)
        RibbonBar->AddButton(button.Id, QString::fromUtf8(button.Text), imageIndex++, QString::fromUtf8(button.Tooltip));
    RecalcLayout();
    update();
}

void CMainFrame::RecalcLayout()
{
    // Sizes are known once the style has polished the bars.
    if (QWidget* top = menuWidget())
        top->ensurePolished();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget* bar : {static_cast<QWidget*>(RibbonBar), menuWidget()}) {
        if (bar != nullptr && bar->layout() != nullptr) {
            bar->layout()->invalidate();
            bar->layout()->activate();
            bar->updateGeometry();
        }
    }
    if (layout() != nullptr) {
        layout()->invalidate();
        layout()->activate();
    }
}

bool CMainFrame::CreatePanes()
{
    TreePane = new CFileView;
    if (!TreePane->Create(QStringLiteral("DBF Database Objects"), this, QRect(0, 0, 200, 200), ids::ID_OBJECT_TREE_PANE))
        return false;
    // No close, pin or float button; docked at the left edge, the only one it may use.
    TreePane->setFeatures(QDockWidget::DockWidgetMovable);
    TreePane->setAllowedAreas(Qt::LeftDockWidgetArea);
    addDockWidget(Qt::LeftDockWidgetArea, TreePane);
    resizeDocks({TreePane}, {200}, Qt::Horizontal);

    LogPane = new COutputWnd;
    if (!LogPane->Create(QStringLiteral(" "), this, QRect(0, 0, 100, 100), ids::ID_LOG_PANE))
        return false;
    LogPane->setFeatures(QDockWidget::NoDockWidgetFeatures);
    LogPane->setAllowedAreas(Qt::AllDockWidgetAreas);
    addDockWidget(Qt::BottomDockWidgetArea, LogPane);
    resizeDocks({LogPane}, {100}, Qt::Vertical);
    LogPane->EnableGripper(false);

    SetOutputPaneIcon(theApp.HiColorIcons != 0);
    return true;
}

void CMainFrame::SetOutputPaneIcon(bool hiColorIcons)
{
    const int size = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    const int id = hiColorIcons ? ids::IDI_LOG_PANE : ids::IDI_LOG_PANE_16_COLOURS;
    LogPane->setWindowIcon(QIcon(QPixmap::fromImage(resources::LoadIcon(id, QSize(size, size)))));
    LogPane->setProperty("iconId", id);
}

bool CMainFrame::SetUpCaptionBar()
{
    CaptionBar = new CCaptionBar;
    if (!CaptionBar->Create(menuWidget(), ids::ID_TOGGLE_CAPTION_BAR))
        return false;
    if (QLayout* top = menuWidget() != nullptr ? menuWidget()->layout() : nullptr)
        top->addWidget(CaptionBar);
    CaptionBar->SetFlatBorder();
    CaptionBar->show();
    SendCaptionText(QStringLiteral("Dorvane DBF Recovery"));
    CaptionBar->SetFont(CaptionFont);
    OnToggleCaptionBar();
    return true;
}

void CMainFrame::OnToggleCaptionBar()
{
    // It only ever shows the bar.
    CaptionBar->show();
    RecalcLayout();
}

void CMainFrame::OnSelectLook(int lookId)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    theApp.AppLook = lookId;
    // Whatever the id, the look is the one the application has.
    ApplyVs2010Look();
    update();
    for (QWidget* child : findChildren<QWidget*>())
        child->update();
    QSettings().setValue(QStringLiteral("ApplicationLook"), theApp.AppLook);
    QApplication::restoreOverrideCursor();
}
