#include "app/CMarlockListCtrl.h"

#include <QHeaderView>

CMarlockListCtrl::CMarlockListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setContextMenuPolicy(Qt::PreventContextMenu);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColumnCount(0);
    header()->setStretchLastSection(false);
}

bool CMarlockListCtrl::Create(uint32_t style, const QRect& rect, QWidget* parent, int id)
{
    setParent(parent);
    setGeometry(rect);
    id_ = id;
    setHeaderHidden((style & LVS_NOCOLUMNHEADER) != 0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    show();
    return true;
}

int CMarlockListCtrl::InsertColumn(int index, const QString& heading, int width)
{
    const int position = std::clamp(index, 0, columnCount());
    setColumnCount(columnCount() + 1);
    QStringList headings;
    for (int i = 0; i < columnCount(); ++i)
        headings << (i == position ? heading : headerItem()->text(i < position ? i : i - 1));
    setHeaderLabels(headings);
    header()->resizeSection(position, width);
    return position;
}

int CMarlockListCtrl::InsertItem(int index, const QString& text)
{
    if (index < 0 || index > topLevelItemCount())
        return -1;
    auto* item = new QTreeWidgetItem(QStringList {text});
    insertTopLevelItem(index, item);
    return index;
}

QString CMarlockListCtrl::GetItemText(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item != nullptr ? item->text(column) : QString();
}
