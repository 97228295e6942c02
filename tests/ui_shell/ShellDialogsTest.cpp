// The commands with the application's own dialogs: Open shows the file-setting dialog,
// Save the save dialog, About the frame's About box; each answered with real clicks.
#include "ShellHarness.h"
#include "ShellTestRegistry.h"

#include "app/ResourceIds.h"
#include "platform/SharedAppState.h"
#include "support/DbfFixture.h"
#include "support/ForeignReader.h"
#include "support/TempDir.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>

namespace {

// Looks the control up by object name among all of the dialog's descendants and returns null when
// none of that type has the name; the tests use the result without a check, so each name must
// match a control in the real dialog.
template <typename Control>
Control* Child(QWidget* dialog, const char* name)
{
    return dialog->findChild<Control*>(QLatin1String(name));
}

// A C(8) and an N(4) field with two records; the test expects the C field read back padded to its
// width, so row 1 column 0 is "pear" plus four blanks.
testsupport::DbfFixture SmallTable()
{
    testsupport::DbfFixture table;
    table.fields = {{"NAME", 'C', 8}, {"QTY", 'N', 4}};
    table.records = {{"apple", "3"}, {"pear", "12"}};
    return table;
}

}  // namespace

class ShellDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Each test here starts with the application's own dialogs in place of the scripted doubles;
    // cleanup installs the doubles again so later tests find them as before.
    void init() { Dialogs() = RealDialogs(); }
    void cleanup() { InstallTestDoubles(); }

    void openAndSaveThroughTheirDialogs()
    {
        testsupport::TempDir dir;
        // The source table is fruit.dbf in the temporary folder; the save is expected to write a
        // file of the same name into the separate out folder, where the outside reader looks for
        // it.
        const std::string path = SmallTable().WriteTo(dir.file("fruit.dbf"));
        std::filesystem::create_directory(dir.path() / "out");
        const QString folder = QString::fromStdString((dir.path() / "out").string());
        FrameHarness harness;
        // FrameHarness's constructor puts the cancelling table and save doubles back, so the real
        // dialogs must be installed again after it is built.
        Dialogs() = RealDialogs();
        QString shown;
        // Armed before the click, so the poll is already running while the modal dialog is up; the
        // callback records which dialog class appeared and answers it with real input.
        WhenModalShows([&](QWidget* dialog) {
            shown = QString::fromLatin1(dialog->metaObject()->className());
            Child<QLineEdit>(dialog, "IDC_SOURCE_PATH")->setText(QString::fromStdString(path));
            QTest::mouseClick(Child<QPushButton>(dialog, "IDC_SETTING_OK"), Qt::LeftButton);
        });
        QVERIFY(harness.Click(ids::ID_OPEN_TABLE));
        QCOMPARE(shown, QStringLiteral("CMarlockFileSettingDlg"));
        // Opening starts a preview that goes on after the dialog closes; rows are compared only
        // once the run flag and every worker are idle.
        QVERIFY(harness.WaitUntilIdle());
        QCOMPARE(harness.Rows(), 2);
        QCOMPARE(harness.Cell(1, 0), std::string("pear    "));

        WhenModalShows([&](QWidget* dialog) {
            shown = QString::fromLatin1(dialog->metaObject()->className());
            Child<QLineEdit>(dialog, "IDC_OUTPUT_FOLDER")->setText(folder);
            QTest::mouseClick(Child<QRadioButton>(dialog, "IDC_SAVE_AS_DBF"), Qt::LeftButton);
            QTest::mouseClick(Child<QPushButton>(dialog, "IDOK"), Qt::LeftButton);
        });
        QVERIFY(harness.Click(ids::ID_SAVE_DATA));
        QCOMPARE(shown, QStringLiteral("CMarlockSaveDBFDataDlg"));
        QVERIFY(harness.WaitUntilIdle());
        // The folder typed into the real save dialog must reach the shared application state.
        QCOMPARE(theApp.OutputFolderPath, folder.toStdString());
        QVERIFY(harness.LogLines().contains(QStringLiteral("Saving recovered records in dbf file format.")));
        // A null result means the outside reader could not run, and the test is skipped rather
        // than failed; the outside reader returns the text without the padding the record list
        // shows.
        const auto table = testsupport::ReadWithForeignReader("dbfread", (dir.path() / "out" / "fruit.dbf").string());
        if (!table)
            QSKIP("python3-dbfread is not installed");
        QCOMPARE((*table)["records"][1][0].get<std::string>(), std::string("pear"));
    }

    // Cancel in the real file-setting dialog must leave the tree, the log and the run flag as a
    // fresh frame has them.
    void cancelledDialogsChangeNothing()
    {
        FrameHarness harness;
        Dialogs() = RealDialogs();
        WhenModalShows([](QWidget* dialog) {
            QTest::mouseClick(Child<QPushButton>(dialog, "IDC_SETTING_CANCEL"), Qt::LeftButton);
        });
        QVERIFY(harness.Click(ids::ID_OPEN_TABLE));
        QVERIFY(harness.TreeLines().isEmpty());
        QVERIFY(harness.LogLines().isEmpty());
        QCOMPARE(theApp.GetRunningFlag(), 0);
    }

    // Builds a message box directly, with no owner and no frame, and measures its shown width
    // against its caption.
    void aMessageBoxIsWideEnoughForItsWholeCaption()
    {
        const shell::MessageBoxRequest request {nullptr, QStringLiteral("Dorvane DBF Recovery 1.7"),
                                                QStringLiteral("Saving process done"), shell::BoxIcon::None,
                                                shell::BoxButtons::Ok};
        const auto box = shell::CreateMessageBox(request);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        // The caption in the bold type of title bars, beside the bar's close, minimise and
        // maximise buttons.
        QFont titleFont = box->font();
        titleFont.setBold(true);
        // The box must be as wide as the caption in bold plus 24 pixels for each of three
        // title-bar buttons; on failure the actual width is printed.
        QVERIFY2(box->width() >= QFontMetrics(titleFont).horizontalAdvance(request.Caption) + 3 * 24,
                 qPrintable(QString::number(box->width())));
    }

    // Shows the About box twice to check that the frame's own dialog member is used each time, and
    // that each link click reaches the recorded desktop hook, not a browser.
    void aboutShowsTheFramesAboutBoxAndItsLinksGoThroughTheDesktop()
    {
        FrameHarness harness;
        Dialogs() = RealDialogs();
        for (int showing = 0; showing < 2; ++showing) {
            QWidget* shown = nullptr;
            WhenModalShows([&](QWidget* dialog) {
                shown = dialog;
                QTest::mouseClick(Child<QWidget>(dialog, "IDC_WEBSITE_LINK"), Qt::LeftButton);
                QTest::mouseClick(Child<QPushButton>(dialog, "IDOK"), Qt::LeftButton);
            });
            QVERIFY(harness.Click(ids::ID_SHOW_ABOUT));
            // Both showings must find the frame's AboutBox member, not a newly built window.
            QCOMPARE(shown, static_cast<QWidget*>(&harness->AboutBox));
        }
        QCOMPARE(DesktopCalls().Pages.size(), 2);
        QVERIFY(DesktopCalls().Pages[0].contains(QStringLiteral("dorvane.example")));
        // A page that opens shows no message box.
        QVERIFY(Boxes().Shown.empty());
    }

    // With OpenFails set, the desktop double still records the address but reports failure.
    void anAboutLinkThatCannotBeOpenedSaysSoOverTheAboutBox()
    {
        FrameHarness harness;
        Dialogs() = RealDialogs();
        DesktopCalls().OpenFails = true;
        WhenModalShows([](QWidget* dialog) {
            QTest::mouseClick(Child<QWidget>(dialog, "IDC_WEBSITE_LINK"), Qt::LeftButton);
            QTest::mouseClick(Child<QPushButton>(dialog, "IDOK"), Qt::LeftButton);
        });
        QVERIFY(harness.Click(ids::ID_SHOW_ABOUT));
        QCOMPARE(DesktopCalls().Pages.size(), 1);
        QCOMPARE(Boxes().Shown.size(), size_t {1});
        QVERIFY2(Boxes().Shown[0].Text.contains(DesktopCalls().Pages[0] + QStringLiteral(" could not be opened")),
                 qPrintable(Boxes().Shown[0].Text));
        // The error box is owned by the About box, so it appears over the dialog rather than over
        // the frame.
        QCOMPARE(Boxes().Shown[0].Owner, static_cast<QWidget*>(&harness->AboutBox));
    }
};

// Registers the class under "dialogs", the name the test program accepts as its first argument to
// run this class alone.
REGISTER_SHELL_TEST(ShellDialogsTest, "dialogs");

#include "ShellDialogsTest.moc"
