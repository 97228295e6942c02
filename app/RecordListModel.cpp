#include "app/RecordListModel.h"

#include "app/SystemMemory.h"

#include <algorithm>

RecordListModel::RecordListModel(QObject* parent) : QAbstractTableModel(parent) {}

int RecordListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : store_.RowCount();
}

int RecordListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const std::string_view text = store_.Cell(index.row(), index.column());
    // A UTF-8 character takes at most 4 bytes: cut the bytes first, then the characters.
    const size_t take = std::min(text.size(), static_cast<size_t>(kMaxDisplayChars) * 4);
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(take));
    if (shown.size() > kMaxDisplayChars)
        shown.truncate(kMaxDisplayChars);
    return shown;
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < static_cast<int>(columns_.size()))
        return columns_[static_cast<size_t>(section)].Heading;
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

int RecordListModel::InsertColumn(int index, const QString& heading, int width)
{
    const int position = std::clamp(index, 0, static_cast<int>(columns_.size()));
    beginInsertColumns({}, position, position);
    columns_.insert(columns_.begin() + position, Column {heading, width});
    endInsertColumns();
    emit ColumnWidthAssigned(position, width);
    return position;
}

bool RecordListModel::DeleteColumn(int index)
{
    if (index < 0 || index >= static_cast<int>(columns_.size()))
        return false;
    beginRemoveColumns({}, index, index);
    columns_.erase(columns_.begin() + index);
    endRemoveColumns();
    return true;
}

int RecordListModel::ColumnWidth(int index) const
{
    return index >= 0 && index < static_cast<int>(columns_.size()) ? columns_[static_cast<size_t>(index)].Width : 0;
}

QString RecordListModel::ColumnHeading(int index) const
{
    return index >= 0 && index < static_cast<int>(columns_.size()) ? columns_[static_cast<size_t>(index)].Heading
                                                                    : QString();
}

bool RecordListModel::DeleteAllItems()
{
    const bool held = store_.RowCount() > 0;
    beginResetModel();
    store_.Clear();
    endResetModel();
    // The texts of a large list take hundreds of megabytes: they go back to the system
    // rather than staying with the process until the next table fills them again.
    if (held)
        ReturnFreeMemoryToSystem();
    return true;
}

template <typename Take>
void RecordListModel::ForEachRow(const RecordRowBatch& rows, size_t count, Take take) const
{
    std::vector<std::string_view> cells;
    for (size_t r = 0; r < count; ++r) {
        rows.RowCells(r, cells);
        if (cells.size() > columns_.size())
            cells.resize(columns_.size());
        take(r, cells);
    }
}

void RecordListModel::AppendRows(const std::vector<Row>& rows)
{
    RecordRowBatch batch;
    for (const Row& row : rows) {
        batch.StartRow();
        for (const std::string& text : row)
            batch.AddCell(text);
    }
    AppendRows(batch);
}

void RecordListModel::AppendRows(const RecordRowBatch& rows)
{
    if (rows.Empty())
        return;
    const int first = store_.RowCount();
    beginInsertRows({}, first, first + static_cast<int>(rows.RowCount()) - 1);
    ForEachRow(rows, rows.RowCount(),
               [this](size_t, const std::vector<std::string_view>& cells) { store_.Append(cells); });
    endInsertRows();
}

void RecordListModel::ReplaceRows(int first, const RecordRowBatch& rows)
{
    if (first < 0 || first >= store_.RowCount() || rows.Empty() || columns_.empty())
        return;
    const size_t count = std::min(rows.RowCount(), static_cast<size_t>(store_.RowCount() - first));
    ForEachRow(rows, count, [this, first](size_t r, const std::vector<std::string_view>& cells) {
        store_.ReplaceRow(first + static_cast<int>(r), cells);
    });
    emit dataChanged(index(first, 0), index(first + static_cast<int>(count) - 1, static_cast<int>(columns_.size()) - 1),
                     {Qt::DisplayRole});
}

std::string RecordListModel::GetItemText(int row, int column) const
{
    return std::string(store_.Cell(row, column));
}
