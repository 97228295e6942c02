// Text search over all items in depth-first order, forwards or backwards, with case and
// whole-word options and wrap-around.
#include "controls/CXHtmlTree.h"

#include <cwctype>

using namespace treeview;

namespace {

// Lower case as the C library maps it for the current locale.
QString LowerCased(const QString& text)
{
    QString lowered = text;
    for (QChar& c : lowered)
        if (!c.isSurrogate())
            c = QChar(static_cast<char16_t>(std::towlower(static_cast<wint_t>(c.unicode()))));
    return lowered;
}

// Letters of the single-byte range as the C library classifies them for the current
// locale; beyond it, as Unicode does.
bool IsWordCharacter(QChar c)
{
    if (c == u'_')
        return true;
    if (c.unicode() <= 0xFF)
        return std::iswalpha(static_cast<wint_t>(c.unicode())) != 0;
    return c.isLetter();
}

// Whether the text holds the search text, as a word of its own when asked.
bool Matches(const QString& text, const QString& search, bool wholeWord)
{
    for (qsizetype at = text.indexOf(search); at >= 0; at = text.indexOf(search, at + 1)) {
        if (!wholeWord)
            return true;
        const qsizetype end = at + search.size();
        const bool joinedBefore = at > 0 && IsWordCharacter(text.at(at - 1));
        const bool joinedAfter = end < text.size() && IsWordCharacter(text.at(end));
        if (!joinedBefore && !joinedAfter)
            return true;
    }
    return false;
}

}  // namespace

CXHtmlTree::HTREEITEM CXHtmlTree::GetNextItemInOrder(HTREEITEM item) const
{
    if (item == nullptr)
        return nullptr;
    if (HTREEITEM child = GetChildItem(item))
        return child;
    for (HTREEITEM at = item; at != nullptr; at = GetParentItem(at))
        if (HTREEITEM next = GetNextSiblingItem(at))
            return next;
    return nullptr;
}

CXHtmlTree::HTREEITEM CXHtmlTree::GetLastItemInOrder(HTREEITEM item) const
{
    HTREEITEM at = item;
    if (at == nullptr) {
        for (HTREEITEM top = GetRootItem(); top != nullptr; top = GetNextSiblingItem(top))
            at = top;
    }
    while (at != nullptr && ItemHasChildren(at)) {
        HTREEITEM last = GetChildItem(at);
        for (HTREEITEM next = last; next != nullptr; next = GetNextSiblingItem(next))
            last = next;
        at = last;
    }
    return at;
}

CXHtmlTree::HTREEITEM CXHtmlTree::GetPrevItemInOrder(HTREEITEM item) const
{
    if (item == nullptr)
        return nullptr;
    if (HTREEITEM previous = GetPrevSiblingItem(item))
        return GetLastItemInOrder(previous);
    return GetParentItem(item);
}

CXHtmlTree::BOOL CXHtmlTree::AcceptFoundItem(HTREEITEM)
{
    return TRUE;
}

CXHtmlTree::HTREEITEM CXHtmlTree::FindItemByText(const QString& text, BOOL matchCase, BOOL forward, BOOL wholeWord,
                                                 BOOL wrap, HTREEITEM start)
{
    if (text.isEmpty())
        return nullptr;
    if (start == nullptr)
        start = GetSelectedItem();
    if (NodeOf(start) == nullptr)
        start = nullptr;  // a handle that names no item starts from the ends of the tree
    auto step = [this, forward](HTREEITEM item) {
        return forward ? GetNextItemInOrder(item) : GetPrevItemInOrder(item);
    };
    auto otherEnd = [this, forward]() { return forward ? GetRootItem() : GetLastItemInOrder(); };

    HTREEITEM current = step(start);
    if (current == nullptr)
        current = otherEnd();
    const QString search = matchCase ? text : LowerCased(text);
    while (current != nullptr && current != start) {
        const QString itemText = matchCase ? GetItemText(current) : LowerCased(GetItemText(current));
        if (Matches(itemText, search, wholeWord) && AcceptFoundItem(current))
            return current;
        current = step(current);
        if (current == nullptr) {
            if (!wrap || start == nullptr)
                return nullptr;
            current = otherEnd();
        }
    }
    return nullptr;
}
