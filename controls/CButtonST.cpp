// The image button's state, its events and the operations that set tooltip, background,
// check state, menu and link. The icons are in CButtonSTIcons.cpp, the drawing in
// CButtonSTDrawing.cpp.
#include "controls/CButtonST.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace {
constexpr int kLinkCapacity = 260;  // characters of the link, its terminating zero included
}

// The type is registered on the first call only. The static then returns that same type for every
// CommandEvent, so receivers can compare against it.
QEvent::Type CButtonST::CommandEvent::EventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Sets every default with repaint off.
CButtonST::CButtonST(QWidget* parent) : QAbstractButton(parent)
{
    FreeImages(false);
    SetPressedOffsetStyle(0, false);
    ResetColors(false);
    SetLinkUrl(QString());
    // Mouse tracking makes Qt deliver moves with no button held, which the flat hover highlight
    // relies on.
    setMouseTracking(true);
    // Connected before any owner can connect: the button's own click behaviour runs before
    // the owner hears of the click.
    connect(this, &QAbstractButton::clicked, this, &CButtonST::OnReflectedClick);
}

CButtonST::~CButtonST()
{
    DropBackgroundCache();
    FreeImages(true);
    Cursor.reset();
    Menu.reset();
    ToolTip.Destroy();
}

// Uses only the low 16 bits of style. Bit 0x2 there turns on CheckMode. A default push button is
// recorded as IsDefault, and its type becomes a plain push button. The non-type bits stay in
// ButtonStyle, with BS_OWNERDRAW always added.
void CButtonST::PreSubclassWindow(quint32 style)
{
    const quint32 lowStyle = style & 0xFFFF;
    ButtonType = lowStyle & BS_TYPEMASK;
    if (lowStyle & 0x2)
        CheckMode = true;
    if (ButtonType == BS_DEFPUSHBUTTON) {
        IsDefault = true;
        ButtonType = BS_PUSHBUTTON;
    }
    ButtonStyle = (lowStyle & ~BS_TYPEMASK) | BS_OWNERDRAW;
    update();
}

void CButtonST::Repaint(bool repaint)
{
    if (repaint)
        update();
}

// ---- tooltip ---------------------------------------------------------------------------

void CButtonST::EnsureTooltip()
{
    // Creates the tooltip once; every later call returns here.
    if (ToolTip.HasWindow())
        return;
    ToolTip.Create(this, ToolTipStyle);
    // The tooltip starts inactive until SetTipText activates it.
    ToolTip.Activate(false);
    ToolTip.SetMaxTipWidth(CButtonSTToolTip::MaxTipWidth);
}

void CButtonST::SetTipText(const QString& text, bool activate)
{
    // A null string leaves the tip as it was, while an empty string is set.
    if (text.isNull())
        return;
    EnsureTooltip();
    // The single tool, id 1, is added on the first call; after that only its text is updated.
    if (ToolTip.GetToolCount() == 0)
        ToolTip.AddTool(1, text, rect());
    ToolTip.UpdateTipText(1, text);
    ToolTip.Activate(activate);
}

bool CButtonST::PreTranslateMessage(QEvent* event)
{
    EnsureTooltip();
    // Tooltip events go to ToolTip and are consumed, so event() returns before QAbstractButton
    // handles them.
    if (event->type() == QEvent::ToolTip) {
        ToolTip.RelayEvent(*static_cast<QHelpEvent*>(event));
        return true;
    }
    // A double click already arrives as a second press: two clicks, as it should be.
    return false;
}

// ---- settings ----------------------------------------------------------------------------

void CButtonST::SetTransparent(bool repaint)
{
    Transparent = true;
    // The old background cache is dropped, so the next paint builds a new one.
    DropBackgroundCache();
    Repaint(repaint);
}

void CButtonST::DropBackgroundCache()
{
    BackgroundCache.Dc.reset();
}

int CButtonST::SetPressedOffsetStyle(quint8 style, bool repaint)
{
    // Style 0 moves the pressed content one pixel right and one down, and style 1 moves it two
    // pixels down. Any other value returns the error and leaves the offset and the display
    // unchanged.
    switch (style) {
    case 0:
        PressedOffset = QPoint(1, 1);
        break;
    case 1:
        PressedOffset = QPoint(0, 2);
        break;
    default:
        return BTNST_INVALIDPRESSEDSTYLE;
    }
    Repaint(repaint);
    return BTNST_OK;
}

