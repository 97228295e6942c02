#include "app/AppMessageBox.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace appmessages {

namespace {

int Show(QWidget* owner, const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::Information, ApplicationTitle(), text, buttons, owner);
    return box.exec();
}

}  // namespace

QString ApplicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}

void ShowInformation(QWidget* owner, const QString& text)
{
    Show(owner, text, QMessageBox::Ok);
}

bool AskYesNo(QWidget* owner, const QString& text)
{
    return Show(owner, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace appmessages
