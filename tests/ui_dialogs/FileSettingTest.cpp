// The file-setting dialog: what OK stores and refuses, the schema check box, the file
// choosers and the hand-over from the folder search.
#include "DialogDriver.h"
#include "SearchDriver.h"

#include "app/AppMessageBox.h"
#include "app/CMarlockFileSettingDlg.h"
#include "app/CMarlockSearchFileDlg.h"
#include "controls/CButtonST.h"
#include "platform/SharedAppState.h"
#include "support/FolderTree.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include <filesystem>

using testsupport::MakeTree;
using testsupport::TempDir;

namespace {

// Drives the file-setting dialog modally and checks what it writes to the shared application
// state. Each test builds a CMarlockFileSettingDlg and passes RunModal a lambda that acts while
// the dialog is shown. Afterwards the test reads theApp.SourceTablePath and SchemaTablePath, which
// init resets to known "/before/..." values so that untouched paths can be told from stored ones.
// Message boxes and file choosers are answered by handlers armed before the click that opens them.
// The tree made in initTestCase gives real paths for a table, a second table in a subfolder, and
// names the dbf filter must or must not match.
const QString kBadSource = QStringLiteral("Please select valid dbf file path to continue the process.");
const QString kBadSchema = QStringLiteral("Please select valid dbf file to continue the recovery process.");
// Shown when a table handed over by the folder search no longer exists; its wording differs from
// kBadSource, so the two cases can be told apart.
const QString kBadSearchResult = QStringLiteral("Please select valid file path to continue the process.");

// These names must match the object names the dialog gives its controls; every test finds its
// controls through them.
QLineEdit* SourceEdit(QWidget* d) { return Find<QLineEdit>(d, "IDC_SOURCE_PATH"); }
QLineEdit* SchemaEdit(QWidget* d) { return Find<QLineEdit>(d, "IDC_SCHEMA_PATH"); }
QCheckBox* SchemaCheck(QWidget* d) { return Find<QCheckBox>(d, "IDC_USE_SCHEMA_FILE"); }

// The names a file chooser lists in folder, once it has read the folder.
QStringList ListedNames(QFileDialog* chooser, const QString& folder)
{
    // If the chooser has no file system model child, the result is empty and the caller's
    // comparison fails instead of waiting.
    auto* model = chooser->findChild<QFileSystemModel*>();
    if (!model)
        return {};
    QStringList names;
    (void)QTest::qWaitFor([&] {
        // Cleared on each poll, so names from an earlier attempt are not counted twice.
        names.clear();
        const QModelIndex root = model->index(folder);
        for (int row = 0; row < model->rowCount(root); ++row)
            names << model->index(row, 0, root).data().toString();
        // The sort is case-sensitive, so "UPPER.DBF" comes before the lower-case names; the
        // expected list in theFileChooserOffersTheDbfFilter is written in that order.
        names.sort();
        // Four is the count the filter should show for Dir: three matching files and the schema
        // folder. A filter that shows more also ends the wait, and the caller's comparison then
        // fails.
        return names.size() >= 4;
    }, 5000);
    return names;
}

}  // namespace

// Dir is a member of the test object, so the files made once in initTestCase are shared by every
// test slot, while init runs before each slot.
class FileSettingTest : public QObject {
    Q_OBJECT

    TempDir Dir;
    // Absolute path of orders.dbf in Dir, used as the valid source table.
    QString Table;
    // A second valid table with an upper-case extension in a subfolder. It is used as the schema,
    // as the file picked in the chooser, and as the row picked in the search.
    QString SecondTable;

private slots:
    void initTestCase()
    {
        // orders.dbf, UPPER.DBF and notes_dbf should pass a "*dbf" filter in any letter case,
        // while readme.txt should not; the schema folder holds the second table.
        MakeTree(Dir.path(), {"orders.dbf", "UPPER.DBF", "schema/healthy.DBF", "notes_dbf", "readme.txt"});
        Table = QString::fromStdString(Dir.file("orders.dbf"));
        SecondTable = QString::fromStdString(Dir.file("schema/healthy.DBF"));
    }

    void init()
    {
        // Reset before each test so a refused OK (path unchanged) can be told from a stored one.
        theApp.SourceTablePath = "/before/source.dbf";
        theApp.SchemaTablePath = "/before/schema.dbf";
    }

