#pragma once
#include <QString>
#include <QStringList>

class CMarlockSearchFileDlg;

// Types folder into the search dialog's folder edit (replacing its text), presses the
// search button and waits until the walk has ended; false when it did not end in time.
bool SearchIn(CMarlockSearchFileDlg* dialog, const QString& folder);

// The result list's rows, top to bottom.
QStringList ResultRows(CMarlockSearchFileDlg* dialog);

// A click on a row of the result list.
void ClickRow(CMarlockSearchFileDlg* dialog, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
