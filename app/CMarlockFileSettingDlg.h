#pragma once
#include "app/CMarlockSearchFileDlg.h"
#include "app/DialogKeyFilter.h"
#include "app/ShellDialog.h"

#include <QPointer>

class CButtonST;
class QCheckBox;
class QLineEdit;
class QPushButton;

// "Select DBF file path": asks for the table to recover (through a file dialog or the folder
// search) and, optionally, for a second, healthy table whose schema is to be used. OK checks
// that the chosen files exist and stores the paths in theApp.SourceTablePath and
// theApp.SchemaTablePath; the caller reads them only after the dialog ended with IDOK.
class CMarlockFileSettingDlg : public ShellDialog {
    Q_OBJECT

public:
    static constexpr int IDD_FILE_SETTING = 359;
    static constexpr int IDC_SETTING_OK = 3;
    static constexpr int IDC_SETTING_CANCEL = 4;
    static constexpr int IDC_SOURCE_PATH = 1000;
    static constexpr int IDC_USE_SCHEMA_FILE = 1001;
    static constexpr int IDC_SEARCH_FILES = 1003;
    static constexpr int IDC_SCHEMA_PATH = 1004;
    static constexpr int IDC_BROWSE_SCHEMA = 1006;
    static constexpr int IDC_BROWSE_SOURCE = 1020;

    explicit CMarlockFileSettingDlg(QWidget* parent = nullptr);
    ~CMarlockFileSettingDlg() override;

    void OnBrowseSource();
    void OnSearchFiles();
    void OnBrowseSchema();
    void OnClickOk();
    void OnClickCancel();
    void OnUseSchemaFile();

    // The search dialog that the search button runs.
    CMarlockSearchFileDlg& SearchDialog() { return SearchFileDlg; }

protected:
    void CreateControls(QWidget* area) override;
    bool OnInitDialog() override;

private:
    DialogKeyFilter KeyFilter{this};
    CMarlockSearchFileDlg SearchFileDlg;

    QPointer<QLineEdit> SourcePathEdit;
    QPointer<QLineEdit> SchemaPathEdit;
    QPointer<CButtonST> SearchButton;
    QPointer<QCheckBox> UseSchemaCheck;
    QPointer<QPushButton> BrowseSchemaButton;
};
