#pragma once
#include "controls/CButtonSTToolTip.h"
#include "platform/MessageTarget.h"

#include <QAbstractButton>
#include <QColor>
#include <QCursor>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

class QMenu;
class QPainter;

// An owner-drawn push button: a pair of icons (the "in" icon while pressed or hovered, the
// "out" icon otherwise, which may be computed from the in icon as a darker or a grey copy)
// or of bitmaps, a caption, a raised border while the mouse is over a flat button, its own
// tooltip, optionally a copy of its parent's background behind it, the default-button look,
// and, when clicked, a check-box toggle, a popup menu or a link. The drawing is done by the
// virtual steps DrawBackground, DrawBorder, DrawIconImage, DrawBitmapImage and DrawCaption,
// which a derived class can replace.
class CButtonST : public QAbstractButton {
    Q_OBJECT

public:
    // Accepted in place of an out icon.
    static constexpr int ICON_OUT_GRAYED = -2;
    static constexpr int ICON_OUT_DARKER = -3;

    // Results of the setters.
    static constexpr int BTNST_OK = 0;
    static constexpr int BTNST_INVALIDRESOURCE = 1;
    static constexpr int BTNST_INVALIDPRESSEDSTYLE = 6;

    // Type bits of the button's style.
    static constexpr quint32 BS_PUSHBUTTON = 0x0;
    static constexpr quint32 BS_DEFPUSHBUTTON = 0x1;
    static constexpr quint32 BS_CHECKBOX = 0x2;
    static constexpr quint32 BS_AUTOCHECKBOX = 0x3;
    static constexpr quint32 BS_OWNERDRAW = 0xB;
    static constexpr quint32 BS_TYPEMASK = 0x1F;

    // Dialog codes, check states and the state bits of a draw request.
    static constexpr quint32 DLGC_DEFPUSHBUTTON = 0x10;
    static constexpr quint32 DLGC_UNDEFPUSHBUTTON = 0x20;
    static constexpr quint32 DLGC_BUTTON = 0x2000;
    static constexpr int BST_UNCHECKED = 0;
    static constexpr int BST_CHECKED = 1;
    static constexpr int BST_INDETERMINATE = 2;
    static constexpr quint32 ODS_SELECTED = 0x1;
    static constexpr quint32 ODS_DISABLED = 0x4;
    static constexpr quint32 ODS_FOCUS = 0x10;

    // Image alignment.
    static constexpr quint8 ST_ALIGN_HORIZ = 0;        // image left of the caption
    static constexpr quint8 ST_ALIGN_VERT = 1;         // image above the caption
    static constexpr quint8 ST_ALIGN_HORIZ_RIGHT = 2;  // image right of the caption

    // The three colour pairs (background, text).
    enum ColorState { ColorIn = 0, ColorOut = 1, ColorFocus = 2 };

    // Posted to the menu owner when a command of the popup menu was chosen; the command id
    // of a menu entry is its action's data.
    class CommandEvent : public QEvent {
    public:
        explicit CommandEvent(int commandId) : QEvent(EventType()), CommandId(commandId) {}
        static QEvent::Type EventType();
        const int CommandId;
    };

    // Told about the submenu just before the popup menu opens: Send(message, the submenu
    // as a QMenu pointer, lParam).
    struct MenuCallbackTarget {
        platform::MessageTarget* Target = nullptr;
        quint32 Message = 0;
        intptr_t LParam = 0;
    };

    // What the paint request hands to DrawItem: the painter, the item rectangle and the
    // ODS_ state bits.
    struct DrawItemRequest {
        QPainter* Dc;
        QRect Item;
        quint32 State;
    };

    explicit CButtonST(QWidget* parent = nullptr);
    ~CButtonST() override;

    // Binds the button to a control of the given style (BS_ type bits): check-box types
    // turn on check mode, a default push button sets IsDefault. Called once, when the
    // owner attaches the button to its control.
    virtual void PreSubclassWindow(quint32 style);
    quint32 GetButtonStyle() const { return ButtonStyle; }

    int SetIconById(int inId, int outId);
    int LoadIcons(int inId, int inWidth, int inHeight, int outId, int outWidth, int outHeight);
    // out: a picture, a null image for none, or ICON_OUT_DARKER / ICON_OUT_GRAYED.
    int SetIconHandles(const QImage& in, const QImage& out);
    int SetIconHandles(const QImage& in, int outKind);
    void FreeImages(bool destroy);

    // A null text is ignored.
    void SetTipText(const QString& text, bool activate);
    void SetTransparent(bool repaint);
    int SetPressedOffsetStyle(quint8 style, bool repaint);
    int ResetColors(bool repaint);
    int SetChecked(bool checked, bool repaint);
    int IsChecked() const { return Checked ? 1 : 0; }
    // A null text clears the link.
    int SetLinkUrl(const QString& url);

