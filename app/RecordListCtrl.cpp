#include "app/RecordListCtrl.h"

#include <QEvent>
#include <QHeaderView>

RecordListCtrl::RecordListCtrl(QWidget* parent) : QTableView(parent)
{
    setModel(&model_);
    setObjectName(QStringLiteral("RecordList"));
    setContextMenuPolicy(Qt::PreventContextMenu);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(false);
    setShowGrid(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(&model_, &RecordListModel::ColumnWidthAssigned, this,
            [this](int column, int width) { horizontalHeader()->resizeSection(column, width); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnCurrentChanged(current); });
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] { selectionMark_ = -1; });
    connect(this, &QAbstractItemView::entered, this, &RecordListCtrl::OnEntered);
    hoverTimer_.setSingleShot(true);
    hoverTimer_.setInterval(kHoverTimeMs);
    connect(&hoverTimer_, &QTimer::timeout, this, &RecordListCtrl::OnHoverTime);
}

bool RecordListCtrl::Create(const QRect& rect, QWidget* parent, int id)
{
    setParent(parent);
    setGeometry(rect);
    id_ = id;
    show();
    return true;
}

void RecordListCtrl::SetExtendedStyle(uint32_t style)
{
    extendedStyle_ = style;
    setShowGrid((style & LVS_EX_GRIDLINES) != 0);
    setSelectionBehavior((style & LVS_EX_FULLROWSELECT) != 0 ? QAbstractItemView::SelectRows
                                                              : QAbstractItemView::SelectItems);
    setMouseTracking((style & LVS_EX_TRACKSELECT) != 0);
    viewport()->setMouseTracking((style & LVS_EX_TRACKSELECT) != 0);
}

bool RecordListCtrl::DeleteAllItems()
{
    hoverTimer_.stop();
    return model_.DeleteAllItems();
}

void RecordListCtrl::SetHeaderFont(const QFont& font)
{
    horizontalHeader()->setFont(font);
    horizontalHeader()->update();
}

bool RecordListCtrl::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave) {
        hoverTimer_.stop();
        hovered_ = QPersistentModelIndex();
    }
    return QTableView::viewportEvent(event);
}

void RecordListCtrl::OnCurrentChanged(const QModelIndex& current)
{
    if (current.isValid())
        selectionMark_ = current.row();
}

void RecordListCtrl::OnEntered(const QModelIndex& index)
{
    if ((extendedStyle_ & LVS_EX_TRACKSELECT) == 0)
        return;
    hovered_ = index;
    hoverTimer_.start();
}

void RecordListCtrl::OnHoverTime()
{
    if (!hovered_.isValid())
        return;
    selectionModel()->setCurrentIndex(hovered_, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
