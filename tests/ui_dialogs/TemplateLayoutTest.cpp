// The dialogs as their templates lay them out: size, caption, control rectangles in dialog
// units, tab order and the first focus.
#include "DialogDriver.h"
#include "DialogFactory.h"

#include "app/DialogUnits.h"
#include "app/ShellDialog.h"

#include <QApplication>
#include <QTest>

namespace {

QStringList TabOrder(QWidget* area)
{
    QStringList names;
    for (QWidget* w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain())
        if (area->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->objectName().startsWith("ID"))
            names << w->objectName();
    return names;
}

}  // namespace

class TemplateLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void dialogUnitsFollowTheFont()
    {
        QFont font = QApplication::font();
        font.setPointSize(8);
        const DialogUnits units(font);
        QVERIFY(units.BaseWidth() > 0);
        QCOMPARE(units.X(4), units.BaseWidth());
        QCOMPARE(units.Y(8), units.BaseHeight());
        QCOMPARE(units.Rect(4, 8, 8, 16), QRect(units.BaseWidth(), units.BaseHeight(), 2 * units.BaseWidth(),
                                               2 * units.BaseHeight()));
        QFont larger = font;
        larger.setPointSize(16);
        QVERIFY(DialogUnits(larger).X(100) > units.X(100));
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("sizeUnits");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("tabOrder");
        QTest::newRow("file setting")
            << "filesetting" << QSize(385, 110) << "Select DBF file path"
            << QStringList {"IDC_SETTING_OK", "IDC_SETTING_CANCEL", "IDC_SOURCE_PATH", "IDC_BROWSE_SOURCE",
                            "IDC_SEARCH_FILES", "IDC_SCHEMA_PATH", "IDC_BROWSE_SCHEMA", "IDC_USE_SCHEMA_FILE"};
        QTest::newRow("file search") << "search" << QSize(370, 242) << "Dialog"
                                     << QStringList {"IDOK", "IDCANCEL", "IDC_SEARCH_FOLDER", "IDC_START_SEARCH",
                                                     "IDC_FOUND_FILES", "IDC_BROWSE_FOLDER", "IDC_STOP_SEARCH"};
        QTest::newRow("about") << "about" << QSize(263, 166) << "Dorvane DBF Recovery Test 0.1"
                               << QStringList {"IDOK", "IDC_WEBSITE_LINK", "IDC_SUPPORT_LINK", "IDC_SALES_LINK"};
        QTest::newRow("save") << "save" << QSize(320, 81) << "Dorvane DBF Recovery Test 0.1"
                              << QStringList {"IDOK", "IDCANCEL", "IDC_OUTPUT_FOLDER", "IDC_BROWSE_OUTPUT",
                                              "IDC_SAVE_AS_MDB", "IDC_SAVE_AS_DBF"};
    }

    void dialogs()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, sizeUnits);
        QFETCH(QString, caption);
        QFETCH(QStringList, tabOrder);
        const auto dialog = MakeDialog(kind);
        QString focused;
        RunModal(*dialog, [&] {
            focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            SaveGrab(dialog.get(), kind);
            dialog->EndDialog(ShellDialog::IDCANCEL);
        });
        const DialogUnits& units = dialog->Units();
        QCOMPARE(dialog->size(), units.Size(sizeUnits.width(), sizeUnits.height()));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QCOMPARE(dialog->windowTitle(), caption);
        QCOMPARE(TabOrder(dialog->ControlArea()), tabOrder);
        QCOMPARE(focused, tabOrder.first());
    }

    void controls_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("rectUnits");
        auto row = [](const char* kind, const char* control, QRect rect) {
            QTest::addRow("%s %s", kind, control) << QString(kind) << QString(control) << rect;
        };
        row("filesetting", "IDC_SETTING_OK", {139, 91, 55, 16});
        row("filesetting", "IDC_SETTING_CANCEL", {199, 91, 55, 16});
        row("filesetting", "IDC_SOURCE_PATH", {70, 18, 242, 15});
        row("filesetting", "IDC_BROWSE_SOURCE", {317, 17, 25, 16});
        row("filesetting", "IDC_SEARCH_FILES", {347, 16, 25, 21});
        row("filesetting", "IDC_SCHEMA_PATH", {22, 54, 314, 15});
        row("filesetting", "IDC_BROWSE_SCHEMA", {342, 53, 25, 16});
        row("filesetting", "IDC_USE_SCHEMA_FILE", {19, 38, 128, 10});
        row("search", "IDOK", {129, 220, 55, 18});
        row("search", "IDCANCEL", {188, 220, 55, 18});
        row("search", "IDC_SEARCH_FOLDER", {7, 44, 282, 16});
        row("search", "IDC_START_SEARCH", {319, 42, 25, 21});
        row("search", "IDC_FOUND_FILES", {6, 79, 355, 138});
        row("search", "IDC_SEARCH_STATUS", {10, 8, 343, 30});
        row("search", "IDC_SEARCH_PROGRESS", {7, 66, 354, 10});
        row("search", "IDC_BROWSE_FOLDER", {294, 43, 18, 18});
        row("search", "IDC_STOP_SEARCH", {315, 43, 50, 17});
        row("about", "IDC_COPYRIGHT_TEXT", {3, 121, 257, 15});
        row("about", "IDOK", {109, 146, 50, 14});
        row("about", "IDC_TITLE_TEXT", {57, 65, 199, 12});
        row("save", "IDOK", {104, 61, 50, 16});
        row("save", "IDCANCEL", {158, 61, 50, 16});
        row("save", "IDC_OUTPUT_FOLDER", {10, 18, 278, 14});
        row("save", "IDC_BROWSE_OUTPUT", {292, 17, 19, 17});
        row("save", "IDC_SAVE_AS_MDB", {18, 38, 57, 10});
        row("save", "IDC_SAVE_AS_DBF", {110, 38, 56, 10});
    }

    void controls()
    {
        QFETCH(QString, kind);
        QFETCH(QString, control);
        QFETCH(QRect, rectUnits);
        const auto dialog = MakeDialog(kind);
        RunModal(*dialog, [&] { dialog->EndDialog(ShellDialog::IDCANCEL); });
        QWidget* widget = dialog->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(),
                 dialog->Units().Rect(rectUnits.x(), rectUnits.y(), rectUnits.width(), rectUnits.height()));
    }

    void linksAreSizedToTheirText()
    {
        const auto dialog = MakeDialog("about");
        RunModal(*dialog, [&] { dialog->EndDialog(ShellDialog::IDCANCEL); });
        for (const char* name : {"IDC_WEBSITE_LINK", "IDC_SUPPORT_LINK", "IDC_SALES_LINK"}) {
            QWidget* link = dialog->findChild<QWidget*>(name);
            QVERIFY(link);
            QCOMPARE(link->size(), link->sizeHint());
        }
    }
};

REGISTER_DIALOG_TEST(TemplateLayoutTest, "layout");
#include "TemplateLayoutTest.moc"