    // Settings read by the drawing and the click.
    void SetFlat(bool flat, bool repaint) { Assign(Flat, flat, repaint); }
    void SetBorderEnabled(bool enabled, bool repaint) { Assign(BorderEnabled, enabled, repaint); }
    void SetFlatFocus(bool drawFocus, bool repaint) { Assign(FlatFocus, drawFocus, repaint); }
    void SetAlwaysTrack(bool alwaysTrack) { AlwaysTrack = alwaysTrack; }
    void SetAlign(quint8 align, bool repaint) { Assign(ImageAlign, align, repaint); }
    void SetImageMargin(int x, int y, bool repaint);
    void SetColor(ColorState state, const QColor& background, const QColor& text, bool repaint);
    void SetToolTipStyle(quint32 style) { ToolTipStyle = style; }
    // The button takes the menu; the submenu of its first entry opens on click.
    void SetMenu(QMenu* menu, QObject* owner, bool repaint);
    void SetMenuCallback(const MenuCallbackTarget& callback) { MenuCallback = callback; }
    void SetBtnCursor(const std::optional<QCursor>& cursor);
    // Bitmaps with transparency in their alpha channel; the mask is made from it.
    void SetBitmaps(const QImage& in, const QImage& out);

    // The button's messages of the default-button and check protocols.
    quint32 OnSetStyle(quint32 style, bool repaint);
    quint32 OnGetDlgCode() const;
    int OnSetCheck(int state);
    int OnGetCheck() const { return IsChecked(); }

    virtual void DrawItem(const DrawItemRequest& request);

    static QRgb DarkenColor(QRgb colour, double factor);
    static QRgb GrayColor(QRgb colour);

protected:
    struct IconEntry {
        QImage Icon;
        int Width = 0;
        int Height = 0;
    };
    struct BitmapEntry {
        QImage Bitmap;
        int Width = 0;
        int Height = 0;
        QImage Mask;
    };
    struct ColorPair {
        QColor Background;
        QColor Text;
    };
    struct BackgroundCacheEntry {
        std::optional<QPixmap> Dc;
    };

    virtual int DrawBackground(QPainter& dc, QRect& rect);
    virtual int DrawBorder(QPainter& dc, QRect& rect);
    virtual void DrawIconImage(QPainter& dc, bool hasCaption, const QRect& item, QRect& caption,
                               bool pressed, bool disabled);
    virtual void DrawBitmapImage(QPainter& dc, bool hasCaption, const QRect& item, QRect& caption,
                                 bool pressed, bool disabled);
    virtual void DrawCaption(QPainter& dc, const QString& text, const QRect& item, QRect& caption,
                             bool pressed, bool disabled);
    void PaintParentBackground(QPainter& dc);
    QRect PlaceImage(bool hasCaption, const QRect& item, QRect& caption, bool pressed, int width,
                     int height) const;

    static QImage CreateDarkerIcon(const QImage& icon);
    static QImage CreateGrayIcon(const QImage& icon);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

    virtual bool PreTranslateMessage(QEvent* event);
    void EnsureTooltip();
    void EndHover();
    void OnKillFocus();
    void OnMouseMove(Qt::MouseButtons buttons, const QPoint& point);
    void OnSysColorChange();
    void OnReflectedClick();
    void OnActivate(bool inactive);
    void OnEnable(bool enable);
    void OnCancelMode();
    int OnMouseLeave();

    bool GrayBitmapWhenDisabled = true;
    QPoint ImageMargin{3, 3};
    QPoint PressedOffset{1, 1};
    bool Flat = true;
    bool MouseOver = false;
    bool Transparent = false;
    bool Pressed = false;
    bool Focused = false;
    bool Disabled = false;
    bool IsDefault = false;
    bool CheckMode = false;
    quint8 ImageAlign = ST_ALIGN_HORIZ;
    bool BorderEnabled = true;
    bool FlatFocus = false;
    ColorPair StateColors[3];
    QPointer<QObject> MenuOwner;
    bool MenuShown = false;
    std::unique_ptr<QMenu> Menu;
    std::optional<QCursor> Cursor;
    CButtonSTToolTip ToolTip;
    BackgroundCacheEntry BackgroundCache;
    bool AlwaysTrack = true;
    bool Checked = false;
    quint32 ButtonType = BS_TYPEMASK;
    quint32 ToolTipStyle = 0;
    QString LinkUrl;
    IconEntry Icons[2];
    BitmapEntry Bitmaps[2];
    MenuCallbackTarget MenuCallback;

    // The pair of colours for the state of the draw in progress.
    ColorState CurrentColorState() const;

private:
    template <typename T>
    void Assign(T& member, const T& value, bool repaint)
    {
        member = value;
        Repaint(repaint);
    }
    static QImage CopyIcon(const QImage& icon, QRgb (*colour)(QRgb));
    void Repaint(bool repaint);
    void DropBackgroundCache();
    void MoveFocusToNextTabStop();

    quint32 ButtonStyle = BS_PUSHBUTTON;
};
