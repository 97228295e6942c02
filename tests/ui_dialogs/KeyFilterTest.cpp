// Enter and Escape do nothing in the About box, the file-setting dialog and the file-search
// dialog, whichever control has the focus; message boxes they show and the save dialog keep
// the keys' usual meaning.
#include "DialogDriver.h"
#include "DialogFactory.h"

#include "app/CMarlockAboutDlg.h"
#include "app/CMarlockSaveDBFDataDlg.h"
#include "app/ShellDialog.h"
#include "platform/SharedAppState.h"
#include "support/TempDir.h"

#include <QLineEdit>
#include <QTest>
#include <QUrl>

namespace {

// Checks that Return, Enter and Escape neither close nor trigger anything in three dialogs, and
// that the keys keep working in their message boxes and in the save dialog. keysDoNothing runs one
// row per dialog, focused control and key, builds the dialog by kind through MakeDialog, and ends
// it itself with kStillOpen. Because the test supplies this result, a returned kStillOpen shows
// that the test ended the dialog and no key did.
constexpr int kStillOpen = 77;

}  // namespace

class KeyFilterTest : public QObject {
    Q_OBJECT

private slots:
    void keysDoNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        // Each row is named from dialog, control and key, for example "search IDOK Escape"; three
        // keys times nine controls give 27 rows.
        auto row = [](const char* kind, const char* focus, Qt::Key key, const char* keyName) {
            QTest::addRow("%s %s %s", kind, focus, keyName) << QString(kind) << QString(focus) << int(key);
        };
        for (auto [key, keyName] : {std::pair {Qt::Key_Return, "Return"}, std::pair {Qt::Key_Enter, "Enter"},
                                    std::pair {Qt::Key_Escape, "Escape"}}) {
            row("filesetting", "IDC_SETTING_OK", key, keyName);
            row("filesetting", "IDC_SETTING_CANCEL", key, keyName);
            row("filesetting", "IDC_SOURCE_PATH", key, keyName);
            row("filesetting", "IDC_USE_SCHEMA_FILE", key, keyName);
            row("search", "IDOK", key, keyName);
            row("search", "IDCANCEL", key, keyName);
            row("search", "IDC_SEARCH_FOLDER", key, keyName);
            row("about", "IDOK", key, keyName);
            row("about", "IDC_WEBSITE_LINK", key, keyName);
        }
    }

    void keysDoNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, focus);
        QFETCH(int, key);
        const auto dialog = MakeDialog(kind);
        int linksOpened = 0;
        if (auto* about = qobject_cast<CMarlockAboutDlg*>(dialog.get()))
            about->SetLinkOpener([&](const QUrl&) { return ++linksOpened > 0; });
        theApp.SourceTablePath = "/kept/by/the/test.dbf";
        SeenMessage seen;
        bool stillOpen = false;
        const int result = RunModal(*dialog, [&] {
            QWidget* target = dialog->findChild<QWidget*>(focus);
            QVERIFY(target);
            target->setFocus();
            // The watcher answers any box the key raises, and it is deleted after the wait so it
            // does not linger into later steps.
            QPointer<QTimer> watcher = AnswerMessageBox(seen);
            PressKey(dialog.get(), Qt::Key(key));
            // Gives a queued reaction to the key time to run before the dialog's state is read.
            QTest::qWait(30);
            delete watcher;
            stillOpen = dialog->isVisible();
            dialog->EndDialog(kStillOpen);
        });
        QVERIFY(stillOpen);
        QCOMPARE(result, kStillOpen);
        QVERIFY2(!seen.Shown, qPrintable(seen.Text));
        QCOMPARE(linksOpened, 0);
        // The source path set above must survive, so a filtered key ran neither OK nor Cancel.
        QCOMPARE(theApp.SourceTablePath, std::string("/kept/by/the/test.dbf"));
    }

    void aMessageBoxOfTheDialogStillTakesEnter()
    {
        const auto dialog = MakeDialog("filesetting");
        SeenMessage seen;
        QString closedBy;
        bool stillOpen = false;
        RunModal(*dialog, [&] {
            WhenModal<QMessageBox>([&](QMessageBox* box) {
                seen.Shown = true;
                // Return on the box must close it, even though the dialog beneath it filters the
                // key.
                PressKey(box, Qt::Key_Return);
                closedBy = box->isVisible() ? QString("nothing") : QString("Enter");
            });
            // OK on the freshly made dialog raises a message box owned by it; seen.Shown confirms
            // the box appeared.
            Click(Find<QWidget>(dialog.get(), "IDC_SETTING_OK"));
            stillOpen = dialog->isVisible();
            dialog->EndDialog(kStillOpen);
        });
        QVERIFY(seen.Shown);
        QCOMPARE(closedBy, QString("Enter"));
        QVERIFY(stillOpen);
    }

    void theSaveDialogKeepsTheUsualKeys()
    {
        CMarlockSaveDBFDataDlg save;
        // Escape must cancel the save dialog.
        QCOMPARE(RunModal(save, [&] { PressKey(&save, Qt::Key_Escape); }), int(ShellDialog::IDCANCEL));

        // The same dialog object is shown again; Return with a real folder typed must accept it
        // and store the folder.
        testsupport::TempDir folder;
        const int result = RunModal(save, [&] {
            auto* edit = Find<QLineEdit>(&save, "IDC_OUTPUT_FOLDER");
            edit->setFocus();
            QTest::keyClicks(edit, QString::fromStdString(folder.path().string()));
            PressKey(&save, Qt::Key_Return);
        });
        QCOMPARE(result, int(ShellDialog::IDOK));
        QCOMPARE(theApp.OutputFolderPath, folder.path().string());
    }
};

REGISTER_DIALOG_TEST(KeyFilterTest, "keys");
#include "KeyFilterTest.moc"
