#include "app/CMainFrame.h"

#include "app/ApplicationSplash.h"
#include "app/ApplicationTitle.h"
#include "app/CCaptionBar.h"
#include "app/CDorvaneView.h"
#include "app/CFileView.h"
#include "app/COutputWnd.h"
#include "app/CRibbonBarCls.h"
#include "app/CRibbonStatusBarCls.h"
#include "app/DesktopActions.h"
#include "app/ResourceIds.h"
#include "app/ShellFonts.h"
#include "app/ShellMessageBox.h"
#include "app/UiThreadCall.h"
#include "controls/ResourceImages.h"
#include "platform/WindowMessages.h"

#include <QCloseEvent>
#include <QIcon>
#include <QSettings>
#include <QThread>
#include <QVBoxLayout>

void (*CMainFrame::ShowSplash)(CMainFrame* frame) = &CMainFrame::ShowSplashWindow;

CMainFrame::CMainFrame() : CaptionFont(MakeArialFont(16, 400)), AboutBox(this)
{
    setObjectName(QStringLiteral("MainFrame"));
    // Links of the About box open through the desktop, as the frame's web pages do.
    AboutBox.SetLinkOpener([this](const QUrl& url) { return OpenAddressOrSayWhy(&AboutBox, url.toString()); });
    setContextMenuPolicy(Qt::PreventContextMenu);
    theApp.AppLook = QSettings().value(QStringLiteral("ApplicationLook"), ids::kDefaultLook).toInt();
    theApp.SetRunningFlag(0);
}

CMainFrame::~CMainFrame()
{
    // The workers talk to this window until they end: stop them and let them finish.
    theApp.SetRunningFlag(0);
    WaitForWorkers();
}

void CMainFrame::WaitForWorkers()
{
    WaitForThreadEnd(previewWorker_.get());
    WaitForThreadEnd(shiftWorker_.get());
    WaitForThreadEnd(saveWorker_.get());
}

bool CMainFrame::LoadFrame(CDorvaneDoc* document)
{
    document_ = document;
    // The title is the application title alone, without a document name.
    setWindowTitle(QString::fromUtf8(kApplicationTitle));
    QIcon icon;
    for (int size : {16, 32, 48, 256})
        icon.addPixmap(QPixmap::fromImage(resources::LoadIcon(ids::IDR_MAINFRAME, QSize(size, size))));
    setWindowIcon(icon);
    return OnCreate() == 0;
}

void CMainFrame::ShowSplashWindow(CMainFrame* frame)
{
    // The splash window deletes itself when its time is over; the frame keeps no pointer.
    auto* splash = new ApplicationSplash;
    splash->Create(frame, ApplicationSplash::VersionText(), 2000,
                   CSplashScreenEx::SPLASH_FADE_IN | CSplashScreenEx::SPLASH_FADE_OUT
                       | CSplashScreenEx::SPLASH_DROP_SHADOW | CSplashScreenEx::SPLASH_CENTER_SCREEN);
    splash->SetBitmap(resources::IDB_SPLASH, 255, 0, 255);
    splash->PlaceVersionText();
    splash->Show();
}

int CMainFrame::OnCreate()
{
    // The record view first: it registers itself in the frame.
    auto* view = new CDorvaneView(document_);
    if (!view->Create(this))
        return -1;
    setCentralWidget(view);

    if (ShowSplash != nullptr)
        ShowSplash(this);

    OnSelectLook(theApp.AppLook);

    // The ribbon and, under it, the caption bar make up the top of the window.
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("FrameTop"));
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    setMenuWidget(top);
    RibbonBar = new CRibbonBarCls;
    RibbonBar->Create(top, ids::AFX_IDW_RIBBON_BAR);
    topLayout->addWidget(RibbonBar);
    connect(RibbonBar, &CRibbonBarCls::CommandInvoked, this, &CMainFrame::OnCommand);
    BuildRibbon();

    StatusBar = new CRibbonStatusBarCls;
    if (!StatusBar->Create(this, ids::AFX_IDW_STATUS_BAR))
        return -1;
    setStatusBar(StatusBar);

    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
    // The left pane reaches from the caption bar down to the status bar.
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    if (!CreatePanes())
        return -1;
    if (!SetUpCaptionBar())
        return -1;

    ShowProgressBar(false);
    ObjectTree = TreePanePtr != nullptr ? &TreePanePtr->TreeCtrl : nullptr;
    LogList = LogPanePtr != nullptr ? &LogPanePtr->LogListCtrl : nullptr;
    RecordList = RecordView != nullptr ? &RecordView->RecordList : nullptr;

    // Command states are brought up to date while the application is idle.
    commandUpdateTimer_.setInterval(kCommandUpdateIntervalMs);
    connect(&commandUpdateTimer_, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    commandUpdateTimer_.start();
    UpdateCommandStates();
    return 0;
}