int CButtonST::ResetColors(bool repaint)
{
    const QPalette& colours = palette();
    // Every state gets the same pair: the active palette's button colour and button text colour.
    for (ColorPair& pair : StateColors)
        pair = ColorPair{colours.color(QPalette::Active, QPalette::Button),
                         colours.color(QPalette::Active, QPalette::ButtonText)};
    Repaint(repaint);
    return BTNST_OK;
}

int CButtonST::SetChecked(bool checked, bool repaint)
{
    // A button not in CheckMode ignores the call, yet it still returns BTNST_OK.
    if (CheckMode) {
        Checked = checked;
        Repaint(repaint);
    }
    return BTNST_OK;
}

int CButtonST::OnSetCheck(int state)
{
    // Indeterminate shows as checked, since the button keeps only two states.
    SetChecked(state == BST_CHECKED || state == BST_INDETERMINATE, true);
    return 0;
}

int CButtonST::SetLinkUrl(const QString& url)
{
    LinkUrl.clear();
    // Keeps at most 259 characters, so the link and its zero fit kLinkCapacity. A null url leaves
    // the link empty, which turns off the link action on click.
    if (!url.isNull())
        LinkUrl = url.left(kLinkCapacity - 1);
    return BTNST_OK;
}

void CButtonST::SetImageMargin(int x, int y, bool repaint)
{
    Assign(ImageMargin, QPoint(x, y), repaint);
}

void CButtonST::SetColor(ColorState state, const QColor& background, const QColor& text, bool repaint)
{
    Assign(StateColors[state], ColorPair{background, text}, repaint);
}

void CButtonST::SetMenu(QMenu* menu, QObject* owner, bool repaint)
{
    // Replaces any menu held before; the owner receives the chosen command later as a
    // CommandEvent.
    Menu.reset(menu);
    MenuOwner = owner;
    Repaint(repaint);
}

void CButtonST::SetBtnCursor(const std::optional<QCursor>& cursor)
{
    // The cursor is shown over the button by Qt itself once it is the widget's cursor.
    Cursor = cursor;
    if (Cursor)
        setCursor(*Cursor);
    else
        unsetCursor();
}

// ---- default push button -----------------------------------------------------------------

quint32 CButtonST::OnSetStyle(quint32 style, bool repaint)
{
    const quint32 type = style & BS_TYPEMASK;
    // Only the two push-button types change IsDefault; any other type leaves it as it was.
    if (type == BS_DEFPUSHBUTTON)
        IsDefault = true;
    else if (type == BS_PUSHBUTTON)
        IsDefault = false;
    ButtonStyle = (style & 0xFFFF & ~BS_TYPEMASK) | BS_OWNERDRAW;
    Repaint(repaint);
    return 0;
}

