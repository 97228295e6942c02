#include "app/FileChoosers.h"

#include <QFileDialog>

namespace filechoosers {

std::unique_ptr<QFileDialog> MakeDbfFileDialog(QWidget* owner)
{
    auto chooser = std::make_unique<QFileDialog>(owner, QStringLiteral("Open"));
    chooser->setAcceptMode(QFileDialog::AcceptOpen);
    chooser->setFileMode(QFileDialog::ExistingFile);
    chooser->setDefaultSuffix(QStringLiteral("dbf"));
    // The shown name keeps "(*.dbf)"; the pattern in the last brackets is "*dbf".
    chooser->setOption(QFileDialog::HideNameFilterDetails);
    chooser->setNameFilter(QStringLiteral(".dbf Files (*.dbf) (*dbf)"));
    return chooser;
}

QString RunChooser(QFileDialog& chooser)
{
    if (chooser.exec() != QDialog::Accepted)
        return {};
    return chooser.selectedFiles().value(0);
}

QString ChooseFolder(QWidget* owner, const QString& title)
{
    QFileDialog chooser(owner, title);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    return RunChooser(chooser);
}

}  // namespace filechoosers
