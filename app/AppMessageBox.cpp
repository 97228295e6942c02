#include "app/AppMessageBox.h"

#include "app/ShellMessageBox.h"

#include <QGuiApplication>

namespace appmessages {

QString ApplicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}

void ShowInformation(QWidget* owner, const QString& text)
{
    shell::ShowMessageBox(owner, text, shell::BoxIcon::Information);
}

bool AskYesNo(QWidget* owner, const QString& text)
{
    return shell::ShowMessageBox(owner, text, shell::BoxIcon::Information, shell::BoxButtons::YesNo)
        == shell::BoxAnswer::Yes;
}

}  // namespace appmessages
