#pragma once
#include "app/CMarlockAboutDlg.h"
#include "app/ShellDialogs.h"
#include "controls/CXHtmlTree.h"
#include "engine/TableSession.h"
#include "platform/MessageTarget.h"
#include "platform/SharedAppState.h"

#include <QFont>
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CCaptionBar;
class CDorvaneDoc;
class CDorvaneView;
class CFileView;
class CMarlockListCtrl;
class COutputWnd;
class CRibbonBarCls;
class CRibbonStatusBarCls;
class QThread;
class RecordListCtrl;
struct ShiftWindow;

// The application's main window. It builds the ribbon, the status bar with its progress
// bar, the caption bar and the two docking panes around the record view, routes the
// ribbon's commands, receives the messages of the workers and the engine, and holds the
// state of the table being recovered: the opening session with its reader and header
// copy, the shift counter and the object tree's items.
//
// The frame is a message target: a message sent from another thread runs here on the
// user-interface thread while the sender waits.
class CMainFrame : public QMainWindow, public platform::MessageTarget {
    Q_OBJECT
public:
    using HTREEITEM = treeview::HTREEITEM;

    CMainFrame();
    ~CMainFrame() override;

    // Creates the window and everything in it for document; false when that failed.
    bool LoadFrame(CDorvaneDoc* document);
    CDorvaneDoc* GetActiveDocument() const { return document_; }

    intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // Runs one ribbon command, as a press of its button does.
    void OnCommand(int id);
    // Whether the command is enabled now (the commands' update handlers).
    bool IsCommandEnabled(int id) const;

    // Bars, panes and controls, built by OnCreate.
    CRibbonBarCls* RibbonBar = nullptr;
    QImage PanelImages;
    CRibbonStatusBarCls* StatusBar = nullptr;
    COutputWnd* LogPane = nullptr;
    QFont CaptionFont;
    CCaptionBar* CaptionBar = nullptr;
    CFileView* TreePane = nullptr;
    // Set by the panes and the view while their windows are created.
    COutputWnd* LogPanePtr = nullptr;
    CFileView* TreePanePtr = nullptr;
    CDorvaneView* RecordView = nullptr;
    // Cached at the end of the frame's creation.
    CXHtmlTree* ObjectTree = nullptr;
    RecordListCtrl* RecordList = nullptr;
    CMarlockListCtrl* LogList = nullptr;

    // Texts that WM_SHOW_CAPTION_TEXT and WM_APPEND_LOG_LINE deliver: the sender writes
    // the text, then sends the message.
    QString CaptionText;
    QString LogLine;

    // The opening steps and the current table reader with the source header copy.
    TableSession Session;
    DbfBaseClass* TableReader() const { return Session.TableReader.get(); }
    // Cumulative record shift in bytes of Left and Right since the table was opened: the
    // current reader's ShiftBytes, set with it.
    int32_t ShiftCounter = 0;
    HTREEITEM RootItem = nullptr;
    HTREEITEM ColumnsItem = nullptr;
    HTREEITEM FileInfoItem = nullptr;
    // Built with the frame and shown again on every About command.
    CMarlockAboutDlg AboutBox;

    // Message handlers.
    void OnSelectLook(int lookId);
    bool OnUpdateSelectLook(int lookId) const { return lookId == theApp.AppLook; }
    void OnToggleCaptionBar();
    intptr_t OnBeginRun();
    intptr_t OnShowCaptionText();
    intptr_t OnSetStatusText(intptr_t lParam);
    intptr_t OnProgressSetPos(uintptr_t wParam);
    intptr_t OnProgressSetRange(uintptr_t wParam, intptr_t lParam);
    intptr_t OnAppendLogLine();
    void OnClose();
    void OnTimer(int timerId);
    void OnShowHelp();
    void OnAbout();

    // Open, preview and Stop.
    void OnOpen();
    void OnStop();
    bool OnUpdateStop() const;
    void ResetRecordList(int columnCount);
    void InsertRecordColumns();
    bool FillRecordList(int requestedRows);
    static unsigned PreviewThreadProc(CMainFrame* frame);
    // Called by the preview worker just before it reads field f of record r for the record
    // list; tests use it to stop a preview at a chosen place.
    std::function<void(int record, int field)> BeforeListingField;
    bool IsPreviewWorkerRunning() const;

    // Left and Right.
    void OnShiftLeft();
    void OnShiftRight();
    // On the shift worker: reads the rows [first, end) of the record list again and
    // rewrites them in batches until the run flag drops; returns the end of the rows
    // rewritten (end when every one was).
    int RefillShiftedRecords(int first, int end);
    bool IsShiftRunning() const;

    // Save.
    void OnSaveData();
    bool IsSaveRunning() const;

    // Waits for the preview, shift and save workers to end, serving their calls meanwhile.
    void WaitForWorkers();

    // Web pages opened by Help and by a confirmed close.
    static constexpr const char* kHelpPageAddress = "https://www.dorvane.example/help/";
    static constexpr const char* kProductPageAddress = "https://www.dorvane.example/";
    static constexpr int kProgressTimerId = 1000;
    static constexpr int kCommandUpdateIntervalMs = 100;

    // Creation steps.
    int OnCreate();
    void BuildRibbon();
    bool CreatePanes();
    void SetOutputPaneIcon(bool hiColorIcons);
    bool SetUpCaptionBar();
    void RecalcLayout();

    // The splash step of the creation; tests may put a quicker one in its place.
    static void (*ShowSplash)(CMainFrame* frame);
    static void ShowSplashWindow(CMainFrame* frame);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
    void UpdateCommandStates();
    void ShowProgressBar(bool show);
    void SetProgressRange(int lower, int upper);
    void SetProgressPos(int position);
    void SendCaptionText(const QString& text);
    void SendLogLine(const QString& text);
    void ShiftRecords(int direction);
    // Sets the reader's shift window and the shift counter with it.
    void ApplyShiftWindow(const ShiftWindow& window);
    // The shift worker: rewrites the rows [first, end); when Stop ends that early, puts
    // the window before back and rewrites the rows already rewritten with it.
    void RunShift(const ShiftWindow& before, int first, int end);
    bool RefuseWhileRunning();
    void BuildObjectTree();
    void EndFailedOpen(const char* message);
    void StartSave(SaveFormat format);
    // Logs what the save wrote and refused; returns what the completion box says instead
    // of "Saving process done": that the writer gave up or threw ("Saving process failed:
    // <reason>"), that the run was stopped ("Saving process stopped: N records saved")
    // and that the Access save's dBASE copy was not made. Empty when none of these holds.
    QString LogSaveResult(bool saved, const QString& failure, const SaveReport& report);

    CDorvaneDoc* document_ = nullptr;
    QTimer commandUpdateTimer_;
    std::atomic<uintptr_t> pendingProgressPos_ {0};
    std::atomic<bool> progressPosQueued_ {false};
    std::unique_ptr<QThread> previewWorker_;
    std::unique_ptr<QThread> saveWorker_;
    std::unique_ptr<QThread> shiftWorker_;
    // A stopped shift is being undone; only the user-interface thread touches it.
    bool undoingShift_ = false;
};
