// The save dialog: the destination folder, the format and what OK and Cancel leave behind.
#include "DialogDriver.h"

#include "app/AppMessageBox.h"
#include "app/CMarlockSaveDBFDataDlg.h"
#include "platform/SharedAppState.h"
#include "support/FolderTree.h"
#include "support/TempDir.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using testsupport::TempDir;

namespace {

// Drives the save dialog modally and checks what it leaves behind: the output folder and running
// flag in theApp, and the format it reports through SelectedFormat. init sets the folder to
// kEarlierFolder and the flag to 0 before each test, so unchanged values show that a refusal or
// Cancel wrote nothing. The shared Dir holds an "out" folder and a file and has no "missing"
// entry, which gives one valid destination and three invalid ones.
const std::string kEarlierFolder = "/earlier/output";

QLineEdit* FolderEdit(QWidget* d) { return Find<QLineEdit>(d, "IDC_OUTPUT_FOLDER"); }

}  // namespace

class SaveDialogTest : public QObject {
    Q_OBJECT

    TempDir Dir;

private slots:
    // "out/" gives a folder, the only valid destination; table.dbf gives a file, which OK must
    // refuse.
    void initTestCase() { testsupport::MakeTree(Dir.path(), {"out/", "table.dbf"}); }

    void init()
    {
        theApp.OutputFolderPath = kEarlierFolder;
        theApp.SetRunningFlag(0);
    }

    void opensWithMdbChosenAndTheFormatsExclusive()
    {
        CMarlockSaveDBFDataDlg save;
        bool mdbFirst = false, dbfAfterClick = false, mdbAfterClick = true;
        RunModal(save, [&] {
            mdbFirst = Find<QRadioButton>(&save, "IDC_SAVE_AS_MDB")->isChecked()
                && !Find<QRadioButton>(&save, "IDC_SAVE_AS_DBF")->isChecked();
            // Clicking DBF must clear MDB, which shows that the two buttons exclude each other.
            Click(Find<QWidget>(&save, "IDC_SAVE_AS_DBF"));
            dbfAfterClick = Find<QRadioButton>(&save, "IDC_SAVE_AS_DBF")->isChecked();
            mdbAfterClick = Find<QRadioButton>(&save, "IDC_SAVE_AS_MDB")->isChecked();
            save.EndDialog(ShellDialog::IDCANCEL);
        });
        QVERIFY(mdbFirst);
        QVERIFY(dbfAfterClick);
        QVERIFY(!mdbAfterClick);
    }

    void okRefusesAnythingButAFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("empty") << "";
        QTest::newRow("missing") << "missing";
        QTest::newRow("a file") << "table.dbf";
    }

    void okRefusesAnythingButAFolder()
    {
        QFETCH(QString, folder);
        CMarlockSaveDBFDataDlg save;
        SeenMessage seen;
        bool stayedOpen = false;
        const int result = RunModal(save, [&] {
            // The empty row types nothing, so OK sees an empty edit; "missing" is never created in
            // Dir.
            if (!folder.isEmpty())
                QTest::keyClicks(FolderEdit(&save), QString::fromStdString(Dir.file(folder.toStdString())));
            AnswerMessageBox(seen);
            Click(Find<QWidget>(&save, "IDOK"));
            stayedOpen = save.isVisible();
            // The refused OK leaves the dialog open, so Cancel is needed to end it.
            Click(Find<QWidget>(&save, "IDCANCEL"));
        });
        QCOMPARE(seen.Text, QString("Please select valid folder path to save output file."));
        QCOMPARE(seen.Caption, appmessages::ApplicationTitle());
        QCOMPARE(seen.Owner, &save);
        QVERIFY(stayedOpen);
        QCOMPARE(result, int(ShellDialog::IDCANCEL));
        // A refused OK must not store the typed path.
        QCOMPARE(theApp.OutputFolderPath, kEarlierFolder);
    }

    void okStoresTheFolderAndTheFormat_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("format");
        QTest::newRow("mdb") << "IDC_SAVE_AS_MDB" << int(CMarlockSaveDBFDataDlg::SaveFormat::Mdb);
        QTest::newRow("dbf") << "IDC_SAVE_AS_DBF" << int(CMarlockSaveDBFDataDlg::SaveFormat::Dbf);
    }

    void okStoresTheFolderAndTheFormat()
    {
        QFETCH(QString, radio);
        QFETCH(int, format);
        CMarlockSaveDBFDataDlg save;
        const int result = RunModal(save, [&] {
            // Typed key by key into the edit, as a user would enter it, rather than set directly.
            QTest::keyClicks(FolderEdit(&save), QString::fromStdString(Dir.file("out")));
            Click(Find<QWidget>(&save, qPrintable(radio)));
            Click(Find<QWidget>(&save, "IDOK"));
        });
        QCOMPARE(result, int(ShellDialog::IDOK));
        QCOMPARE(theApp.OutputFolderPath, Dir.file("out"));
        // The format is read after the dialog ends, so SelectedFormat must still hold the choice
        // made before OK.
        QCOMPARE(int(save.SelectedFormat()), format);
        QCOMPARE(theApp.GetRunningFlag(), 0);
    }

    void cancelChangesNothing()
    {
        CMarlockSaveDBFDataDlg save;
        // Set to 1 after init, so the test can show that Cancel leaves a non-zero flag alone.
        theApp.SetRunningFlag(1);
        const int result = RunModal(save, [&] {
            QTest::keyClicks(FolderEdit(&save), QString::fromStdString(Dir.file("out")));
            Click(Find<QWidget>(&save, "IDCANCEL"));
        });
        QCOMPARE(result, int(ShellDialog::IDCANCEL));
        QCOMPARE(theApp.OutputFolderPath, kEarlierFolder);
        QCOMPARE(theApp.GetRunningFlag(), 1);
    }

    void theFolderBrowserFillsTheEdit()
    {
        CMarlockSaveDBFDataDlg save;
        QString title, afterCancel, afterChoice;
        SeenMessage seen;
        RunModal(save, [&] {
            // Text set beforehand must survive a rejected folder browser.
            FolderEdit(&save)->setText("/typed");
            WhenModal<QFileDialog>([&](QFileDialog* chooser) {
                title = chooser->windowTitle();
                chooser->reject();
            });
            // Armed to catch any box; a rejected browser here must show none, unlike the search
            // dialog's folder browser.
            AnswerMessageBox(seen);
            Click(Find<QWidget>(&save, "IDC_BROWSE_OUTPUT"));
            afterCancel = FolderEdit(&save)->text();
            WhenModal<QFileDialog>([&](QFileDialog* chooser) {
                // The folder path is written into the chooser's file name edit and accepted, so it
                // is picked without navigating.
                Find<QLineEdit>(chooser, "fileNameEdit")->setText(QString::fromStdString(Dir.file("out")));
                static_cast<QDialog*>(chooser)->accept();
            });
            Click(Find<QWidget>(&save, "IDC_BROWSE_OUTPUT"));
            afterChoice = FolderEdit(&save)->text();
            save.EndDialog(ShellDialog::IDCANCEL);
        });
        QCOMPARE(title, QString("Select location to save repaired file(s)."));
        QVERIFY(!seen.Shown);
        QCOMPARE(afterCancel, QString("/typed"));
        QCOMPARE(afterChoice, QString::fromStdString(Dir.file("out")));
    }
};

REGISTER_DIALOG_TEST(SaveDialogTest, "save");
#include "SaveDialogTest.moc"
