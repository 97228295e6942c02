#include "SearchDriver.h"

#include "DialogDriver.h"

#include "app/CMarlockSearchFileDlg.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

bool SearchIn(CMarlockSearchFileDlg* dialog, const QString& folder)
{
    auto* edit = Find<QLineEdit>(dialog, "IDC_SEARCH_FOLDER");
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, folder);
    Click(Find<QWidget>(dialog, "IDC_START_SEARCH"));
    return QTest::qWaitFor([&] { return !dialog->IsSearchRunning(); }, 10000);
}

QStringList ResultRows(CMarlockSearchFileDlg* dialog)
{
    auto* list = Find<QTableWidget>(dialog, "IDC_FOUND_FILES");
    QStringList rows;
    for (int row = 0; row < list->rowCount(); ++row)
        rows << list->item(row, 0)->text();
    return rows;
}

void ClickRow(CMarlockSearchFileDlg* dialog, int row, Qt::KeyboardModifiers modifiers)
{
    auto* list = Find<QTableWidget>(dialog, "IDC_FOUND_FILES");
    list->scrollToItem(list->item(row, 0));
    const QRect cell = list->visualItemRect(list->item(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, cell.center());
}