intptr_t CMainFrame::Send(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (message == platform::WM_PROGRESS_SETPOS && QThread::currentThread() != thread()) {
        // A writer reports every record: only the latest position is worth a trip to the
        // interface thread, and the writer need not wait for it. A later message of any
        // other kind is queued behind it, so the order of the bar's changes is kept.
        pendingProgressPos_.store(wParam);
        if (!progressPosQueued_.exchange(true))
            QMetaObject::invokeMethod(
                this,
                [this] {
                    progressPosQueued_.store(false);
                    OnProgressSetPos(pendingProgressPos_.load());
                },
                Qt::QueuedConnection);
        return 1;
    }
    return RunOnThreadOf(this, [&] { return WindowProc(message, wParam, lParam); });
}

intptr_t CMainFrame::WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case platform::WM_BEGIN_RUN: return OnBeginRun();
    case platform::WM_SHOW_CAPTION_TEXT: return OnShowCaptionText();
    case platform::WM_SET_STATUS_TEXT: return OnSetStatusText(lParam);
    case platform::WM_PROGRESS_SETPOS: return OnProgressSetPos(wParam);
    case platform::WM_PROGRESS_SETRANGE: return OnProgressSetRange(wParam, lParam);
    case platform::WM_APPEND_LOG_LINE: return OnAppendLogLine();
    // The tree's click messages and everything else have no handler here.
    default: return 0;
    }
}

void CMainFrame::OnCommand(int id)
{
    if (!IsCommandEnabled(id))
        return;
    if (id >= ids::ID_LOOK_FIRST && id <= ids::ID_LOOK_LAST)
        OnSelectLook(id);
    switch (id) {
    case ids::ID_TOGGLE_CAPTION_BAR: OnToggleCaptionBar(); break;
    case ids::ID_OPEN_TABLE: OnOpen(); break;
    case ids::ID_STOP_RUN: OnStop(); break;
    case ids::ID_SAVE_DATA: OnSaveData(); break;
    case ids::ID_SHIFT_LEFT: OnShiftLeft(); break;
    case ids::ID_SHIFT_RIGHT: OnShiftRight(); break;
    case ids::ID_SHOW_HELP: OnShowHelp(); break;
    case ids::ID_SHOW_ABOUT: OnAbout(); break;
    default: break;
    }
    // A command may start or end a run: the buttons follow at once.
    UpdateCommandStates();
}

bool CMainFrame::IsCommandEnabled(int id) const
{
    // Stop is enabled only during a run; every other command at all times.
    return id == ids::ID_STOP_RUN ? OnUpdateStop() : true;
}

void CMainFrame::UpdateCommandStates()
{
    if (RibbonBar == nullptr)
        return;
    for (int id : {ids::ID_OPEN_TABLE, ids::ID_STOP_RUN, ids::ID_SAVE_DATA, ids::ID_SHIFT_LEFT, ids::ID_SHIFT_RIGHT,
                   ids::ID_SHOW_HELP, ids::ID_SHOW_ABOUT})
        RibbonBar->SetCommandEnabled(id, IsCommandEnabled(id));
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The window is never closed the ordinary way: a confirmed close ends the process.
    event->ignore();
    OnClose();
}

void CMainFrame::ShowProgressBar(bool show)
{
    RunOnThreadOf(this, [&] { StatusBar->ProgressBar.setVisible(show); });
}

void CMainFrame::SetProgressRange(int lower, int upper)
{
    RunOnThreadOf(this, [&] { StatusBar->ProgressBar.SetRange32(lower, upper); });
}

void CMainFrame::SetProgressPos(int position)
{
    RunOnThreadOf(this, [&] { StatusBar->ProgressBar.SetPos(position); });
}

void CMainFrame::SendCaptionText(const QString& text)
{
    CaptionText = text;
    Send(platform::WM_SHOW_CAPTION_TEXT, 0, 0);
}

void CMainFrame::SendLogLine(const QString& text)
{
    LogLine = text;
    Send(platform::WM_APPEND_LOG_LINE, 0, 0);
}
