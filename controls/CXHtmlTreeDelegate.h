#pragma once
#include <QAbstractItemDelegate>

class CXHtmlTreeBase;

// Draws one item of the tree-view control the way the tree view itself does: its state
// image, its image and its label in the colours of the current custom-draw record
// (which the control may have changed at the item's pre-paint stage).
class CXHtmlTreeDelegate : public QAbstractItemDelegate {
    Q_OBJECT
public:
    explicit CXHtmlTreeDelegate(CXHtmlTreeBase* tree);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CXHtmlTreeBase* tree_;
};
