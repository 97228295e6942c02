// Tooltips and links: tools per visible row, tip texts, tip widths and link areas.
#include "RecordingParent.h"
#include "TreeTestRegistry.h"

#include "controls/CXHtmlTreeToolTip.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>

using namespace treeview;

namespace {

const QString kLongText = "A very long item text that cannot possibly fit into a tree of two hundred pixels";

// A tree 200 pixels wide with tooltips on, painted once so that its tools exist.
struct TipTree {
    TreeWindow w {TreeWindow::kObjectTreeStyle, QSize(200, 300)};
    TipTree() { w.tree->EnableTooltips(TRUE); }
    // Over the start of the item's label, which is in sight even when its end is not.
    void Hover(HTREEITEM item)
    {
        RECT label;
        w.tree->GetItemRect(item, &label, TRUE);
        HoverAt(QPoint(label.left + 2, (label.top + label.bottom) / 2));
    }
    void HoverAt(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, w.tree->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w.tree->viewport(), &move);
    }
    // The tip text the control gives for the item under the cursor, or a null string.
    QString Tip(int code = TTN_NEEDTEXTW)
    {
        NMTTDISPINFO info;
        info.hdr.idFrom = 10000;
        info.hdr.code = code;
        LRESULT result = -1;
        w.tree->OnToolTipText(10000, &info.hdr, &result);
        if (code == TTN_NEEDTEXTA)
            return QString::fromLatin1(info.szTextA);
        return info.szText[0] != 0 ? QString::fromUtf16(info.szText) : QString();
    }
};

}  // namespace

class TreeTooltipTest : public QObject {
    Q_OBJECT
private slots:
    void defaultTipWidth_data();
    void defaultTipWidth();
    void firstPaintBuildsOneToolPerVisibleRow();
    void tipText_data();
    void tipText();
    void parentCanRefuseTheTip();
    void ansiRequestGetsCodePageBytes();
    void requestFromToolZeroIsIgnored();
    void tipWidthComesFromTheItem();
    void hoveringShowsTheTipWindow();
    void linkAreaOnlyForEnabledLinkedItems();
};

void TreeTooltipTest::defaultTipWidth_data()
{
    QTest::addColumn<int>("treeWidth");
    QTest::addColumn<int>("parentWidth");
    QTest::addColumn<int>("expected");
    QTest::newRow("three quarters of the tree") << 300 << 1000 << 225;
    QTest::newRow("half the parent") << 200 << 1000 << 500;
    QTest::newRow("no parent") << 300 << 0 << 200;
}

void TreeTooltipTest::defaultTipWidth()
{
    QFETCH(int, treeWidth);
    QFETCH(int, parentWidth);
    QFETCH(int, expected);
    QWidget parent;
    parent.resize(parentWidth, 400);
    CXHtmlTree tree(parentWidth > 0 ? &parent : nullptr);
    tree.Create(TreeWindow::kObjectTreeStyle, QRect(0, 0, treeWidth, 300), parentWidth > 0 ? &parent : nullptr, 1);
    QCOMPARE(tree.GetDefaultTipWidth(), expected);
}

void TreeTooltipTest::firstPaintBuildsOneToolPerVisibleRow()
{
    TipTree t;
    for (int i = 0; i < 3; ++i)
        t.w.Insert(QString("item %1").arg(i));
    t.w.Paint();
    const int rows = static_cast<int>(t.w.tree->GetVisibleCount());
    QVERIFY(rows > 3);
    QCOMPARE(t.w.tree->ToolCount, rows);
    QCOMPARE(t.w.tree->ToolTip->GetToolCount(), rows);
    RECT row;
    t.w.tree->GetItemRect(t.w.tree->GetRootItem(), &row, FALSE);
    RECT tool;
    QVERIFY(t.w.tree->ToolTip->GetToolRect(10002, &tool));
    QCOMPARE(tool, (RECT {0, 2 * row.Height(), t.w.tree->GetClientRect().right, 3 * row.Height() - 1}));
    const auto init = t.w.parent.Of(WM_XHTMLTREE_INIT_TOOLTIP);
    QCOMPARE(init.size(), size_t(1));
    QVERIFY(init[0].item == nullptr);
    QCOMPARE(init[0].lParam, reinterpret_cast<intptr_t>(t.w.tree->ToolTip.get()));

    t.w.tree->resize(200, 100);
    t.w.Paint();
    QCOMPARE(t.w.tree->ToolCount, static_cast<int>(t.w.tree->GetVisibleCount()));
    QCOMPARE(t.w.tree->ToolTip->GetToolCount(), t.w.tree->ToolCount);
    QCOMPARE(t.w.parent.Of(WM_XHTMLTREE_INIT_TOOLTIP).size(), size_t(2));
}

void TreeTooltipTest::tipText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ownTip");  // null: none
    QTest::addColumn<int>("kind");        // 0 item, 1 separator, 2 empty space
    QTest::addColumn<QString>("expected");
    QTest::newRow("text in sight, no tip") << "short" << QString() << 0 << QString();
    QTest::newRow("text in sight, own tip") << "short" << "own tip" << 0 << "own tip";
    QTest::newRow("text cut off") << kLongText << QString() << 0 << kLongText.left(78);
    QTest::newRow("long own tip is cut") << "short" << QString(100, 'x') << 0 << QString(78, 'x');
    QTest::newRow("separator") << "" << "tip" << 1 << QString();
    QTest::newRow("empty space") << "short" << "tip" << 2 << QString();
}

