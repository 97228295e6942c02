#include "app/ShellDialogs.h"

#include "app/CMarlockFileSettingDlg.h"
#include "app/CMarlockSaveDBFDataDlg.h"

namespace {

bool ShowFileSettingDialog(QWidget* parent)
{
    CMarlockFileSettingDlg dialog(parent);
    return dialog.DoModal() == ShellDialog::IDOK;
}

std::optional<SaveFormat> ShowSaveDialog(QWidget* parent)
{
    CMarlockSaveDBFDataDlg dialog(parent);
    if (dialog.DoModal() != ShellDialog::IDOK)
        return std::nullopt;
    return dialog.SelectedFormat() == CMarlockSaveDBFDataDlg::SaveFormat::Mdb ? SaveFormat::Mdb : SaveFormat::Dbf;
}

}  // namespace

ShellDialogs& Dialogs()
{
    static ShellDialogs dialogs {&ShowFileSettingDialog, &ShowSaveDialog, {}};
    return dialogs;
}