    void opensWithTheSchemaChoiceOffEveryTime()
    {
        CMarlockFileSettingDlg dialog;
        // The same dialog object is shown twice. The first showing leaves the box checked, so the
        // second proves the choice is reset on every showing, not only at construction.
        for (int showing = 0; showing < 2; ++showing) {
            QString tip;
            RunModal(dialog, [&] {
                QVERIFY(!SchemaCheck(&dialog)->isChecked());
                QVERIFY(!SchemaEdit(&dialog)->isEnabled());
                QVERIFY(!Find<QWidget>(&dialog, "IDC_BROWSE_SCHEMA")->isEnabled());
                QVERIFY(SourceEdit(&dialog)->isReadOnly());
                QVERIFY(SchemaEdit(&dialog)->isReadOnly());
                auto* search = Find<CButtonST>(&dialog, "IDC_SEARCH_FILES");
                QVERIFY(search);
                const QPoint centre = search->rect().center();
                // A ToolTip help event at the button's centre makes it show its tooltip as a hover
                // would; QToolTip::text() then reads the shown text.
                QHelpEvent help(QEvent::ToolTip, centre, search->mapToGlobal(centre));
                QApplication::sendEvent(search, &help);
                tip = QToolTip::text();
                Click(SchemaCheck(&dialog));  // left checked for the next showing
                dialog.EndDialog(ShellDialog::IDCANCEL);
            });
            QCOMPARE(tip, QString("Search file(s)..."));
        }
    }

    void theCheckBoxEnablesTheSchemaControls()
    {
        CMarlockFileSettingDlg dialog;
        RunModal(dialog, [&] {
            // One click must enable both the schema edit and its browse button, and a second click
            // must disable both again.
            Click(SchemaCheck(&dialog));
            QVERIFY(SchemaEdit(&dialog)->isEnabled());
            QVERIFY(Find<QWidget>(&dialog, "IDC_BROWSE_SCHEMA")->isEnabled());
            Click(SchemaCheck(&dialog));
            QVERIFY(!SchemaEdit(&dialog)->isEnabled());
            QVERIFY(!Find<QWidget>(&dialog, "IDC_BROWSE_SCHEMA")->isEnabled());
            dialog.EndDialog(ShellDialog::IDCANCEL);
        });
    }

