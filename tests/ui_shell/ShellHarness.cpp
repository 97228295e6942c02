/*
 * Holds the test-wide doubles and the FrameHarness that drives a real main frame. Each recorder is
 * a function-local static, so its contents survive from test to test until a FrameHarness
 * constructor clears them. InstallTestDoubles first captures the real dialogs through RealDialogs,
 * then replaces the message-box handler, desktop hooks and dialogs with lambdas that write to
 * these recorders. Tests arm answers before clicking a ribbon button through Click, wait with
 * WaitUntilIdle, and read the list, tree, log and caption back from the frame's controls.
 */
#include "ShellHarness.h"

#include "app/CCaptionBar.h"
#include "app/CMarlockListCtrl.h"
#include "app/CRibbonBarCls.h"
#include "app/DesktopActions.h"
#include "app/RecordListCtrl.h"
#include "app/ResourceIds.h"
#include "platform/SharedAppState.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

// Created on first use and shared by all tests; FrameHarness clears it.
RecordedBoxes& Boxes()
{
    static RecordedBoxes boxes;
    return boxes;
}

QStringList RecordedBoxes::Texts() const
{
    QStringList texts;
    for (const auto& box : Shown)
        texts << box.Text;
    return texts;
}

void RecordedBoxes::Clear()
{
    Shown.clear();
    Answers.clear();
}

RecordedDesktop& DesktopCalls()
{
    static RecordedDesktop calls;
    return calls;
}

void RecordedDesktop::Clear()
{
    Pages.clear();
    ExitCodes.clear();
    OpenFails = false;
}

RecordedDialogs& DialogCalls()
{
    static RecordedDialogs calls;
    return calls;
}

void AnswerTableDialog(const std::string& sourcePath, const std::string& schemaPath)
{
    // Counts the call, writes both paths into the shared state and reports OK, so the Open command
    // goes on with those paths.
    Dialogs().ChooseTable = [sourcePath, schemaPath](QWidget*) {
        ++DialogCalls().TableDialogs;
        theApp.SourceTablePath = sourcePath;
        theApp.SchemaTablePath = schemaPath;
        return true;
    };
}

void CancelTableDialog()
{
    Dialogs().ChooseTable = [](QWidget*) {
        ++DialogCalls().TableDialogs;
        return false;
    };
}

void AnswerSaveDialog(const std::string& folder, SaveFormat format)
{
    // Sets the folder in the shared state and returns the format; returning nullopt, as
    // CancelSaveDialog does, stands for Cancel.
    Dialogs().ChooseSaveTarget = [folder, format](QWidget*) -> std::optional<SaveFormat> {
        ++DialogCalls().SaveDialogs;
        theApp.OutputFolderPath = folder;
        return format;
    };
}

void CancelSaveDialog()
{
    Dialogs().ChooseSaveTarget = [](QWidget*) -> std::optional<SaveFormat> {
        ++DialogCalls().SaveDialogs;
        return std::nullopt;
    };
}

// The copy is taken on the first call only, so it holds the real dialogs only if that call comes
// before any double replaces them; InstallTestDoubles calls this first for that reason.
const ShellDialogs& RealDialogs()
{
    static const ShellDialogs real = Dialogs();
    return real;
}

void WhenModalShows(std::function<void(QWidget* dialog)> action)
{
    auto* poll = new QTimer;
    // Shared so that each copy of the lambda checks one clock; the 5000 ms limit ends polling when
    // no modal window appears.
    auto deadline = std::make_shared<QDeadlineTimer>(5000);
    QObject::connect(poll, &QTimer::timeout, [poll, deadline, action] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible()) {
            poll->deleteLater();
            // Stopped before action runs, because the clicks in action may spin an event loop in
            // which this timer could otherwise fire again.
            poll->stop();
            action(modal);
        } else if (deadline->hasExpired()) {
            poll->deleteLater();
            poll->stop();
        }
    });
    // Polls every 10 ms; the timer has no parent and is freed through deleteLater on either exit.
    poll->start(10);
}

void InstallTestDoubles()
{
    // Captures the real dialogs before the lines below overwrite them.
    RealDialogs();
    // Every box is recorded; an OK-only box is answered OK, any other takes the next scripted
    // answer, or No once the script is empty. Example: Answers {Yes} with two Yes/No boxes gives
    // Yes, then No.
    shell::SetMessageBoxHandler([](const shell::MessageBoxRequest& request) {
        Boxes().Shown.push_back(request);
        if (request.Buttons == shell::BoxButtons::Ok)
            return shell::BoxAnswer::Ok;
        if (Boxes().Answers.empty())
            return shell::BoxAnswer::No;
        const shell::BoxAnswer answer = Boxes().Answers.front();
        Boxes().Answers.pop_front();
        return answer;
    });
    // Records the address and returns false while OpenFails is set, so the code under test takes
    // its failure path.
    Desktop().OpenWebPage = [](const QString& address) {
        DesktopCalls().Pages << address;
        return !DesktopCalls().OpenFails;
    };
    Desktop().EndProcess = [](int exitCode) { DesktopCalls().ExitCodes.push_back(exitCode); };
    Dialogs().ShowAbout = [](QWidget*) { ++DialogCalls().AboutBoxes; };
    CancelTableDialog();
    CancelSaveDialog();
    // Cleared so that frames built by the tests show no splash window.
    CMainFrame::ShowSplash = nullptr;
}

