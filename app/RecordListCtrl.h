#pragma once
#include "app/RecordListModel.h"

#include <QPersistentModelIndex>
#include <QTableView>
#include <QTimer>

#include <cstdint>

// The record list: a report-view list with grid lines and full-row selection that
// selects the row the mouse rests on (track-select). Its rows and columns live in a
// RecordListModel, so it stays quick with millions of rows.
class RecordListCtrl : public QTableView {
    Q_OBJECT
public:
    static constexpr uint32_t LVS_EX_GRIDLINES = 0x1;
    static constexpr uint32_t LVS_EX_TRACKSELECT = 0x8;
    static constexpr uint32_t LVS_EX_FULLROWSELECT = 0x20;
    // How long the mouse must rest on a row before track-select selects it.
    static constexpr int kHoverTimeMs = 400;

    explicit RecordListCtrl(QWidget* parent = nullptr);

    bool Create(const QRect& rect, QWidget* parent, int id);
    int GetDlgCtrlID() const { return id_; }
    uint32_t GetExtendedStyle() const { return extendedStyle_; }
    void SetExtendedStyle(uint32_t style);

    RecordListModel& Model() { return model_; }
    const RecordListModel& Model() const { return model_; }
    int InsertColumn(int index, const QString& heading, int width) { return model_.InsertColumn(index, heading, width); }
    bool DeleteColumn(int index) { return model_.DeleteColumn(index); }
    int GetColumnCount() const { return model_.columnCount(); }
    int GetItemCount() const { return model_.GetItemCount(); }
    bool DeleteAllItems();
    std::string GetItemText(int row, int column) const { return model_.GetItemText(row, column); }

    // The row last selected; -1 when none has been since the rows were last cleared.
    int GetSelectionMark() const { return selectionMark_; }
    void SetHeaderFont(const QFont& font);

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void OnCurrentChanged(const QModelIndex& current);
    void OnEntered(const QModelIndex& index);
    void OnHoverTime();

    RecordListModel model_;
    int id_ = 0;
    uint32_t extendedStyle_ = 0;
    int selectionMark_ = -1;
    QPersistentModelIndex hovered_;
    QTimer hoverTimer_;
};
