// Keyboard, mouse, timers and label editing of the tree-view control. Qt's events are
// turned into the control's message handlers; the handlers' base versions are the tree
// view's own processing.
#include "controls/CXHtmlTreeBase.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimerEvent>

using namespace treeview;

CXHtmlTreeBase::UINT CXHtmlTreeBase::MouseFlags(const QMouseEvent* event)
{
    UINT flags = 0;
    if (event->buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (event->buttons() & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

bool CXHtmlTreeBase::ToMessage(const QKeyEvent* event, MSG* msg)
{
    const bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;
    WPARAM key = 0;
    switch (event->key()) {
    case Qt::Key_Up: key = VK_UP; break;
    case Qt::Key_Down: key = VK_DOWN; break;
    case Qt::Key_Left: key = VK_LEFT; break;
    case Qt::Key_Right: key = VK_RIGHT; break;
    case Qt::Key_Home: key = VK_HOME; break;
    case Qt::Key_End: key = VK_END; break;
    case Qt::Key_PageUp: key = VK_PRIOR; break;
    case Qt::Key_PageDown: key = VK_NEXT; break;
    case Qt::Key_Backspace: key = VK_BACK; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: key = VK_RETURN; break;
    case Qt::Key_Escape: key = VK_ESCAPE; break;
    case Qt::Key_Plus: key = keypad ? VK_ADD : 0; break;
    case Qt::Key_Minus: key = keypad ? VK_SUBTRACT : 0; break;
    case Qt::Key_Asterisk: key = keypad ? VK_MULTIPLY : 0; break;
    default: break;
    }
    if (key != 0) {
        *msg = {WM_KEYDOWN, key, nullptr};
        return true;
    }
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    *msg = {WM_CHAR, text.at(0).unicode(), nullptr};
    return true;
}

BOOL CXHtmlTreeBase::PreTranslateMessage(const MSG&)
{
    return FALSE;
}

BOOL CXHtmlTreeBase::OnCommand(WPARAM, LPARAM)
{
    return FALSE;
}

void CXHtmlTreeBase::keyPressEvent(QKeyEvent* event)
{
    MSG msg;
    if (!ToMessage(event, &msg)) {
        event->ignore();
        return;
    }
    msg.target = this;
    if (PreTranslateMessage(msg) || msg.message != WM_KEYDOWN) {
        event->accept();
        return;
    }
    ProcessKeyDown(msg.wParam);
    event->accept();
}

void CXHtmlTreeBase::ProcessKeyDown(WPARAM key)
{
    TreeNode* caret = model_->Resolve(caret_);
    auto select = [this](HTREEITEM target) {
        if (target != nullptr)
            SelectCaret(target, TVC_BYKEYBOARD);
    };
    auto step = [this, caret](UINT code, int count) {
        HTREEITEM at = caret;
        for (int i = 0; i < count; ++i) {
            HTREEITEM next = GetNextItem(at, code);
            if (next == nullptr)
                break;
            at = next;
        }
        return at;
    };
    const int page = std::max(1, static_cast<int>(GetVisibleCount()) - 1);
    if (caret == nullptr) {
        if (key == VK_UP || key == VK_DOWN || key == VK_HOME || key == VK_PRIOR || key == VK_NEXT)
            select(GetRootItem());
        else if (key == VK_END)
            select(GetNextItem(nullptr, TVGN_LASTVISIBLE));
        return;
    }
    const bool expanded = (caret->state & TVIS_EXPANDED) != 0;
    switch (key) {
    case VK_UP: select(GetPrevVisibleItem(caret)); break;
    case VK_DOWN: select(GetNextVisibleItem(caret)); break;
    case VK_HOME: select(GetRootItem()); break;
    case VK_END: select(GetNextItem(nullptr, TVGN_LASTVISIBLE)); break;
    case VK_PRIOR: select(step(TVGN_PREVIOUSVISIBLE, page)); break;
    case VK_NEXT: select(step(TVGN_NEXTVISIBLE, page)); break;
    case VK_BACK: select(GetParentItem(caret)); break;
    case VK_LEFT:
        if (expanded && !caret->children.empty())
            ExpandNode(caret, TVE_COLLAPSE);
        else
            select(GetParentItem(caret));
        break;
    case VK_RIGHT:
        if (!caret->children.empty()) {
            if (!expanded)
                ExpandNode(caret, TVE_EXPAND);
            else
                select(GetChildItem(caret));
        }
        break;
    case VK_ADD: ExpandNode(caret, TVE_EXPAND); break;
    case VK_SUBTRACT: ExpandNode(caret, TVE_COLLAPSE); break;
    case VK_MULTIPLY: {
        std::vector<TreeNode*> pending {caret};
        while (!pending.empty()) {
            TreeNode* node = pending.back();
            pending.pop_back();
            ExpandNode(node, TVE_EXPAND);
            for (auto& child : node->children)
                pending.push_back(child.get());
        }
        break;
    }
    case VK_RETURN: {
        NMHDR header;
        FillHeader(&header, NM_RETURN);
        SendNotify(&header);
        break;
    }
    default: break;
    }
}

void CXHtmlTreeBase::mousePressEvent(QMouseEvent* event)
{
    RememberCursor(event->globalPosition().toPoint());
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        leftDown_ = true;
        OnLButtonDown(MouseFlags(event), point);
    } else if (event->button() == Qt::RightButton) {
        OnRButtonDown(MouseFlags(event), point);
    }
    event->accept();
}

void CXHtmlTreeBase::mouseReleaseEvent(QMouseEvent* event)
{
    RememberCursor(event->globalPosition().toPoint());
    if (event->button() == Qt::LeftButton)
        leftDown_ = false;
    int code = 0;
    if (event->button() == Qt::LeftButton && leftPressed_) {
        leftPressed_ = false;
        code = NM_CLICK;
    } else if (event->button() == Qt::RightButton && rightPressed_) {
        rightPressed_ = false;
        code = NM_RCLICK;
    }
    if (code != 0) {
        NMHDR header;
        FillHeader(&header, code);
        SendNotify(&header);
    }
    event->accept();
}

void CXHtmlTreeBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    RememberCursor(event->globalPosition().toPoint());
    leftDown_ = true;
    leftPressed_ = false;
    NMHDR header;
    FillHeader(&header, NM_DBLCLK);
    if (SendNotify(&header) == 0) {
        UINT hit = 0;
        HTREEITEM item = HitTest(event->position().toPoint(), &hit);
        if (item != nullptr && (hit & (TVHT_ONITEM | TVHT_ONITEMBUTTON)) != 0)
            ExpandNode(item, TVE_TOGGLE);
    }
    event->accept();
}

void CXHtmlTreeBase::mouseMoveEvent(QMouseEvent* event)
{
    RememberCursor(event->globalPosition().toPoint());
    OnMouseMove(MouseFlags(event), event->position().toPoint());
    event->accept();
}

void CXHtmlTreeBase::OnLButtonDown(UINT, QPoint point)
{
    leftPressed_ = true;  // the release sends NM_CLICK
    UINT hit = 0;
    TreeNode* node = HitTest(point, &hit);
    if (node == nullptr)
        return;
    if (hit & TVHT_ONITEMBUTTON) {
        ExpandNode(node, TVE_TOGGLE);
        return;
    }
    const bool fullRow = (style_ & TVS_FULLROWSELECT) != 0 && (style_ & TVS_HASLINES) == 0;
    if ((hit & TVHT_ONITEM) != 0 || (fullRow && (hit & (TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT)) != 0))
        SelectCaret(node, TVC_BYMOUSE);
}

void CXHtmlTreeBase::OnRButtonDown(UINT, QPoint)
{
    rightPressed_ = true;  // the release sends NM_RCLICK
}

void CXHtmlTreeBase::OnMouseMove(UINT, QPoint) {}

void CXHtmlTreeBase::OnTimer(UINT) {}

void CXHtmlTreeBase::OnSize() {}

void CXHtmlTreeBase::OnSysColorChange()
{
    viewport()->update();
}

void CXHtmlTreeBase::timerEvent(QTimerEvent* event)
{
    for (const auto& [id, qtId] : timers_) {
        if (qtId == event->timerId()) {
            OnTimer(id);
            return;
        }
    }
    QTreeView::timerEvent(event);
}

void CXHtmlTreeBase::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    OnSize();
}

