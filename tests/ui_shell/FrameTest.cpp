// The main frame: ribbon, status bar with progress bar, caption bar, the frame's messages
// (from its own thread and from workers), Help, About and the close rules.
#include "ShellHarness.h"
#include "ShellTestRegistry.h"

#include "app/CCaptionBar.h"
#include "app/CMarlockListCtrl.h"
#include "app/CRibbonBarCls.h"
#include "app/CRibbonStatusBarCls.h"
#include "app/ResourceIds.h"
#include "platform/CodePage.h"
#include "platform/SharedAppState.h"
#include "platform/WindowMessages.h"

#include <QCloseEvent>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QThread>
#include <QToolButton>

#include <atomic>

using namespace platform;

namespace {

ProgressCtrl& Progress(FrameHarness& harness)
{
    return harness->StatusBar->ProgressBar;
}

std::pair<int, int> Range(FrameHarness& harness)
{
    int lower = 0;
    int upper = 0;
    Progress(harness).GetRange(lower, upper);
    return {lower, upper};
}

}  // namespace

class FrameTest : public QObject {
    Q_OBJECT

private slots:
    void ribbonHasTheCommandButtonsInOrder()
    {
        FrameHarness harness;
        CRibbonBarCls* ribbon = harness->RibbonBar;
        QCOMPARE(ribbon->CategoryName(), QStringLiteral("Dorvane DBF Recovery"));
        QCOMPARE(ribbon->PanelName(), QString());
        QCOMPARE(ribbon->PanelIcon().size(), QSize(16, 16));
        QCOMPARE(ribbon->ApplicationButton()->toolTip(), QStringLiteral("Dorvane DBF Recovery 1.7"));
        QCOMPARE(ribbon->ApplicationButton()->iconSize(), QSize(42, 42));

        const std::vector<std::tuple<int, QString, QString>> expected = {
            {ids::ID_OPEN_TABLE, "Open", "Choose the damaged table to recover."},
            {ids::ID_STOP_RUN, "Stop", "Stop the process."},
            {ids::ID_SAVE_DATA, "Save", "Select folders to save data."},
            {ids::ID_SHIFT_LEFT, "Left", "Shift data to left."},
            {ids::ID_SHIFT_RIGHT, "Right", "Shift data to right."},
            {ids::ID_SHOW_HELP, "Help", "Help for Dorvane DBF Recovery."},
            {ids::ID_SHOW_ABOUT, "About", "About Dorvane DBF Recovery."},
        };
        int previousX = -1;
        for (const auto& [id, text, tip] : expected) {
            QToolButton* button = ribbon->Button(id);
            QVERIFY2(button != nullptr, qPrintable(text));
            QCOMPARE(button->text(), text);
            QCOMPARE(button->toolTip(), tip);
            QVERIFY(!button->icon().isNull());
            QVERIFY(button->x() > previousX);
            previousX = button->x();
            // Stop is the only command that waits for a run.
            QCOMPARE(button->isEnabled(), id != ids::ID_STOP_RUN);
        }
        QCOMPARE(harness->menuWidget()->height(), harness->menuWidget()->sizeHint().height());
        QVERIFY(harness.Frame().grab().save(QStringLiteral(SHELL_TEST_OUTPUT_DIR "/frame.png")));
    }

    void captionBarAndProgressBarAfterCreation()
    {
        FrameHarness harness;
        QCOMPARE(harness.Caption(), QStringLiteral("Dorvane DBF Recovery"));
        QVERIFY(harness->CaptionBar->isVisible());
        QCOMPARE(harness->CaptionBar->GetDlgCtrlID(), ids::ID_TOGGLE_CAPTION_BAR);
        // The caption bar lies under the ribbon, above the panes.
        QVERIFY(harness->CaptionBar->mapTo(&harness.Frame(), QPoint(0, 0)).y()
                > harness->RibbonBar->mapTo(&harness.Frame(), QPoint(0, 0)).y());
        QVERIFY(!Progress(harness).isVisible());
        QCOMPARE(Progress(harness).GetPos(), 0);
        QCOMPARE(harness->StatusBar->GetDlgCtrlID(), ids::AFX_IDW_STATUS_BAR);
        QCOMPARE(theApp.GetRunningFlag(), 0);
    }

    void progressBarIsPlacedByTheStatusBarsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1100;
        QTest::newRow("narrower than 680") << 600;
    }

    void progressBarIsPlacedByTheStatusBarsWidth()
    {
        QFETCH(int, width);
        FrameHarness harness(QSize(width, 600));
        const int cx = harness->StatusBar->width();
        QCOMPARE(cx, width);
        // Left edge cx / 2 - 340 (outside the bar when it is narrower than 680 pixels),
        // right edge 10 pixels before the end, 3 to 20 from the top.
        QCOMPARE(Progress(harness).geometry(), QRect(QPoint(cx / 2 - 340, 3), QPoint(cx - 10 - 1, 20 - 1)));
        // The status bar shows the whole bar, with room below it as above.
        QVERIFY2(harness->StatusBar->height() >= 20 + 3, qPrintable(QString::number(harness->StatusBar->height())));
    }

    void progressMessagesMoveTheBar()
    {
        FrameHarness harness;
        QCOMPARE(harness->Send(WM_PROGRESS_SETRANGE, 0, 200), 1);
        QCOMPARE(Range(harness), std::make_pair(0, 200));
        QCOMPARE(harness->Send(WM_PROGRESS_SETPOS, 150, 0), 1);
        QCOMPARE(Progress(harness).GetPos(), 150);
        // A new range always starts at position 0.
        harness->Send(WM_PROGRESS_SETRANGE, 0, 400);
        QCOMPARE(Progress(harness).GetPos(), 0);
        QCOMPARE(Range(harness), std::make_pair(0, 400));
        // A position outside the range stays at its nearer end.
        harness->Send(WM_PROGRESS_SETPOS, 900, 0);
        QCOMPARE(Progress(harness).GetPos(), 400);
    }

    void timerCyclesTheProgressBar()
    {
        FrameHarness harness;
        harness->Send(WM_PROGRESS_SETRANGE, 0, 1000);
        harness->Send(WM_PROGRESS_SETPOS, 998, 0);
        harness->OnTimer(CMainFrame::kProgressTimerId);
        QCOMPARE(Progress(harness).GetPos(), 999);
        harness->OnTimer(CMainFrame::kProgressTimerId);
        QCOMPARE(Progress(harness).GetPos(), 1000);
        harness->OnTimer(CMainFrame::kProgressTimerId);
        QCOMPARE(Progress(harness).GetPos(), 0);
        QCOMPARE(Range(harness), std::make_pair(0, 1000));
        harness->OnTimer(7);
        QCOMPARE(Progress(harness).GetPos(), 0);
    }

    void captionAndLogTextsAreDeliveredByMessage()
    {
        FrameHarness harness;
        harness->CaptionText = QStringLiteral("/data/orders.dbf");
        QCOMPARE(harness->Send(WM_SHOW_CAPTION_TEXT, 0, 0), 1);
        QCOMPARE(harness.Caption(), QStringLiteral("/data/orders.dbf"));
        harness->LogLine = QStringLiteral("first");
        QCOMPARE(harness->Send(WM_APPEND_LOG_LINE, 0, 0), 1);
        harness->LogLine = QStringLiteral("second");
        harness->Send(WM_APPEND_LOG_LINE, 0, 0);
        QCOMPARE(harness.LogLines(), (QStringList {"first", "second"}));
    }

    void statusTextIsConvertedWithTheAnsiCodePage()
    {
        FrameHarness harness;
        const char ansi[] = "Gr\xfc\xdf"
                            "e";
        QCOMPARE(harness->Send(WM_SET_STATUS_TEXT, 0, reinterpret_cast<intptr_t>(ansi)), 1);
        QCOMPARE(harness->StatusBar->GetInformation(), QString::fromUtf8("Grüße"));
        harness->Send(WM_SET_STATUS_TEXT, 0, 0);
        QCOMPARE(harness->StatusBar->GetInformation(), QString());
        // A small number names a string resource.
        harness->Send(WM_SET_STATUS_TEXT, 0, ids::AFX_IDS_APP_TITLE);
        QCOMPARE(harness->StatusBar->GetInformation(), QStringLiteral("Dorvane DBF Recovery 1.7"));
    }

    void beginRunIsRefusedWhileRunning()
    {
        FrameHarness harness;
        QCOMPARE(harness->Send(WM_BEGIN_RUN, 0, 0), 1);
        QCOMPARE(theApp.GetRunningFlag(), 1);
        QCOMPARE(harness->Send(WM_BEGIN_RUN, 0, 0), 0);
        QCOMPARE(Boxes().Texts(), QStringList {QStringLiteral("Please wait for the running process.")});
        QCOMPARE(Boxes().Shown[0].Owner, &harness.Frame());
        theApp.SetRunningFlag(0);
    }

    void messagesFromAWorkerRunOnTheInterfaceThreadInOrder()
    {
        FrameHarness harness;
        std::atomic<bool> returned {false};
        QThread* handlerThread = nullptr;
        std::vector<int> positionsAtLogLines;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            harness->Send(WM_PROGRESS_SETRANGE, 0, 50);
            for (int i = 1; i <= 50; ++i)
                harness->Send(WM_PROGRESS_SETPOS, static_cast<uintptr_t>(i), 0);
            harness->LogLine = QStringLiteral("half");
            harness->Send(WM_APPEND_LOG_LINE, 0, 0);
            harness->Send(WM_PROGRESS_SETPOS, 20, 0);
            harness->Send(WM_PROGRESS_SETRANGE, 0, 80);
            harness->Send(WM_PROGRESS_SETPOS, 7, 0);
            harness->LogLine = QStringLiteral("end");
            harness->Send(WM_APPEND_LOG_LINE, 0, 0);
            returned = true;
        }));
        QObject::connect(harness->LogList->model(), &QAbstractItemModel::rowsInserted, &harness.Frame(), [&] {
            handlerThread = QThread::currentThread();
            positionsAtLogLines.push_back(Progress(harness).GetPos());
        });
        worker->start();
        QVERIFY(QTest::qWaitFor([&] { return returned.load(); }, 10000));
        QVERIFY(worker->wait(5000));
        QCOMPARE(handlerThread, QThread::currentThread());
        QCOMPARE(harness.LogLines(), (QStringList {"half", "end"}));
        // Every position a worker sent before a text message is shown when the text is.
        QCOMPARE(positionsAtLogLines, (std::vector<int> {50, 7}));
        QCOMPARE(Range(harness), std::make_pair(0, 80));
    }

    void helpOpensTheHelpPage()
    {
        FrameHarness harness;
        QVERIFY(harness.Click(ids::ID_SHOW_HELP));
        QCOMPARE(DesktopCalls().Pages, QStringList {QString::fromUtf8(CMainFrame::kHelpPageAddress)});
        QVERIFY(DesktopCalls().ExitCodes.empty());
        QVERIFY(Boxes().Shown.empty());
    }

    void helpSaysWhenNoProgramOpensItsPage()
    {
        FrameHarness harness;
        DesktopCalls().OpenFails = true;
        QVERIFY(harness.Click(ids::ID_SHOW_HELP));
        QCOMPARE(Boxes().Texts(), QStringList {QStringLiteral("The address %1 could not be opened: no program on this "
                                                              "computer opens it. Please open it in your web browser "
                                                              "or e-mail program.")
                                                   .arg(QString::fromUtf8(CMainFrame::kHelpPageAddress))});
    }

    void aboutShowsTheAboutBox()
    {
        FrameHarness harness;
        QVERIFY(harness.Click(ids::ID_SHOW_ABOUT));
        QVERIFY(harness.Click(ids::ID_SHOW_ABOUT));
        QCOMPARE(DialogCalls().AboutBoxes, 2);
    }

    void closeWhileRunningIsRefused()
    {
        FrameHarness harness;
        theApp.SetRunningFlag(1);
        QVERIFY(!harness->close());
        QCOMPARE(Boxes().Texts(), QStringList {QStringLiteral("Please stop the running process to close the application.")});
        QCOMPARE(Boxes().Shown[0].Icon, shell::BoxIcon::Information);
        QVERIFY(harness->isVisible());
        QCOMPARE(theApp.GetRunningFlag(), 1);
        QVERIFY(DesktopCalls().ExitCodes.empty());
        theApp.SetRunningFlag(0);
    }

    void closeAnsweredNoLeavesTheApplication()
    {
        FrameHarness harness;
        Boxes().Answers = {shell::BoxAnswer::No};
        QVERIFY(!harness->close());
        QCOMPARE(Boxes().Texts(), QStringList {QStringLiteral("Do you want to close the application?")});
        QCOMPARE(Boxes().Shown[0].Buttons, shell::BoxButtons::YesNo);
        QCOMPARE(Boxes().Shown[0].Icon, shell::BoxIcon::Question);
        QVERIFY(harness->isVisible());
        QVERIFY(DesktopCalls().Pages.isEmpty());
        QVERIFY(DesktopCalls().ExitCodes.empty());
    }

    void confirmedCloseOpensTheProductPageAndEndsTheProcess()
    {
        FrameHarness harness;
        Boxes().Answers = {shell::BoxAnswer::Yes};
        harness->close();
        QCOMPARE(DesktopCalls().Pages, QStringList {QString::fromUtf8(CMainFrame::kProductPageAddress)});
        QCOMPARE(DesktopCalls().ExitCodes, std::vector<int> {static_cast<int>(0xFFFFFFFFu)});
    }

    void realCloseQuestionAnsweredByItsNoButton()
    {
        FrameHarness harness;
        shell::SetMessageBoxHandler({});
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QWidget* owner = nullptr;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            owner = box->parentWidget();
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        // Should the box not be found, it must not wait for ever.
        QTimer::singleShot(10000, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        QVERIFY(!harness->close());
        InstallTestDoubles();
        QCOMPARE(caption, QStringLiteral("Dorvane DBF Recovery 1.7"));
        QCOMPARE(text, QStringLiteral("Do you want to close the application?"));
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(owner, &harness.Frame());
        QVERIFY(DesktopCalls().ExitCodes.empty());
    }

    void rightClicksShowNoMenu()
    {
        FrameHarness harness;
        const std::vector<QWidget*> targets = {&harness.Frame(), harness->RibbonBar, harness->StatusBar,
                                               harness->CaptionBar};
        for (QWidget* target : targets)
            QVERIFY2(ShowsNoMenuOnRightClick(target), qPrintable(target->objectName()));
    }
};

REGISTER_SHELL_TEST(FrameTest, "frame");

#include "FrameTest.moc"
