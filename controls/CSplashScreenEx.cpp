#include "controls/CSplashScreenEx.h"

#include "controls/ResourceImages.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimerEvent>
#include <QVariantAnimation>
#include <vector>

namespace {

// Fades a window in (showing it first) or out (hiding it at the end) by animating its
// opacity, and returns when the fade has run to its end. Input is held back meanwhile, as
// the window manager's own animated showing does.
void AnimateWindow(QWidget* window, int durationMs, quint32 flags)
{
    const bool hiding = (flags & CSplashScreenEx::AW_HIDE) != 0;
    QPointer<QWidget> guard(window);
    if (!hiding) {
        window->setWindowOpacity(0.0);
        window->show();
    }
    QVariantAnimation fade;
    fade.setStartValue(hiding ? 1.0 : 0.0);
    fade.setEndValue(hiding ? 0.0 : 1.0);
    fade.setDuration(durationMs);
    QObject::connect(&fade, &QVariantAnimation::valueChanged, [&guard](const QVariant& value) {
        if (guard)
            guard->setWindowOpacity(value.toDouble());
    });
    QEventLoop loop;
    QObject::connect(&fade, &QVariantAnimation::finished, &loop, &QEventLoop::quit);
    fade.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (guard && hiding)
        guard->hide();
}

int TextFlags(quint32 format)
{
    const bool singleLine = (format & CSplashScreenEx::DT_SINGLELINE) != 0;
    int flags = Qt::AlignTop | Qt::AlignLeft;
    if (format & CSplashScreenEx::DT_CENTER)
        flags = (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignHCenter;
    else if (format & CSplashScreenEx::DT_RIGHT)
        flags = (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignRight;
    if (singleLine) {
        flags |= Qt::TextSingleLine;
        if (format & CSplashScreenEx::DT_VCENTER)
            flags = (flags & ~Qt::AlignVertical_Mask) | Qt::AlignVCenter;
        else if (format & CSplashScreenEx::DT_BOTTOM)
            flags = (flags & ~Qt::AlignVertical_Mask) | Qt::AlignBottom;
    } else if (format & CSplashScreenEx::DT_WORDBREAK) {
        flags |= Qt::TextWordWrap;
    }
    return flags;
}

// Where a picture of the given size starts when centred in the area.
QPoint CentredOrigin(const QRect& area, const QSize& size)
{
    return QPoint(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

QRect ScreenRectOf(const QWidget* widget)
{
    if (widget->isWindow())
        return widget->frameGeometry();
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

}  // namespace

CSplashScreenEx::CSplashScreenEx() : QWidget(nullptr), AnimateWindowProc(&AnimateWindow)
{
    SetDefaultFont();
    // The picture covers the whole window: no background is erased before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

CSplashScreenEx::~CSplashScreenEx() = default;

bool CSplashScreenEx::Create(QWidget* parent, const QString& text, quint32 timeoutMs, quint32 style)
{
    ParentWnd = parent;
    Text = text;
    TimeoutMs = timeoutMs;
    StyleFlags = style;

    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    if (!(style & SPLASH_DROP_SHADOW))
        flags |= Qt::NoDropShadowWindowHint;
    // Owned by the parent: the window, and this object with it, goes when the parent goes.
    setParent(parent, flags);
    winId();  // the window exists from here on, hidden
    return windowHandle() != nullptr;
}

bool CSplashScreenEx::SetBitmap(int id, qint16 red, qint16 green, qint16 blue)
{
    SplashBitmap = QImage();
    QImage bitmap = resources::LoadBitmap(id);
    if (bitmap.isNull())
        return false;
    SplashBitmap = bitmap.convertToFormat(QImage::Format_RGB32);

    BitmapSize = SplashBitmap.size();
    TextRect = QRect(0, 0, BitmapSize.width(), BitmapSize.height());

    if (StyleFlags & SPLASH_CENTER_SCREEN) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            WindowOrigin = CentredOrigin(screen->availableGeometry(), BitmapSize);
    } else if ((StyleFlags & SPLASH_CENTER_PARENT) && ParentWnd) {
        WindowOrigin = CentredOrigin(ScreenRectOf(ParentWnd), BitmapSize);
    }

    if (red != -1 && green != -1 && blue != -1) {
        const QRgb key = qRgb(red & 0xFF, green & 0xFF, blue & 0xFF);
        WindowRegion = CreateRegionFromBitmap(SplashBitmap, key);
        if (WindowRegion) {
            setMask(*WindowRegion);
            update();
        }
    }
    return true;
}

std::optional<QRegion> CSplashScreenEx::CreateRegionFromBitmap(const QImage& bitmap, QRgb keyColour)
{
    if (bitmap.isNull())
        return std::nullopt;
    const QImage pixels = bitmap.convertToFormat(QImage::Format_RGB32);
    const int width = pixels.width();
    const int height = pixels.height();
    const QRgb key = keyColour & RGB_MASK;

    // One rectangle per run of non-key pixels, bottom row first, each row left to right.
    // Adjacent rows with the same runs share one band of taller rectangles, so the region
    // is built in one pass, however many runs the picture has.
    struct Band {
        int Top;
        int Bottom;
        std::vector<std::pair<int, int>> Runs;  // first and last column of each run
    };
    std::vector<Band> bands;
    std::vector<std::pair<int, int>> runs;
    for (int y = height - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        runs.clear();
        int x = 0;
        while (x < width) {
            while (x < width && (row[x] & RGB_MASK) == key)
                ++x;
            const int first = x;
            while (x < width && (row[x] & RGB_MASK) != key)
                ++x;
            if (x > first)
                runs.emplace_back(first, x - 1);
        }
        if (runs.empty())
            continue;
        if (!bands.empty() && bands.back().Top == y + 1 && bands.back().Runs == runs)
            bands.back().Top = y;
        else
            bands.push_back(Band{y, y, runs});
    }

    // The region's rectangles go top to bottom, each band left to right.
    std::vector<QRect> rectangles;
    for (auto band = bands.rbegin(); band != bands.rend(); ++band)
        for (const auto& [first, last] : band->Runs)
            rectangles.emplace_back(QPoint(first, band->Top), QPoint(last, band->Bottom));
    QRegion region;
    region.setRects(rectangles.data(), static_cast<int>(rectangles.size()));
    return region;
}

void CSplashScreenEx::Show()
{
    setGeometry(WindowOrigin.x(), WindowOrigin.y(), BitmapSize.width(), BitmapSize.height());
    QPointer<CSplashScreenEx> self(this);
    if ((StyleFlags & SPLASH_FADE_IN) && AnimateWindowProc)
        AnimateWindowProc(this, FadeInMs, AW_BLEND);
    else
        show();
    if (!self || WindowDestroyed)
        return;
    if (TimeoutMs != 0)
        TimerId = startTimer(static_cast<int>(TimeoutMs));
}

void CSplashScreenEx::OnTimer(int)
{
    StopTimer();
    Hide();
}

void CSplashScreenEx::StopTimer()
{
    if (TimerId != 0) {
        killTimer(TimerId);
        TimerId = 0;
    }
}

bool CSplashScreenEx::Hide()
{
    if (WindowDestroyed)
        return false;
    QPointer<CSplashScreenEx> self(this);
    if ((StyleFlags & SPLASH_FADE_OUT) && AnimateWindowProc)
        AnimateWindowProc(this, FadeOutMs, AW_BLEND | AW_HIDE);
    else
        hide();
    if (!self || WindowDestroyed)
        return false;
    WindowDestroyed = true;
    StopTimer();
    destroy();
    PostNcDestroy();
    return true;
}

void CSplashScreenEx::PostNcDestroy()
{
    // Deleting the object inside one of its own handlers is not safe in Qt: the deletion
    // waits for the event loop.
    deleteLater();
}

bool CSplashScreenEx::PreTranslateMessage(QEvent* event)
{
    if (!(StyleFlags & SPLASH_HIDE_ON_INPUT))
        return false;
    bool closes = false;
    if (event->type() == QEvent::KeyPress) {
        closes = true;
    } else if (event->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        closes = button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
    }
    if (!closes)
        return false;
    Hide();
    return true;
}

bool CSplashScreenEx::event(QEvent* event)
{
    if (PreTranslateMessage(event))
        return true;
    return QWidget::event(event);
}

void CSplashScreenEx::SetDefaultFont()
{
    TextFont = QGuiApplication::font();
}

void CSplashScreenEx::DrawContent(QPainter& painter)
{
    if (!SplashBitmap.isNull())
        painter.drawImage(QPoint(0, 0), SplashBitmap);
    if (Text.isEmpty())
        return;
    const QFont previousFont = painter.font();
    painter.setFont(TextFont);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(TextColor);
    painter.drawText(TextRect, TextFlags(TextFormat), Text);
    painter.setFont(previousFont);
}

int CSplashScreenEx::OnPrintClient(QPainter& painter)
{
    DrawContent(painter);
    return 1;
}

void CSplashScreenEx::OnPaint()
{
    QPainter painter(this);
    DrawContent(painter);
}

void CSplashScreenEx::paintEvent(QPaintEvent*)
{
    OnPaint();
}

void CSplashScreenEx::timerEvent(QTimerEvent* event)
{
    OnTimer(event->timerId());
}
