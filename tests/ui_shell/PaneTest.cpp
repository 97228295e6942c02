// The docking panes and the record view: placement, layout on resizing, the log list, the
// object tree's clicks and the record list's look and track-select.
#include "ShellHarness.h"
#include "ShellTestRegistry.h"

#include "app/CDorvaneView.h"
#include "app/CFileView.h"
#include "app/CMarlockListCtrl.h"
#include "app/COutputWnd.h"
#include "app/RecordListCtrl.h"
#include "app/ResourceIds.h"
#include "platform/WindowMessages.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

class PaneTest : public QObject {
    Q_OBJECT

private slots:
    void panesRegisterThemselvesAndDockWhereTheyMay()
    {
        FrameHarness harness;
        CMainFrame& frame = harness.Frame();
        QCOMPARE(frame.TreePanePtr, frame.TreePane);
        QCOMPARE(frame.LogPanePtr, frame.LogPane);
        QVERIFY(frame.RecordView != nullptr);
        QCOMPARE(frame.ObjectTree, &frame.TreePane->TreeCtrl);
        QCOMPARE(frame.LogList, &frame.LogPane->LogListCtrl);
        QCOMPARE(frame.RecordList, &frame.RecordView->RecordList);

        QCOMPARE(frame.TreePane->windowTitle(), QStringLiteral("DBF Database Objects"));
        QCOMPARE(frame.TreePane->GetDlgCtrlID(), ids::ID_OBJECT_TREE_PANE);
        QCOMPARE(frame.dockWidgetArea(frame.TreePane), Qt::LeftDockWidgetArea);
        QCOMPARE(frame.TreePane->allowedAreas(), Qt::LeftDockWidgetArea);
        QVERIFY(!frame.TreePane->features().testFlag(QDockWidget::DockWidgetClosable));
        QVERIFY(!frame.TreePane->features().testFlag(QDockWidget::DockWidgetFloatable));

        QCOMPARE(frame.LogPane->GetDlgCtrlID(), ids::ID_LOG_PANE);
        QCOMPARE(frame.dockWidgetArea(frame.LogPane), Qt::BottomDockWidgetArea);
        QCOMPARE(frame.LogPane->allowedAreas(), Qt::AllDockWidgetAreas);
        QVERIFY(!frame.LogPane->features().testFlag(QDockWidget::DockWidgetClosable));
        // No caption at all.
        QVERIFY(frame.LogPane->titleBarWidget() != nullptr);
        QCOMPARE(frame.LogPane->titleBarWidget()->height(), 0);
        // The high-colour small icon.
        QCOMPARE(frame.LogPane->property("iconId").toInt(), ids::IDI_LOG_PANE);
        QVERIFY(!frame.LogPane->windowIcon().isNull());
    }

