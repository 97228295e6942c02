#include "app/CMarlockSaveDBFDataDlg.h"

#include "app/AppMessageBox.h"
#include "app/FileChoosers.h"
#include "app/PathChecks.h"
#include "platform/SharedAppState.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

CMarlockSaveDBFDataDlg::CMarlockSaveDBFDataDlg(QWidget* parent)
    : ShellDialog(parent, 320, 81, QString())
{
}

void CMarlockSaveDBFDataDlg::CreateControls(QWidget* area)
{
    auto* ok = AddButton(QStringLiteral("OK"), "IDOK", 104, 61, 50, 16);
    ok->setDefault(true);
    auto* cancel = AddButton(QStringLiteral("Cancel"), "IDCANCEL", 158, 61, 50, 16);
    AddStatic(QStringLiteral("Select destination path to save recovered items:"), 5, 7, 156, 8);
    OutputFolderEdit = Place(new QLineEdit(area), 10, 18, 278, 14);
    OutputFolderEdit->setObjectName(QStringLiteral("IDC_OUTPUT_FOLDER"));
    auto* browse = AddButton(QStringLiteral("..."), "IDC_BROWSE_OUTPUT", 292, 17, 19, 17);
    SaveAsMdb = Place(new QRadioButton(QStringLiteral("Save as MDB"), area), 18, 38, 57, 10);
    SaveAsMdb->setObjectName(QStringLiteral("IDC_SAVE_AS_MDB"));
    SaveAsDbf = Place(new QRadioButton(QStringLiteral("Save as DBF"), area), 110, 38, 56, 10);
    SaveAsDbf->setObjectName(QStringLiteral("IDC_SAVE_AS_DBF"));
    // Each button starts a group of its own in the template; one group keeps them exclusive.
    auto* formats = new QButtonGroup(area);
    formats->addButton(SaveAsMdb);
    formats->addButton(SaveAsDbf);

    connect(ok, &QPushButton::clicked, this, &CMarlockSaveDBFDataDlg::OnClickOk);
    connect(cancel, &QPushButton::clicked, this, [this] { EndDialog(IDCANCEL); });
    connect(browse, &QPushButton::clicked, this, &CMarlockSaveDBFDataDlg::OnBrowseOutput);
}

bool CMarlockSaveDBFDataDlg::OnInitDialog()
{
    // The product's name with its edition, as the application title gives them.
    setWindowTitle(appmessages::ApplicationTitle());
    SaveAsMdb->setChecked(true);
    return true;
}

void CMarlockSaveDBFDataDlg::OnBrowseOutput()
{
    const QString folder =
        filechoosers::ChooseFolder(this, QStringLiteral("Select location to save repaired file(s)."));
    if (!folder.isEmpty())
        OutputFolderEdit->setText(folder);
}

void CMarlockSaveDBFDataDlg::OnClickOk()
{
    const QString folder = OutputFolderEdit->text();
    if (!pathchecks::IsFolder(folder.toStdString())) {
        appmessages::ShowInformation(this, QStringLiteral("Please select valid folder path to save output file."));
        return;
    }
    theApp.OutputFolderPath = folder.toStdString();
    Format = SaveAsDbf->isChecked() ? SaveFormat::Dbf : SaveFormat::Mdb;
    EndDialog(IDOK);
}