quint32 CButtonST::OnGetDlgCode() const
{
    return DLGC_BUTTON | (IsDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

// ---- hover, focus, activation ----------------------------------------------------------------

void CButtonST::EndHover()
{
    // Only flat buttons light up on hover, so nothing changes for other buttons.
    if (Flat && MouseOver) {
        MouseOver = false;
        update();
    }
}

void CButtonST::OnMouseMove(Qt::MouseButtons buttons, const QPoint& point)
{
    const QWidget* under = QApplication::widgetAt(mapToGlobal(point));
    // Returns when the button is not flat. It also returns when the left button is held and the
    // pointer is not yet over the button, so a drag coming in from outside does not light it.
    if (((buttons & Qt::LeftButton) && !MouseOver) || !Flat)
        return;
    // Hover also counts with no active window when AlwaysTrack is set.
    const bool active = AlwaysTrack || QApplication::activeWindow() != nullptr;
    // Lights only when the widget under the pointer is this button itself, not a widget on top of
    // it.
    if (under == this && active) {
        if (MouseOver)
            return;
        MouseOver = true;
        update();
        // Qt reports the mouse leaving the button by itself (leaveEvent).
        return;
    }
    EndHover();
}

int CButtonST::OnMouseLeave()
{
    EndHover();
    return 0;
}

void CButtonST::OnKillFocus()
{
    EndHover();
}

void CButtonST::OnActivate(bool inactive)
{
    if (inactive)
        EndHover();
}

void CButtonST::OnCancelMode()
{
    EndHover();
}

void CButtonST::OnEnable(bool enable)
{
    // Only disabling moves the focus on; enabling again changes nothing here.
    if (!enable) {
        MoveFocusToNextTabStop();
        EndHover();
    }
}

void CButtonST::MoveFocusToNextTabStop()
{
    QWidget* dialog = parentWidget();
    if (!dialog)
        return;
    // Walks the focus chain from the next widget around to this one. It takes the first enabled,
    // visible tab stop inside the parent that is not a child of this button.
    for (QWidget* next = nextInFocusChain(); next && next != this; next = next->nextInFocusChain()) {
        const bool tabStop = (next->focusPolicy() & Qt::TabFocus) != 0;
        if (tabStop && next->isEnabled() && next->isVisibleTo(dialog) && dialog->isAncestorOf(next)
            && !isAncestorOf(next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // When no such widget exists, the parent itself takes the focus.
    dialog->setFocus(Qt::OtherFocusReason);
}

void CButtonST::OnSysColorChange()
{
    // A palette change drops the cached background and reloads the colours from the new palette.
    DropBackgroundCache();
    ResetColors(true);
}

// ---- click ---------------------------------------------------------------------------------

void CButtonST::OnReflectedClick()
{
    setFocus(Qt::MouseFocusReason);
    // Only one of the check toggle, the menu and the link runs, in that order of priority.
    if (CheckMode) {
        Checked = !Checked;
        update();
    } else if (Menu) {
        const QRect screenRect(mapToGlobal(QPoint(0, 0)), size());
        MenuShown = true;
        // repaint draws the pressed look at once, before exec blocks in its own event loop.
        repaint();
        QMenu* submenu = nullptr;
        // Only the first action's submenu pops up; a first action without a submenu shows nothing.
        if (!Menu->actions().isEmpty())
            submenu = Menu->actions().first()->menu();
        // The callback receives the submenu before it is shown, so its target can adjust it.
        if (MenuCallback.Target)
            MenuCallback.Target->Send(MenuCallback.Message, reinterpret_cast<uintptr_t>(submenu),
                                      MenuCallback.LParam);
        const QAction* chosen = submenu ? submenu->exec(screenRect.bottomLeft() + QPoint(0, 1)) : nullptr;
        MenuShown = false;
        update();
        // The low 16 bits of the chosen action's data are the command; 0 means nothing was chosen.
        const int command = chosen ? chosen->data().toInt() & 0xFFFF : 0;
        // The command is posted rather than sent, so the owner handles it after this click has
        // returned.
        if (command != 0 && MenuOwner)
            QCoreApplication::postEvent(MenuOwner, new CommandEvent(command));
    } else if (!LinkUrl.isEmpty()) {
        QDesktopServices::openUrl(QUrl::fromUserInput(LinkUrl));
    }
}

// ---- Qt events -------------------------------------------------------------------------------

bool CButtonST::event(QEvent* event)
{
    // PreTranslateMessage runs first, so tooltip events never reach the cases below.
    if (PreTranslateMessage(event))
        return true;
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        OnActivate(true);
        break;
    case QEvent::WindowBlocked:
        OnCancelMode();
        break;
    case QEvent::PaletteChange:
        OnSysColorChange();
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void CButtonST::mouseMoveEvent(QMouseEvent* event)
{
    // The base class handles the move first, then the hover state is updated.
    QAbstractButton::mouseMoveEvent(event);
    OnMouseMove(event->buttons(), event->position().toPoint());
}

void CButtonST::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    OnMouseLeave();
}

void CButtonST::focusOutEvent(QFocusEvent* event)
{
    QAbstractButton::focusOutEvent(event);
    OnKillFocus();
}

void CButtonST::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    // Only a button disabled in its own right hands the focus on, not one whose dialog was
    // disabled as a whole.
    if (event->type() == QEvent::EnabledChange)
        OnEnable(!testAttribute(Qt::WA_ForceDisabled));
}

void CButtonST::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Translates the Qt button state into the ODS flags that DrawItem reads.
    quint32 state = 0;
    if (isDown())
        state |= ODS_SELECTED;
    if (hasFocus())
        state |= ODS_FOCUS;
    if (!isEnabled())
        state |= ODS_DISABLED;
    DrawItem(DrawItemRequest{&painter, rect(), state});
}