    void resizingKeepsTheControlsInPlace_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("first") << QSize(1100, 750);
        QTest::newRow("smaller") << QSize(760, 520);
        QTest::newRow("larger") << QSize(1400, 900);
    }

    void resizingKeepsTheControlsInPlace()
    {
        QFETCH(QSize, size);
        FrameHarness harness;
        harness->resize(size);
        QVERIFY(QTest::qWaitFor([&] { return harness->size() == size; }));
        QCoreApplication::processEvents();
        CFileView* tree = harness->TreePane;
        QCOMPARE(tree->TreeCtrl.geometry(), tree->Client->rect().adjusted(1, 1, -1, -1));
        COutputWnd* log = harness->LogPane;
        QCOMPARE(log->LogListCtrl.geometry(), log->Client->rect());
        CDorvaneView* view = harness->RecordView;
        QCOMPARE(view->RecordList.geometry(), view->rect());

        // The one-pixel frame around the tree is drawn in the button-shadow colour.
        const QImage client = tree->Client->grab().toImage();
        const QColor shadow = tree->palette().color(QPalette::Dark);
        QCOMPARE(client.pixelColor(0, client.height() / 2), shadow);
        QCOMPARE(client.pixelColor(client.width() / 2, 0), shadow);
        QCOMPARE(client.pixelColor(client.width() - 1, client.height() / 2), shadow);
    }

    void logKeepsEveryLineInOrderWithoutFollowingIt()
    {
        FrameHarness harness;
        CMarlockListCtrl* log = harness->LogList;
        QVERIFY(log->isHeaderHidden());
        QCOMPARE(log->columnWidth(0), 1500);
        QCOMPARE(log->GetDlgCtrlID(), ids::IDC_LOG_LIST);
        QStringList expected;
        for (int i = 0; i < 300; ++i) {
            harness->LogLine = QStringLiteral("line %1").arg(i);
            harness->Send(platform::WM_APPEND_LOG_LINE, 0, 0);
            expected << harness->LogLine;
        }
        QCOMPARE(harness.LogLines(), expected);
        QCoreApplication::processEvents();
        QCOMPARE(log->verticalScrollBar()->value(), 0);
    }

    void recordListStartsWithOneEmptyWideColumn()
    {
        FrameHarness harness;
        RecordListCtrl* list = harness->RecordList;
        QCOMPARE(list->GetDlgCtrlID(), ids::IDC_RECORD_LIST);
        QCOMPARE(harness.Columns(), 1);
        QCOMPARE(harness.Heading(0), QString());
        QCOMPARE(list->columnWidth(0), 1500);
        QCOMPARE(harness.Rows(), 0);
        QCOMPARE(list->GetExtendedStyle(), 0x29u);
        QVERIFY(list->showGrid());
        QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
        const QFont header = list->horizontalHeader()->font();
        QCOMPARE(header.family(), QStringLiteral("Arial"));
        QCOMPARE(header.pixelSize(), 16);
        QCOMPARE(header.weight(), QFont::Bold);
        QCOMPARE(list->GetSelectionMark(), -1);
    }

    void restingOnARowSelectsIt()
    {
        FrameHarness harness;
        RecordListCtrl* list = harness->RecordList;
        list->Model().AppendRows({{"a"}, {"b"}, {"c"}, {"d"}});
        const QPoint third = list->visualRect(list->model()->index(2, 0)).center();
        QTest::mouseMove(list->viewport(), third);
        QVERIFY(QTest::qWaitFor([&] { return list->GetSelectionMark() == 2; }, 3000));
        QVERIFY(list->selectionModel()->isRowSelected(2, {}));
        // A click selects at once; clearing the rows forgets the selection.
        harness.ClickRow(1);
        QCOMPARE(list->GetSelectionMark(), 1);
        list->DeleteAllItems();
        QCOMPARE(list->GetSelectionMark(), -1);
    }

    void treeClicksSelectAndReachTheFrameOnly()
    {
        FrameHarness harness;
        CXHtmlTree* tree = harness->ObjectTree;
        QCOMPARE(tree->ClickNotifyWindow, static_cast<platform::MessageTarget*>(&harness.Frame()));
        QCOMPARE(tree->GetDlgCtrlID(), ids::IDC_OBJECT_TREE);
        QCOMPARE(tree->GetStyle() & 0x50001827u, 0x50001827u);
        QVERIFY(tree->GetImageList(treeview::TVSIL_NORMAL) != nullptr);
        QCOMPARE(tree->GetImageList(treeview::TVSIL_NORMAL)->GetImageCount(), 1);
        const auto root = tree->InsertItem(QStringLiteral("orders"), 0, 0);
        const auto child = tree->InsertItem(QStringLiteral("COLUMNS"), 0, 0, root);
        tree->Expand(root, treeview::TVE_EXPAND);
        QCoreApplication::processEvents();
        treeview::RECT rect;
        QVERIFY(tree->GetItemRect(child, &rect, treeview::TRUE));
        const QPoint label = rect.ToQRect().center();
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, label);
        QCOMPARE(tree->GetSelectedItem(), child);
        QVERIFY(tree->GetItemRect(root, &rect, treeview::TRUE));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.ToQRect().center());
        QCOMPARE(tree->GetSelectedItem(), root);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        // The pane hands a right click on to the frame, which does nothing with it.
        QCOMPARE(harness->TreePane->Send(platform::WM_TREE_RBUTTON_ITEM, 0, 0), 1);
        QCOMPARE(harness->Send(platform::WM_TREE_RBUTTON_ITEM, 0, 0), 0);
        QCOMPARE(harness->Send(platform::WM_TREE_LBUTTON_ITEM, 0, 0), 0);
    }

    void rightClicksOnPanesAndListsShowNoMenu()
    {
        FrameHarness harness;
        const std::vector<QWidget*> targets = {harness->TreePane,          harness->TreePane->Client,
                                               harness->ObjectTree->viewport(), harness->LogPane,
                                               harness->LogList->viewport(), harness->RecordList->viewport()};
        for (QWidget* target : targets)
            QVERIFY2(ShowsNoMenuOnRightClick(target), qPrintable(target->objectName()));
    }
};

REGISTER_SHELL_TEST(PaneTest, "panes");

#include "PaneTest.moc"
