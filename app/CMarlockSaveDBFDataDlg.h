#pragma once
#include "app/ShellDialog.h"

#include <QPointer>

class QLineEdit;
class QRadioButton;

// The save dialog: the destination folder and the output format. OK is accepted only with
// an existing folder in the edit; the folder then goes to theApp.OutputFolderPath and
// SelectedFormat tells the chosen format. Cancel stores nothing.
class CMarlockSaveDBFDataDlg : public ShellDialog {
    Q_OBJECT

public:
    static constexpr int IDD_SAVE_DATA = 362;
    static constexpr int IDC_BROWSE_OUTPUT = 1002;
    static constexpr int IDC_SAVE_AS_DBF = 1021;
    static constexpr int IDC_OUTPUT_FOLDER = 1029;
    static constexpr int IDC_SAVE_AS_MDB = 1034;

    enum class SaveFormat { Mdb, Dbf };

    explicit CMarlockSaveDBFDataDlg(QWidget* parent = nullptr);

    // The format chosen at OK ("Save as MDB" until the user picks the other).
    SaveFormat SelectedFormat() const { return Format; }

    void OnBrowseOutput();
    void OnClickOk();

protected:
    void CreateControls(QWidget* area) override;
    bool OnInitDialog() override;

private:
    QPointer<QLineEdit> OutputFolderEdit;
    QPointer<QRadioButton> SaveAsMdb;
    QPointer<QRadioButton> SaveAsDbf;
    SaveFormat Format = SaveFormat::Mdb;
};
