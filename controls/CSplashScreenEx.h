#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>

class QPainter;

// A timed splash window: a borderless, top-most window without a taskbar entry that shows
// a bitmap, optionally with a line of text over it, takes its shape from the bitmap by
// leaving out the pixels of a key colour, fades in and out, closes itself after a time-out
// (or on the first key or mouse press, when asked) and deletes itself once its window is
// gone. Calling order: construct on the heap, Create, SetBitmap, Show; the owner keeps no
// pointer, the splash goes by itself (or with its owner).
class CSplashScreenEx : public QWidget {
    Q_OBJECT

public:
    // Style bits of Create.
    static constexpr quint32 SPLASH_FADE_IN = 0x1;        // Show fades in over 500 ms
    static constexpr quint32 SPLASH_FADE_OUT = 0x2;       // Hide fades out over 200 ms
    static constexpr quint32 SPLASH_DROP_SHADOW = 0x4;    // the window casts a shadow
    static constexpr quint32 SPLASH_CENTER_SCREEN = 0x8;  // centred in the screen's work area
    static constexpr quint32 SPLASH_CENTER_PARENT = 0x10; // centred on the parent (without 0x8)
    static constexpr quint32 SPLASH_HIDE_ON_INPUT = 0x20; // a key or mouse press closes it

    static constexpr int FadeInMs = 500;
    static constexpr int FadeOutMs = 200;

    // Flags of the fade routine: AW_BLEND fades, AW_HIDE fades out and hides.
    static constexpr quint32 AW_HIDE = 0x10000;
    static constexpr quint32 AW_BLEND = 0x80000;
    using AnimateWindowFunction = void (*)(QWidget* window, int durationMs, quint32 flags);

    // Text format bits of TextFormat, with their DrawText meaning.
    static constexpr quint32 DT_CENTER = 0x1;
    static constexpr quint32 DT_RIGHT = 0x2;
    static constexpr quint32 DT_VCENTER = 0x4;     // only with DT_SINGLELINE
    static constexpr quint32 DT_BOTTOM = 0x8;      // only with DT_SINGLELINE
    static constexpr quint32 DT_WORDBREAK = 0x10;
    static constexpr quint32 DT_SINGLELINE = 0x20;

    CSplashScreenEx();
    ~CSplashScreenEx() override;

    // Creates the hidden window owned by parent; text may be empty. Returns whether the
    // window exists.
    bool Create(QWidget* parent, const QString& text, quint32 timeoutMs, quint32 style);

    // Loads bitmap resource id, sizes and positions the window and, unless one of red,
    // green and blue is -1, shapes it by leaving out the key colour. False when the bitmap
    // does not load (size, position and shape stay as they were).
    bool SetBitmap(int id, qint16 red, qint16 green, qint16 blue);

    void Show();
    // Hides the window (fading out when asked) and destroys it; the object deletes itself
    // once control is back in the event loop. Returns whether the window was destroyed.
    bool Hide();

    void SetDefaultFont();

    // The shape of bitmap without its key-colour pixels, as one-pixel-high runs; none for
    // a null bitmap.
    static std::optional<QRegion> CreateRegionFromBitmap(const QImage& bitmap, QRgb keyColour);

    void DrawContent(QPainter& painter);
    // Draws the window's content into a painter other than the window's own; answers 1.
    int OnPrintClient(QPainter& painter);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    virtual bool PreTranslateMessage(QEvent* event);
    virtual void PostNcDestroy();
    void OnPaint();
    void OnTimer(int timerId);

    AnimateWindowFunction AnimateWindowProc;
    QWidget* ParentWnd = nullptr;
    QImage SplashBitmap;
    QFont TextFont;
    std::optional<QRegion> WindowRegion;
    quint32 StyleFlags = 0;
    quint32 TimeoutMs = 2000;
    QString Text;
    QRect TextRect;
    quint32 TextFormat = DT_CENTER | DT_VCENTER | DT_WORDBREAK;
    QColor TextColor = Qt::black;
    QSize BitmapSize{0, 0};
    QPoint WindowOrigin{0, 0};

private:
    void StopTimer();

    int TimerId = 0;
    bool WindowDestroyed = false;
};
