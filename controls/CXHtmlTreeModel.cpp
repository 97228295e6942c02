/*
 * Keeps the tree-view items as TreeNodes under a hidden root and shows them to Qt views as a
 * one-column QAbstractItemModel whose index pointer is the node itself. A handle is a node's
 * address. live_ records every inserted node, so Resolve rejects handles that were never inserted
 * or were dropped by RemoveAll. Insert picks the row from insertAfter, wraps the change in
 * beginInsertRows/endInsertRows, and keeps the key scheme that lets RowOf find a row by
 * subtraction.
 */
#include "controls/CXHtmlTreeModel.h"

namespace treeview {

HTREEITEM SpecialHandle(intptr_t value)
{
    // Such handles are not nodes. Resolve returns null for them because they are never in live_.
    return reinterpret_cast<HTREEITEM>(value);
}

int TreeNode::Level() const
{
    // Starts at -1, so a top-level node, whose only ancestor is the hidden root, gets level 0.
    int level = -1;
    for (const TreeNode* p = parent; p != nullptr; p = p->parent)
        ++level;
    return level;
}

CXHtmlTreeModel::CXHtmlTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

CXHtmlTreeModel::~CXHtmlTreeModel() = default;

TreeNode* CXHtmlTreeModel::Resolve(HTREEITEM item) const
{
    if (item == nullptr || !live_.contains(item))
        return nullptr;
    return item;
}

size_t CXHtmlTreeModel::InsertPosition(TreeNode* parent, HTREEITEM insertAfter, const QString& text) const
{
    const size_t count = parent->children.size();
    if (insertAfter == TVI_FIRST)
        return 0;
    if (insertAfter == TVI_SORT) {
        size_t pos = 0;
        // The node goes after every sibling whose text compares less or equal ignoring case, so
        // equal texts keep insertion order. Inserting "b" among "A", "B", "c" gives position 2.
        while (pos < count && parent->children[pos]->text.compare(text, Qt::CaseInsensitive) <= 0)
            ++pos;
        return pos;
    }
    const TreeNode* after = Resolve(insertAfter);
    // A handle that is not a child of this parent, including TVI_LAST, falls through to the end.
    if (after != nullptr && after->parent == parent)
        return static_cast<size_t>(RowOf(after)) + 1;
    return count;
}

TreeNode* CXHtmlTreeModel::Insert(TreeNode* parent, HTREEITEM insertAfter, std::unique_ptr<TreeNode> node)
{
    if (parent == nullptr)
        parent = &root_;
    const size_t count = parent->children.size();
    const size_t pos = InsertPosition(parent, insertAfter, node->text);
    node->parent = parent;
    TreeNode* added = node.get();

    beginInsertRows(IndexOf(parent), static_cast<int>(pos), static_cast<int>(pos));
    // Front insertion lowers firstKey so existing keys stay valid. With firstKey 0 and keys 0 and
    // 1, the new child gets -1 and the rows stay 0 to 2.
    if (pos == 0) {
        node->key = --parent->firstKey;
        parent->children.push_front(std::move(node));
    } else if (pos == count) {
        // With firstKey -1 and 3 children, the new key is 2, which is row 3.
        node->key = parent->firstKey + static_cast<long long>(count);
        parent->children.push_back(std::move(node));
    } else {
        parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(pos), std::move(node));
        // Middle insertion renumbers every sibling, which costs time linear in their count.
        for (size_t i = 0; i < parent->children.size(); ++i)
            parent->children[i]->key = parent->firstKey + static_cast<long long>(i);
    }
    // The parent's deque owns the node. live_ only records its address for Resolve.
    live_.insert(added);
    endInsertRows();
    return added;
}

void CXHtmlTreeModel::RemoveAll()
{
    beginResetModel();
    live_.clear();
    root_.children.clear();
    root_.firstKey = 0;
    endResetModel();
}

int CXHtmlTreeModel::RowOf(const TreeNode* node) const
{
    if (node == nullptr || node->parent == nullptr)
        return -1;
    return static_cast<int>(node->key - node->parent->firstKey);
}

QModelIndex CXHtmlTreeModel::IndexOf(const TreeNode* node) const
{
    if (node == nullptr || node == &root_)
        return {};
    // createIndex stores a non-const pointer, hence the const_cast.
    return createIndex(RowOf(node), 0, const_cast<TreeNode*>(node));
}

TreeNode* CXHtmlTreeModel::NodeOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

const TreeNode* CXHtmlTreeModel::NodeFor(const QModelIndex& index) const
{
    // An invalid index stands for the hidden root here, whereas NodeOf returns null for it.
    return index.isValid() ? static_cast<const TreeNode*>(index.internalPointer()) : &root_;
}

void CXHtmlTreeModel::NotifyChanged(const TreeNode* node)
{
    const QModelIndex index = IndexOf(node);
    if (index.isValid())
        emit dataChanged(index, index);
}

QModelIndex CXHtmlTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const TreeNode* owner = NodeFor(parent);
    if (column != 0 || row < 0 || static_cast<size_t>(row) >= owner->children.size())
        return {};
    return createIndex(row, 0, owner->children[static_cast<size_t>(row)].get());
}

QModelIndex CXHtmlTreeModel::parent(const QModelIndex& child) const
{
    const TreeNode* node = NodeOf(child);
    if (node == nullptr)
        return {};
    // For a top-level node the parent is root_, for which IndexOf returns an invalid index.
    return IndexOf(node->parent);
}

int CXHtmlTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(NodeFor(parent)->children.size());
}

int CXHtmlTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool CXHtmlTreeModel::hasChildren(const QModelIndex& parent) const
{
    return !NodeFor(parent)->children.empty();
}

QVariant CXHtmlTreeModel::data(const QModelIndex& index, int role) const
{
    const TreeNode* node = NodeOf(index);
    if (node == nullptr || role != Qt::DisplayRole)
        return {};
    return node->text;
}

}  // namespace treeview
