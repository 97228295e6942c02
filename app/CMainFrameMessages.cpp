// The frame's message handlers and the commands that need no table: Help, About, Close.
#include "app/CMainFrame.h"

#include "app/CCaptionBar.h"
#include "app/CMarlockListCtrl.h"
#include "app/CRibbonStatusBarCls.h"
#include "app/DesktopActions.h"
#include "app/ShellMessageBox.h"
#include "app/StringTable.h"
#include "platform/CodePage.h"

#include <cstdint>
#include <cstring>

// Guards the start of a run: if the running flag is already 1, the user is asked to wait and 0
// comes back with the flag untouched. Otherwise the flag is raised and 1 tells the caller it may
// go on.
intptr_t CMainFrame::OnBeginRun()
{
    if (theApp.GetRunningFlag() == 1) {
        shell::ShowMessageBox(this, QStringLiteral("Please wait for the running process."), shell::BoxIcon::Information);
        return 0;
    }
    theApp.SetRunningFlag(1);
    return 1;
}

intptr_t CMainFrame::OnShowCaptionText()
{
    CaptionBar->SetText(CaptionText, Qt::AlignLeft);
    return 1;
}

intptr_t CMainFrame::OnSetStatusText(intptr_t lParam)
{
    QString text;
    // Resource ids run from 1 to 0xFFFF. A larger value is taken as the address of a
    // NUL-terminated ANSI string, which is converted to UTF-8. Zero leaves the text empty, so the
    // status information is cleared.
    if (lParam != 0 && static_cast<uintptr_t>(lParam) < 0x10000) {
        // A small number is the id of a string resource.
        text = LoadStringResource(static_cast<int>(lParam));
    } else if (lParam != 0) {
        const char* bytes = reinterpret_cast<const char*>(lParam);
        text = QString::fromStdString(platform::AnsiCodePage().ToUtf8(std::string_view(bytes, std::strlen(bytes))));
    }
    StatusBar->SetInformation(text);
    return 1;
}

intptr_t CMainFrame::OnProgressSetPos(uintptr_t wParam)
{
    StatusBar->ProgressBar.SetPos(static_cast<int>(wParam));
    return 1;
}

intptr_t CMainFrame::OnProgressSetRange(uintptr_t wParam, intptr_t lParam)
{
    // The position drops to 0 before the range changes; wParam becomes the low end and lParam the
    // high end.
    StatusBar->ProgressBar.SetPos(0);
    StatusBar->ProgressBar.SetRange32(static_cast<int>(wParam), static_cast<int>(lParam));
    return 1;
}

intptr_t CMainFrame::OnAppendLogLine()
{
    // After the last row; the list is not scrolled to it.
    LogList->InsertItem(LogList->GetItemCount(), LogLine);
    return 1;
}

void CMainFrame::OnTimer(int timerId)
{
    if (timerId != kProgressTimerId)
        return;
    ProgressCtrl& bar = StatusBar->ProgressBar;
    const int position = bar.GetPos();
    if (position < 0)
        return;
    // Each tick moves the bar one step toward 1000, and the tick that finds it at 1000 resets the
    // range and position, so the bar loops: 999 becomes 1000, then 0. A position above 1000 is
    // left alone.
    if (position == 1000) {
        bar.SetRange32(0, 1000);
        bar.SetPos(0);
    } else if (position < 1000) {
        bar.SetPos(position + 1);
    }
}

void CMainFrame::OnShowHelp()
{
    OpenAddressOrSayWhy(this, QString::fromUtf8(kHelpPageAddress));
}

void CMainFrame::OnAbout()
{
    // A ShowAbout handler, when one is set, takes the place of the built-in AboutBox.
    if (Dialogs().ShowAbout)
        Dialogs().ShowAbout(this);
    else
        AboutBox.DoModal();
}

void CMainFrame::OnClose()
{
    if (theApp.GetRunningFlag() == 1) {
        shell::ShowMessageBox(this, QStringLiteral("Please stop the running process to close the application."),
                              shell::BoxIcon::Information);
        return;
    }
    // Only a Yes answer goes on; any other answer keeps the application open.
    if (shell::ShowMessageBox(this, QStringLiteral("Do you want to close the application?"), shell::BoxIcon::Question,
                              shell::BoxButtons::YesNo)
        != shell::BoxAnswer::Yes)
        return;
    // The process ends at once: a page that cannot be opened is not reported.
    Desktop().OpenWebPage(QString::fromUtf8(kProductPageAddress));
    Desktop().EndProcess(static_cast<int>(0xFFFFFFFFu));
}