bool ShowsNoMenuOnRightClick(QWidget* target)
{
    // A mouse-origin context event at (3, 3); a menu counts as shown if it is the active popup or
    // if any QMenu child exists in the target's window.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), target->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(target, &event);
    return QApplication::activePopupWidget() == nullptr && target->window()->findChildren<QMenu*>().isEmpty();
}

// The shared state and recorders are reset before the frame is built, so every harness starts with
// empty paths and cancelling dialogs; a frame that is never exposed only warns, and later checks
// then fail.
FrameHarness::FrameHarness(QSize size)
{
    theApp.SourceTablePath.clear();
    theApp.SchemaTablePath.clear();
    theApp.OutputFolderPath.clear();
    Boxes().Clear();
    DesktopCalls().Clear();
    DialogCalls() = {};
    CancelTableDialog();
    CancelSaveDialog();
    frame_ = std::make_unique<CMainFrame>();
    frame_->LoadFrame(&document_);
    frame_->resize(size);
    frame_->show();
    if (!QTest::qWaitForWindowExposed(frame_.get()))
        qWarning("the main frame was not exposed");
}

FrameHarness::~FrameHarness()
{
    // Cleared both before and after the frame is destroyed, so neither the teardown nor the next
    // test sees a run marked active.
    theApp.SetRunningFlag(0);
    frame_.reset();
    theApp.SetRunningFlag(0);
}

bool FrameHarness::Click(int commandId)
{
    QToolButton* button = frame_->RibbonBar->Button(commandId);
    // Waits up to 2 s for the button to become enabled, since a command may stay disabled while
    // earlier work ends; a missing button returns false at once.
    if (button == nullptr || !QTest::qWaitFor([button] { return button->isEnabled(); }, 2000))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool FrameHarness::OpenTable(const std::string& sourcePath, const std::string& schemaPath)
{
    // Installed here because the constructor left the cancelling double in place.
    AnswerTableDialog(sourcePath, schemaPath);
    const bool clicked = Click(ids::ID_OPEN_TABLE);
    return clicked && WaitUntilIdle();
}

// Idle means the shared run flag is 0 and no preview, shift or save worker runs; polls for up to
// timeoutMs, 60 s by default, and returns false on timeout.
bool FrameHarness::WaitUntilIdle(int timeoutMs)
{
    CMainFrame* frame = frame_.get();
    return QTest::qWaitFor(
        [frame] {
            return theApp.GetRunningFlag() == 0 && !frame->IsPreviewWorkerRunning() && !frame->IsShiftRunning()
                   && !frame->IsSaveRunning();
        },
        timeoutMs);
}

void FrameHarness::ClickRow(int row)
{
    RecordListCtrl* list = frame_->RecordList;
    const QModelIndex index = list->model()->index(row, 0);
    // Scrolls first so the row has a visible rectangle; the click at its centre in the viewport
    // selects it as a user's click would.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

QStringList FrameHarness::TreeLines() const
{
    QStringList lines;
    const CXHtmlTree* tree = frame_->ObjectTree;
    // Depth first: each item, then its children one level deeper, then its next sibling; depth 2
    // gives four blanks of indent.
    std::function<void(treeview::HTREEITEM, int)> walk = [&](treeview::HTREEITEM item, int depth) {
        for (; item != nullptr; item = tree->GetNextSiblingItem(item)) {
            lines << QString(depth * 2, QLatin1Char(' ')) + tree->GetItemText(item);
            walk(tree->GetChildItem(item), depth + 1);
        }
    };
    walk(tree->GetRootItem(), 0);
    return lines;
}

QStringList FrameHarness::LogLines() const
{
    QStringList lines;
    // Only column 0 of each log row is collected.
    for (int i = 0; i < frame_->LogList->GetItemCount(); ++i)
        lines << frame_->LogList->GetItemText(i, 0);
    return lines;
}

QString FrameHarness::Caption() const
{
    return frame_->CaptionBar->GetText();
}

int FrameHarness::Rows() const
{
    return frame_->RecordList->GetItemCount();
}

int FrameHarness::Columns() const
{
    return frame_->RecordList->GetColumnCount();
}

QString FrameHarness::Heading(int column) const
{
    return frame_->RecordList->Model().ColumnHeading(column);
}

std::string FrameHarness::Cell(int row, int column) const
{
    return frame_->RecordList->GetItemText(row, column);
}
