#pragma once
#include "controls/CXHtmlTreeTypes.h"

#include <QAbstractItemModel>

#include <deque>
#include <memory>
#include <unordered_set>

namespace treeview {

// One item of the tree-view control. Its address is its handle.
struct TreeNode {
    TreeNode* parent = nullptr;
    std::deque<std::unique_ptr<TreeNode>> children;
    // Row key: the row of a child is its key minus the parent's firstKey while the keys
    // of the parent's children are consecutive. Inserting first or last keeps them so
    // in constant time; any other insertion renumbers the children.
    long long key = 0;
    long long firstKey = 0;

    QString text;
    int image = 0;
    int selectedImage = 0;
    UINT state = 0;
    LPARAM lParam = 0;

    int Level() const;  // 0 for the top level
};

// The items of one tree-view control, seen by Qt's view as a one-column model. Only the
// control changes it: items are added one at a time and removed all at once.
class CXHtmlTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit CXHtmlTreeModel(QObject* parent = nullptr);
    ~CXHtmlTreeModel() override;

    TreeNode* Root() { return &root_; }
    // The node of a handle, or null for null, special and unknown (stale) handles.
    TreeNode* Resolve(HTREEITEM item) const;
    size_t Count() const { return live_.size(); }

    // Adds a node under parent (the root for none) at the place that insertAfter names
    // (TVI_FIRST, TVI_LAST, TVI_SORT or a child of parent; anything else means last).
    TreeNode* Insert(TreeNode* parent, HTREEITEM insertAfter, std::unique_ptr<TreeNode> node);
    void RemoveAll();

    int RowOf(const TreeNode* node) const;
    QModelIndex IndexOf(const TreeNode* node) const;
    static TreeNode* NodeOf(const QModelIndex& index);
    void NotifyChanged(const TreeNode* node);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    size_t InsertPosition(TreeNode* parent, HTREEITEM insertAfter, const QString& text) const;
    const TreeNode* NodeFor(const QModelIndex& index) const;

    TreeNode root_;
    std::unordered_set<const TreeNode*> live_;
};

}  // namespace treeview