void TreeTooltipTest::tipText()
{
    QFETCH(QString, text);
    QFETCH(QString, ownTip);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    TipTree t;
    const XHTMLTREEDATA separator = SeparatorTemplate();
    HTREEITEM item = t.w.Insert(text, TVI_ROOT, kind == 1 ? &separator : nullptr);
    if (!ownTip.isNull())
        t.w.tree->SetItemTipText(item, ownTip, 0);
    t.w.Paint();
    if (kind == 2)
        t.HoverAt(QPoint(100, 250));
    else
        t.Hover(item);
    QCOMPARE(t.Tip(), expected);
}

void TreeTooltipTest::parentCanRefuseTheTip()
{
    TipTree t;
    HTREEITEM item = t.w.Insert("short");
    t.w.tree->SetItemTipText(item, "own tip", 0);
    t.w.Paint();
    t.Hover(item);
    t.w.parent.replies[WM_XHTMLTREE_DISPLAY_TOOLTIP] = 1;
    QVERIFY(t.Tip().isNull());
    const auto asked = t.w.parent.Of(WM_XHTMLTREE_DISPLAY_TOOLTIP);
    QCOMPARE(asked.size(), size_t(1));
    QCOMPARE(asked[0].item, item);
    QCOMPARE(asked[0].lParam, reinterpret_cast<intptr_t>(t.w.tree->ToolTip.get()));
    t.w.parent.replies[WM_XHTMLTREE_DISPLAY_TOOLTIP] = 0;
    QCOMPARE(t.Tip(), QString("own tip"));
}

void TreeTooltipTest::ansiRequestGetsCodePageBytes()
{
    TipTree t;
    HTREEITEM item = t.w.Insert("short");
    t.w.tree->SetItemTipText(item, QString::fromUtf8("caf\u00e9"), 0);
    t.w.Paint();
    t.Hover(item);
    NMTTDISPINFO info;
    info.hdr.idFrom = 10000;
    info.hdr.code = TTN_NEEDTEXTA;
    LRESULT result = -1;
    QCOMPARE(t.w.tree->OnToolTipText(10000, &info.hdr, &result), FALSE);
    QCOMPARE(result, LRESULT(0));
    QCOMPARE(QByteArray(info.szTextA), QByteArray("caf\xE9"));
}

void TreeTooltipTest::requestFromToolZeroIsIgnored()
{
    TipTree t;
    HTREEITEM item = t.w.Insert("short");
    t.w.tree->SetItemTipText(item, "tip", 0);
    t.w.Paint();
    t.Hover(item);
    NMTTDISPINFO info;
    info.hdr.code = TTN_NEEDTEXTW;
    LRESULT result = -1;
    QCOMPARE(t.w.tree->OnToolTipText(0, &info.hdr, &result), TRUE);
    QCOMPARE(result, LRESULT(-1));
    QCOMPARE(info.szText[0], u'\0');
}

void TreeTooltipTest::tipWidthComesFromTheItem()
{
    TipTree t;
    HTREEITEM narrow = t.w.Insert("short");
    HTREEITEM plain = t.w.Insert(kLongText);
    t.w.tree->SetItemTipText(narrow, "tip", 123);
    t.w.Paint();
    t.Hover(narrow);
    t.Tip();
    QCOMPARE(t.w.tree->ToolTip->GetMaxTipWidth(), 123);
    t.Hover(plain);
    t.Tip();
    QCOMPARE(t.w.tree->ToolTip->GetMaxTipWidth(), t.w.tree->GetDefaultTipWidth());
    QCOMPARE(t.w.tree->GetItemTipWidth(plain), 0);
}

void TreeTooltipTest::hoveringShowsTheTipWindow()
{
    TipTree t;
    HTREEITEM item = t.w.Insert(kLongText);
    t.w.Paint();
    RECT label;
    t.w.tree->GetItemRect(item, &label, TRUE);
    const QPoint at(label.left + 2, (label.top + label.bottom) / 2);
    QHelpEvent help(QEvent::ToolTip, at, t.w.tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(t.w.tree->viewport(), &help);
    QVERIFY(t.w.tree->ToolTip->isVisible());
    QCOMPARE(t.w.tree->ToolTip->text(), kLongText.left(78));
    QVERIFY(t.w.tree->ToolTip->width() <= t.w.tree->GetDefaultTipWidth());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(t.w.tree->viewport(), &leave);
    QVERIFY(!t.w.tree->ToolTip->isVisible());
}

void TreeTooltipTest::linkAreaOnlyForEnabledLinkedItems()
{
    TreeWindow w;
    HTREEITEM linked = w.Insert("see the manual");
    const XHTMLTREEDATA off = DisabledTemplate();
    HTREEITEM disabled = w.Insert("see the manual", TVI_ROOT, &off);
    HTREEITEM plain = w.Insert("see the manual");
    for (HTREEITEM item : {linked, disabled})
        w.tree->SetItemLink(item, TRUE, 40, 90);
    RECT text;
    w.tree->GetItemRectAdjusted(linked, &text, TRUE);
    const int y = (text.top + text.bottom) / 2;
    RECT link;
    QCOMPARE(w.tree->HitTestLink(linked, 50, y, &link), TRUE);
    QCOMPARE(link, (RECT {40, text.top, 90, text.bottom}));
    QCOMPARE(w.tree->HitTestLink(linked, 95, y, nullptr), FALSE);
    QCOMPARE(w.tree->HitTestLink(linked, 50, text.bottom + 2, nullptr), FALSE);
    QCOMPARE(w.tree->HitTestLink(disabled, 50, y, &link), FALSE);
    QCOMPARE(link, RECT {});
    QCOMPARE(w.tree->HitTestLink(plain, 50, y, nullptr), FALSE);
}

REGISTER_TREE_TEST(TreeTooltipTest, "tooltips");
#include "TreeTooltipTest.moc"
