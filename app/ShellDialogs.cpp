#include "app/ShellDialogs.h"

#include "app/ApplicationTitle.h"
#include "platform/SharedAppState.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

// Plain stand-ins that keep the commands usable until the application's own file-setting
// dialog, save dialog and About box take their places here.
namespace {

bool ChooseTableStandIn(QWidget* parent)
{
    const QString path = QFileDialog::getOpenFileName(parent, QString::fromUtf8(kApplicationTitle), {},
                                                      QStringLiteral("DBF tables (*.dbf *.DBF);;All files (*)"));
    if (path.isEmpty())
        return false;
    theApp.SourceTablePath = path.toStdString();
    theApp.SchemaTablePath.clear();
    return true;
}

std::optional<SaveFormat> ChooseSaveTargetStandIn(QWidget* parent)
{
    const QString folder = QFileDialog::getExistingDirectory(parent, QStringLiteral("Select location to save repaired file(s)."));
    if (folder.isEmpty())
        return std::nullopt;
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kApplicationTitle), folder, QMessageBox::Cancel, parent);
    QPushButton* mdb = box.addButton(QStringLiteral("Save as MDB"), QMessageBox::AcceptRole);
    QPushButton* dbf = box.addButton(QStringLiteral("Save as DBF"), QMessageBox::AcceptRole);
    box.exec();
    if (box.clickedButton() != mdb && box.clickedButton() != dbf)
        return std::nullopt;
    theApp.OutputFolderPath = folder.toStdString();
    return box.clickedButton() == mdb ? SaveFormat::Mdb : SaveFormat::Dbf;
}

void ShowAboutStandIn(QWidget* parent)
{
    QMessageBox::about(parent, QString::fromUtf8(kApplicationTitle), QString::fromUtf8(kApplicationTitle));
}

}  // namespace

ShellDialogs& Dialogs()
{
    static ShellDialogs dialogs {&ChooseTableStandIn, &ChooseSaveTargetStandIn, &ShowAboutStandIn};
    return dialogs;
}
