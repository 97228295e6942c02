#pragma once
#include "app/RecordRowBatch.h"
#include "app/RecordTextStore.h"

#include <QAbstractTableModel>
#include <QString>

#include <string>
#include <vector>

// The record list's contents as a report-view list control keeps them: columns with a
// heading and a width, rows of cell texts (cell k shows in column k). Rows arrive in
// batches from the preview and are rewritten in batches after a shift.
class RecordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Row = RecordTextStore::Row;

    explicit RecordListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Inserts a column before index (at the end when index is past it); returns its index.
    int InsertColumn(int index, const QString& heading, int width);
    bool DeleteColumn(int index);
    int ColumnWidth(int index) const;
    QString ColumnHeading(int index) const;

    int GetItemCount() const { return store_.RowCount(); }
    bool DeleteAllItems();
    // Appends rows; each keeps at most one cell per column.
    void AppendRows(const std::vector<Row>& rows);
    void AppendRows(const RecordRowBatch& rows);
    // Rewrites the rows from first on with the batch's rows, each cut to one cell per
    // column, in one change; rows past the end of the list are left out.
    void ReplaceRows(int first, const RecordRowBatch& rows);
    // The whole text of a cell (the display may show less of a very long one).
    std::string GetItemText(int row, int column) const;

    // The display shows at most this many characters of a cell.
    static constexpr int kMaxDisplayChars = 1024;

signals:
    void ColumnWidthAssigned(int column, int width);

private:
    // Calls take(r, cells) for the first count rows of the batch, each cut to one cell per column.
    template <typename Take>
    void ForEachRow(const RecordRowBatch& rows, size_t count, Take take) const;

    struct Column {
        QString Heading;
        int Width;
    };
    std::vector<Column> columns_;
    RecordTextStore store_;
};
