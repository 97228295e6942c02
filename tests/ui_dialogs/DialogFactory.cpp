/*
 * Test dialogs are made by short name, each one new and owned by the caller. The About dialog is
 * given a link opener that only reports success.
 */
#include "DialogFactory.h"

#include "app/CMarlockAboutDlg.h"
#include "app/CMarlockFileSettingDlg.h"
#include "app/CMarlockSaveDBFDataDlg.h"
#include "app/CMarlockSearchFileDlg.h"

#include <QUrl>

std::unique_ptr<ShellDialog> MakeDialog(const QString& kind)
{
    if (kind == QLatin1String("filesetting"))
        return std::make_unique<CMarlockFileSettingDlg>();
    if (kind == QLatin1String("search"))
        return std::make_unique<CMarlockSearchFileDlg>();
    if (kind == QLatin1String("about")) {
        auto about = std::make_unique<CMarlockAboutDlg>();
        // Tests never open a link for real.
        about->SetLinkOpener([](const QUrl&) { return true; });
        return about;
    }
    if (kind == QLatin1String("save"))
        return std::make_unique<CMarlockSaveDBFDataDlg>();
    // An unknown name yields nullptr, which the caller has to check.
    return nullptr;
}
