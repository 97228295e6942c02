#pragma once
#include <QString>
#include <QTreeWidget>

#include <cstdint>

// The log list: a report-view list whose rows are log lines. Right-clicking it shows no
// menu.
class CMarlockListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr uint32_t LVS_NOCOLUMNHEADER = 0x4000;

    explicit CMarlockListCtrl(QWidget* parent = nullptr);

    bool Create(uint32_t style, const QRect& rect, QWidget* parent, int id);
    int GetDlgCtrlID() const { return id_; }
    int InsertColumn(int index, const QString& heading, int width);
    // Inserts a row before index (after the last row when index is the row count);
    // returns its index, -1 when index is outside 0 .. row count.
    int InsertItem(int index, const QString& text);
    int GetItemCount() const { return topLevelItemCount(); }
    QString GetItemText(int row, int column) const;

private:
    int id_ = 0;
};