    // source and schema: "table", "second", "missing" or "" (an empty edit)
    void ok_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("useSchema");
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedSource");
        QTest::addColumn<QString>("storedSchema");
        // "before" in the stored columns means the shared path kept its value from init, that is,
        // OK wrote nothing to it.
        QTest::newRow("no source") << "" << false << "" << kBadSource << "before" << "before";
        QTest::newRow("missing source") << "missing" << true << "second" << kBadSource << "before" << "before";
        // An empty message means OK closes the dialog with IDOK and shows no box.
        QTest::newRow("source only") << "table" << false << "" << "" << "table" << "";
        // With the box clear, the schema path is stored as empty even though the edit holds a
        // valid table.
        QTest::newRow("schema ignored when the box is clear") << "table" << false << "second" << "" << "table" << "";
        QTest::newRow("with schema") << "table" << true << "second" << "" << "table" << "second";
        // The source is stored even though the schema check then refuses, so the source is written
        // before the schema is checked.
        QTest::newRow("missing schema") << "table" << true << "missing" << kBadSchema << "table" << "before";
        QTest::newRow("empty schema") << "table" << true << "" << kBadSchema << "table" << "before";
    }

    void ok()
    {
        QFETCH(QString, source);
        QFETCH(bool, useSchema);
        QFETCH(QString, schema);
        QFETCH(QString, message);
        QFETCH(QString, storedSource);
        QFETCH(QString, storedSchema);
        // Maps the row's names to real paths. An empty name falls through and yields the empty
        // string, and gone.dbf is never created in Dir, so it names a file that does not exist.
        auto path = [this](const QString& name) {
            if (name == "table")
                return Table;
            if (name == "second")
                return SecondTable;
            if (name == "missing")
                return QString::fromStdString(Dir.file("gone.dbf"));
            if (name == "before")
                return QString("/before/%1.dbf").arg(QString(QTest::currentDataTag()).contains("schema") ? "schema" : "source");
            return name;
        };
        CMarlockFileSettingDlg dialog;
        SeenMessage seen;
        bool stayedOpen = false;
        const int result = RunModal(dialog, [&] {
            SourceEdit(&dialog)->setText(path(source));
            SchemaEdit(&dialog)->setText(path(schema));
            if (useSchema)
                Click(SchemaCheck(&dialog));
            // Armed before the click because the box is modal and would hold Click until answered;
            // seen stays empty if no box appears.
            AnswerMessageBox(seen);
            Click(Find<QWidget>(&dialog, "IDC_SETTING_OK"));
            // A refused OK leaves the dialog visible, and the Cancel click then ends it, so
            // RunModal can return.
            stayedOpen = dialog.isVisible();
            if (stayedOpen)
                Click(Find<QWidget>(&dialog, "IDC_SETTING_CANCEL"));
        });
        QCOMPARE(seen.Text, message);
        // A message and a refusal go together: any message means the dialog stayed open and ended
        // through Cancel with IDCANCEL.
        QCOMPARE(stayedOpen, !message.isEmpty());
        QCOMPARE(result, message.isEmpty() ? int(ShellDialog::IDOK) : int(ShellDialog::IDCANCEL));
        // Box details are compared only when a box appeared, so accepted rows do not compare
        // default values.
        if (seen.Shown) {
            QCOMPARE(seen.Caption, appmessages::ApplicationTitle());
            QCOMPARE(seen.Icon, QMessageBox::Information);
            QCOMPARE(seen.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(seen.Owner, &dialog);
        }
        // "before" is compared with the literal from init, since path() gives a table path for
        // every other stored name.
        QCOMPARE(QString::fromStdString(theApp.SourceTablePath),
                 storedSource == "before" ? QString("/before/source.dbf") : path(storedSource));
        QCOMPARE(QString::fromStdString(theApp.SchemaTablePath),
                 storedSchema == "before" ? QString("/before/schema.dbf") : path(storedSchema));
    }

    void theCloseBoxCancels()
    {
        CMarlockFileSettingDlg dialog;
        // close() takes the close-box path, which must end with IDCANCEL and leave the source path
        // from init in place.
        QCOMPARE(RunModal(dialog, [&] { dialog.close(); }), int(ShellDialog::IDCANCEL));
        QCOMPARE(theApp.SourceTablePath, std::string("/before/source.dbf"));
    }

    void theFileChooserOffersTheDbfFilter_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("edit");
        QTest::newRow("source") << "IDC_BROWSE_SOURCE" << "IDC_SOURCE_PATH";
        QTest::newRow("schema") << "IDC_BROWSE_SCHEMA" << "IDC_SCHEMA_PATH";
    }

    void theFileChooserOffersTheDbfFilter()
    {
        QFETCH(QString, button);
        QFETCH(QString, edit);
        CMarlockFileSettingDlg dialog;
        QStringList filters, listed;
        QString chosen, afterCancel;
        RunModal(dialog, [&] {
            // Checked first so the schema browse button is enabled for the "schema" row; for the
            // "source" row it changes nothing.
            Click(SchemaCheck(&dialog));
            Find<QLineEdit>(&dialog, qPrintable(edit))->setText("/earlier.dbf");
            // Armed for the first chooser: it records the filters, points the chooser at Dir so
            // its listing can be read, then rejects.
            WhenModal<QFileDialog>([&](QFileDialog* chooser) {
                filters = chooser->nameFilters();
                chooser->setDirectory(QString::fromStdString(Dir.path().string()));
                listed = ListedNames(chooser, QString::fromStdString(Dir.path().string()));
                chooser->reject();
            });
            Click(Find<QWidget>(&dialog, qPrintable(button)));
            // A rejected chooser must leave the edit's earlier text unchanged.
            afterCancel = Find<QLineEdit>(&dialog, qPrintable(edit))->text();
            WhenModal<QFileDialog>([&](QFileDialog* chooser) {
                // Writing the full path into the chooser's file name edit and accepting picks that
                // file without navigating to it.
                Find<QLineEdit>(chooser, "fileNameEdit")->setText(SecondTable);
                static_cast<QDialog*>(chooser)->accept();
            });
            Click(Find<QWidget>(&dialog, qPrintable(button)));
            chosen = Find<QLineEdit>(&dialog, qPrintable(edit))->text();
            dialog.EndDialog(ShellDialog::IDCANCEL);
        });
        // The filter text is compared exactly, including its doubled pattern.
        QCOMPARE(filters, QStringList {".dbf Files (*.dbf) (*dbf)"});
        // "*dbf" in any letter case; folders are always listed.
        QCOMPARE(listed, (QStringList {"UPPER.DBF", "notes_dbf", "orders.dbf", "schema"}));
        QCOMPARE(afterCancel, QString("/earlier.dbf"));
        QCOMPARE(chosen, SecondTable);
    }

    void theSearchHandsTheChosenTableOver()
    {
        CMarlockFileSettingDlg dialog;
        SeenMessage seen;
        QString shown;
        RunModal(dialog, [&] {
            WhenModal<CMarlockSearchFileDlg>([&](CMarlockSearchFileDlg* search) {
                QVERIFY(SearchIn(search, QString::fromStdString(Dir.path().string())));
                // The search lists three tables but not notes_dbf, which the file chooser does
                // show, so the search matches the name differently from the chooser's "*dbf"
                // filter.
                QCOMPARE(ResultRows(search),
                         (QStringList {QString::fromStdString(Dir.file("UPPER.DBF")), Table, SecondTable}));
                // Row 2 is the second table, so a correct hand-over puts SecondTable into the
                // source edit.
                ClickRow(search, 2);
                Click(Find<QWidget>(search, "IDOK"));
            });
            // Armed to catch any box. None is expected, and if one appears its text is reported in
            // the failure.
            AnswerMessageBox(seen);
            Click(Find<QWidget>(&dialog, "IDC_SEARCH_FILES"));
            shown = SourceEdit(&dialog)->text();
            dialog.EndDialog(ShellDialog::IDCANCEL);
        });
        QCOMPARE(shown, SecondTable);
        QVERIFY2(!seen.Shown, qPrintable(seen.Text));
    }

    void aSearchResultThatVanishedIsShownWithAWarning()
    {
        TempDir folder;
        MakeTree(folder.path(), {"brief.dbf"});
        const QString table = QString::fromStdString(folder.file("brief.dbf"));
        CMarlockFileSettingDlg dialog;
        SeenMessage seen;
        QString shown;
        RunModal(dialog, [&] {
            WhenModal<CMarlockSearchFileDlg>([&](CMarlockSearchFileDlg* search) {
                QVERIFY(SearchIn(search, QString::fromStdString(folder.path().string())));
                ClickRow(search, 0);
                // Deleted after the row is selected but before OK, so the search accepts the row
                // and the setting dialog then finds the file gone.
                std::filesystem::remove(folder.file("brief.dbf"));
                Click(Find<QWidget>(search, "IDOK"));
            });
            AnswerMessageBox(seen);
            Click(Find<QWidget>(&dialog, "IDC_SEARCH_FILES"));
            shown = SourceEdit(&dialog)->text();
            dialog.EndDialog(ShellDialog::IDCANCEL);
        });
        QCOMPARE(seen.Text, kBadSearchResult);
        // The vanished path is still written into the edit, along with the warning.
        QCOMPARE(shown, table);
    }

    void aCancelledSearchEmptiesTheSharedPathButNotTheEdit()
    {
        CMarlockFileSettingDlg dialog;
        QString shown;
        const int result = RunModal(dialog, [&] {
            SourceEdit(&dialog)->setText(Table);
            WhenModal<CMarlockSearchFileDlg>(
                [&](CMarlockSearchFileDlg* search) { Click(Find<QWidget>(search, "IDCANCEL")); });
            Click(Find<QWidget>(&dialog, "IDC_SEARCH_FILES"));
            shown = SourceEdit(&dialog)->text();
            Click(Find<QWidget>(&dialog, "IDC_SETTING_CANCEL"));
        });
        QCOMPARE(result, int(ShellDialog::IDCANCEL));
        QCOMPARE(shown, Table);
        // Cancelling the search clears theApp.SourceTablePath while the edit keeps the table, and
        // Cancel on the setting dialog does not restore the path.
        QCOMPARE(theApp.SourceTablePath, std::string());
    }
};

REGISTER_DIALOG_TEST(FileSettingTest, "filesetting");
#include "FileSettingTest.moc"
