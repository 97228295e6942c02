#pragma once
#include "app/CDorvaneDoc.h"
#include "app/CMainFrame.h"
#include "app/ShellDialogs.h"
#include "app/ShellMessageBox.h"

#include <QSize>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Test doubles for the whole test program, put in place by InstallTestDoubles: message
// boxes are recorded and answered from a script, web pages and process ends are recorded
// (no browser is ever started, the process never ends), the splash window is left out,
// and the dialogs give scripted answers.
void InstallTestDoubles();

// The application's own dialogs, as they were before the test doubles took their places.
const ShellDialogs& RealDialogs();

// Runs action on the next modal window once it shows (within a few
// seconds); a dialog that is never found is not waited for.
void WhenModalShows(std::function<void(QWidget* dialog)> action);

struct RecordedBoxes {
    std::vector<shell::MessageBoxRequest> Shown;
    // Answers to the next Yes/No boxes; No when none is left.
    std::deque<shell::BoxAnswer> Answers;
    QStringList Texts() const;
    void Clear();
};
RecordedBoxes& Boxes();

struct RecordedDesktop {
    QStringList Pages;
    std::vector<int> ExitCodes;
    // Whether opening a page fails, as it does on a computer without a web browser.
    bool OpenFails = false;
    void Clear();
};
RecordedDesktop& DesktopCalls();

struct RecordedDialogs {
    int TableDialogs = 0;
    int SaveDialogs = 0;
    int AboutBoxes = 0;
};
RecordedDialogs& DialogCalls();

// The file-setting dialog's answer: OK with these paths, or Cancel.
void AnswerTableDialog(const std::string& sourcePath, const std::string& schemaPath = {});
void CancelTableDialog();
// The save dialog's answer: OK with this folder and format, or Cancel.
void AnswerSaveDialog(const std::string& folder, SaveFormat format);
void CancelSaveDialog();

// Sends a right-click context-menu event to target; true when no menu appeared.
bool ShowsNoMenuOnRightClick(QWidget* target);

// A main frame built as the start-up builds it, shown at a fixed size, with the shared
// state and the recorded doubles reset. Commands are given as clicks on the ribbon.
class FrameHarness {
public:
    explicit FrameHarness(QSize size = QSize(1100, 750));
    ~FrameHarness();
    FrameHarness(const FrameHarness&) = delete;
    FrameHarness& operator=(const FrameHarness&) = delete;

    CMainFrame& Frame() { return *frame_; }
    CMainFrame* operator->() { return frame_.get(); }

    // A left click on the command's ribbon button; false when the button is not there
    // or stays disabled.
    bool Click(int commandId);
    // Opens a table through the Open button and waits for the preview to end.
    bool OpenTable(const std::string& sourcePath, const std::string& schemaPath = {});
    // Waits until no run is active and no worker is left.
    bool WaitUntilIdle(int timeoutMs = 60000);
    // A left click on a row of the record list.
    void ClickRow(int row);

    // The object tree's texts top to bottom, two blanks of indent per level.
    QStringList TreeLines() const;
    QStringList LogLines() const;
    QString Caption() const;
    int Rows() const;
    int Columns() const;
    QString Heading(int column) const;
    std::string Cell(int row, int column) const;

private:
    CDorvaneDoc document_;
    std::unique_ptr<CMainFrame> frame_;
};
