#pragma once
#include <QString>

class QWidget;

// The application's message boxes: owned by the window that shows them, with the
// application title as caption.
namespace appmessages {

QString ApplicationTitle();

// The information icon and an OK button.
void ShowInformation(QWidget* owner, const QString& text);

// The information icon with Yes and No; true for Yes.
bool AskYesNo(QWidget* owner, const QString& text);

}  // namespace appmessages
