#pragma once
#include <QString>
#include <memory>

class QFileDialog;
class QWidget;

// The file and folder choosers of the shell's dialogs.
namespace filechoosers {

// The open-file dialog of the table choice: one filter entry, ".dbf Files (*.dbf)", whose
// pattern "*dbf" lists every file whose name ends in "dbf"; only an existing file can be
// chosen.
std::unique_ptr<QFileDialog> MakeDbfFileDialog(QWidget* owner);

// Runs a chooser modally; the chosen path, or an empty text when it was cancelled.
QString RunChooser(QFileDialog& chooser);

// The folder browser: the chosen folder, or an empty text when none was chosen.
QString ChooseFolder(QWidget* owner, const QString& title);

}  // namespace filechoosers