void CXHtmlTreeBase::changeEvent(QEvent* event)
{
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        OnSysColorChange();
    else if (event->type() == QEvent::FontChange)
        UpdateItemHeight();
}

bool CXHtmlTreeBase::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        RememberCursor(QCursor::pos());
    return QTreeView::viewportEvent(event);
}

QLineEdit* CXHtmlTreeBase::GetEditControl() const
{
    return edit_.data();
}

QLineEdit* CXHtmlTreeBase::EditLabel(HTREEITEM item)
{
    TreeNode* node = model_->Resolve(item);
    if (node == nullptr)
        return nullptr;
    if (edit_ != nullptr)
        EndLabelEdit(true);
    EnsureVisible(node);
    NMTVDISPINFOW info;
    FillHeader(&info.hdr, TVN_BEGINLABELEDITW);
    info.item = DescribeItem(node);
    info.item.mask |= TVIF_TEXT;
    info.item.pszText = node->text;
    if (SendNotify(&info.hdr) != 0)
        return nullptr;
    ItemLayout layout;
    LayoutOf(node, &layout);
    auto* edit = new QLineEdit(viewport());
    edit_ = edit;
    editItem_ = node;
    edit->setFrame(false);
    edit->setText(node->text);
    edit->selectAll();
    edit->setGeometry(layout.label.ToQRect());
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this, edit] {
        OnCommand(static_cast<WPARAM>(EN_CHANGE) << 16, reinterpret_cast<LPARAM>(edit));
    });
    edit->show();
    edit->setFocus(Qt::OtherFocusReason);
    return edit;
}

