#include "app/CMarlockFileSettingDlg.h"

#include "app/AppMessageBox.h"
#include "app/FileChoosers.h"
#include "app/PathChecks.h"
#include "controls/CButtonST.h"
#include "controls/ResourceImages.h"
#include "platform/SharedAppState.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit* ReadOnlyPathEdit(const char* name, QWidget* area)
{
    auto* edit = new QLineEdit(area);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

bool ExistsAt(const QString& path)
{
    return pathchecks::PathExists(path.toStdString());
}

}  // namespace

CMarlockFileSettingDlg::CMarlockFileSettingDlg(QWidget* parent)
    : ShellDialog(parent, 385, 110, QStringLiteral("Select DBF file path"))
{
}

CMarlockFileSettingDlg::~CMarlockFileSettingDlg() = default;

void CMarlockFileSettingDlg::CreateControls(QWidget* area)
{
    AddGroupBox(QString(), 13, 40, 359, 37);
    auto* ok = AddButton(QStringLiteral("OK"), "IDC_SETTING_OK", 139, 91, 55, 16);
    ok->setDefault(true);
    auto* cancel = AddButton(QStringLiteral("Cancel"), "IDC_SETTING_CANCEL", 199, 91, 55, 16);
    SourcePathEdit = Place(ReadOnlyPathEdit("IDC_SOURCE_PATH", area), 70, 18, 242, 15);
    AddStatic(QStringLiteral("Select DBF File:"), 12, 21, 50, 8);
    auto* browseSource = AddButton(QStringLiteral("..."), "IDC_BROWSE_SOURCE", 317, 17, 25, 16);
    SearchButton = Place(new CButtonST(area), 347, 16, 25, 21);
    SearchButton->setObjectName(QStringLiteral("IDC_SEARCH_FILES"));
    SearchButton->PreSubclassWindow(CButtonST::BS_PUSHBUTTON);
    SchemaPathEdit = Place(ReadOnlyPathEdit("IDC_SCHEMA_PATH", area), 22, 54, 314, 15);
    BrowseSchemaButton = AddButton(QStringLiteral("..."), "IDC_BROWSE_SCHEMA", 342, 53, 25, 16);
    AddGroupBox(QStringLiteral("Select required files:"), 5, 6, 373, 78);
    UseSchemaCheck = Place(new QCheckBox(QStringLiteral("Load Schema from another DBF file"), area), 19, 38, 128, 10);
    UseSchemaCheck->setObjectName(QStringLiteral("IDC_USE_SCHEMA_FILE"));

    connect(browseSource, &QPushButton::clicked, this, &CMarlockFileSettingDlg::OnBrowseSource);
    connect(SearchButton, &CButtonST::clicked, this, &CMarlockFileSettingDlg::OnSearchFiles);
    connect(BrowseSchemaButton, &QPushButton::clicked, this, &CMarlockFileSettingDlg::OnBrowseSchema);
    connect(ok, &QPushButton::clicked, this, &CMarlockFileSettingDlg::OnClickOk);
    connect(cancel, &QPushButton::clicked, this, &CMarlockFileSettingDlg::OnClickCancel);
    connect(UseSchemaCheck, &QCheckBox::clicked, this, &CMarlockFileSettingDlg::OnUseSchemaFile);
}

bool CMarlockFileSettingDlg::OnInitDialog()
{
    SearchButton->SetIconById(resources::IDI_SEARCH, CButtonST::ICON_OUT_DARKER);
    SearchButton->SetTipText(QStringLiteral("Search file(s)..."), true);
    SearchButton->SetTransparent(false);
    UseSchemaCheck->setChecked(false);
    OnUseSchemaFile();
    return true;
}

void CMarlockFileSettingDlg::OnBrowseSource()
{
    // The wait cursor covers the preparation only: the chooser shows its own cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto chooser = filechoosers::MakeDbfFileDialog(this);
    QApplication::restoreOverrideCursor();
    const QString path = filechoosers::RunChooser(*chooser);
    if (!path.isEmpty())
        SourcePathEdit->setText(path);
}

void CMarlockFileSettingDlg::OnBrowseSchema()
{
    const auto chooser = filechoosers::MakeDbfFileDialog(this);
    const QString path = filechoosers::RunChooser(*chooser);
    if (!path.isEmpty())
        SchemaPathEdit->setText(path);
}

void CMarlockFileSettingDlg::OnSearchFiles()
{
    if (SearchFileDlg.DoModal() != IDOK)
        return;
    const QString path = QString::fromStdString(theApp.SourceTablePath);
    SourcePathEdit->setText(path);
    if (!ExistsAt(path))
        appmessages::ShowInformation(this, QStringLiteral("Please select valid file path to continue the process."));
}

void CMarlockFileSettingDlg::OnUseSchemaFile()
{
    const bool useSchema = UseSchemaCheck->isChecked();
    SchemaPathEdit->setEnabled(useSchema);
    BrowseSchemaButton->setEnabled(useSchema);
}

void CMarlockFileSettingDlg::OnClickOk()
{
    const QString source = SourcePathEdit->text();
    if (!ExistsAt(source)) {
        appmessages::ShowInformation(this, QStringLiteral("Please select valid dbf file path to continue the process."));
        return;
    }
    theApp.SourceTablePath = source.toStdString();
    if (UseSchemaCheck->isChecked()) {
        const QString schema = SchemaPathEdit->text();
        if (!ExistsAt(schema)) {
            appmessages::ShowInformation(this,
                                         QStringLiteral("Please select valid dbf file to continue the recovery process."));
            return;
        }
        theApp.SchemaTablePath = schema.toStdString();
    } else {
        theApp.SchemaTablePath.clear();
    }
    EndDialog(IDOK);
}

void CMarlockFileSettingDlg::OnClickCancel()
{
    EndDialog(IDCANCEL);
}