bool CXHtmlTreeBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_.data() || edit_ == nullptr)
        return QTreeView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        OnCommand(static_cast<WPARAM>(EN_SETFOCUS) << 16, reinterpret_cast<LPARAM>(edit_.data()));
        break;
    case QEvent::FocusOut:
        EndLabelEdit(true);
        break;
    case QEvent::Close:
        EndLabelEdit(false);
        return true;
    case QEvent::ShortcutOverride: {
        // Keys meant for the edit box reach it before any shortcut of the window.
        MSG msg;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!ToMessage(key, &msg))
            msg = {WM_KEYDOWN, static_cast<WPARAM>(key->key()), nullptr};
        msg.target = edit_.data();
        if (PreTranslateMessage(msg))
            event->accept();
        break;
    }
    case QEvent::KeyPress:
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Escape:
            EndLabelEdit(false);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EndLabelEdit(true);
            return true;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return false;
}

void CXHtmlTreeBase::EndLabelEdit(bool accept)
{
    if (edit_ == nullptr || ending_)
        return;
    ending_ = true;
    QLineEdit* edit = edit_.data();
    HTREEITEM item = editItem_;
    NMTVDISPINFOW info;
    FillHeader(&info.hdr, TVN_ENDLABELEDITW);
    info.item = DescribeItem(item);
    info.item.mask |= TVIF_TEXT;
    info.item.pszText = accept ? edit->text() : QString();
    const bool hadFocus = edit->hasFocus();
    edit->removeEventFilter(this);
    const LRESULT result = SendNotify(&info.hdr);
    if (accept && result != 0 && !info.item.pszText.isNull())
        SetItemText(item, info.item.pszText);
    edit_ = nullptr;
    editItem_ = nullptr;
    edit->hide();
    edit->deleteLater();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    ending_ = false;
}
