// The splash window: shape, position, fades, time-out, closing on input and self-deletion.
#include "controls/CSplashScreenEx.h"
#include "controls/ResourceImages.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <vector>

namespace {

constexpr quint32 kFrameStyle = CSplashScreenEx::SPLASH_FADE_IN | CSplashScreenEx::SPLASH_FADE_OUT
                                | CSplashScreenEx::SPLASH_DROP_SHADOW | CSplashScreenEx::SPLASH_CENTER_SCREEN;
const QRgb kMagenta = qRgb(255, 0, 255);

class ProbeSplash : public CSplashScreenEx {
public:
    using CSplashScreenEx::AnimateWindowProc;
    using CSplashScreenEx::BitmapSize;
    using CSplashScreenEx::WindowOrigin;
};

void Save(const QImage& image, const QString& name)
{
    QDir().mkpath(QStringLiteral(GRAB_FOLDER));
    image.save(QStringLiteral(GRAB_FOLDER "/%1.png").arg(name));
}

// Reads the splash's opacity every few milliseconds while it lives, fades included.
class OpacityLog : public QObject {
public:
    explicit OpacityLog(QWidget* splash) : Splash(splash) { startTimer(10); }
    std::vector<double> Values;

protected:
    void timerEvent(QTimerEvent*) override
    {
        if (Splash && Splash->isVisible())
            Values.push_back(Splash->windowOpacity());
    }

private:
    QPointer<QWidget> Splash;
};

bool HasValueBetween(const std::vector<double>& values, double low, double high)
{
    for (double v : values)
        if (v > low && v < high)
            return true;
    return false;
}

// A picture from rows of text: 'K' a key-colour pixel, any other character a grey one.
QImage Picture(const QStringList& rows)
{
    QImage image(rows.value(0).size(), rows.size(), QImage::Format_RGB32);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            image.setPixel(x, y, rows[y][x] == QLatin1Char('K') ? kMagenta : qRgb(128, 128, 128));
    return image;
}

// The same rows with 'K' where the region leaves a pixel out.
QStringList Shape(const QRegion& region, QSize size)
{
    QStringList rows;
    for (int y = 0; y < size.height(); ++y) {
        QString row;
        for (int x = 0; x < size.width(); ++x)
            row += region.contains(QPoint(x, y)) ? QLatin1Char('.') : QLatin1Char('K');
        rows.append(row);
    }
    return rows;
}

// Pixels of black text: nothing of the picture is that dark.
int CountBlack(const QImage& image, QRect area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qRed(p) < 12 && qGreen(p) < 12 && qBlue(p) < 12;
        }
    return count;
}

// Platforms without window opacity (the offscreen one) say so at every step of a fade.
QtMessageHandler PreviousHandler = nullptr;
void DropOpacityWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("does not support setting window opacity")))
        return;
    PreviousHandler(type, context, message);
}

}  // namespace

class SplashTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PreviousHandler = qInstallMessageHandler(&DropOpacityWarnings); }

    void frameSplashIsShapedCentredFadedAndGoesByItself()
    {
        QWidget frame;
        QPointer<ProbeSplash> splash = new ProbeSplash;
        QVERIFY(splash->Create(&frame, QString(), 300, kFrameStyle));
        QVERIFY(!splash->isVisible());
        QVERIFY(splash->SetBitmap(resources::IDB_SPLASH, 255, 0, 255));

        const Qt::WindowFlags flags = splash->windowFlags();
        QVERIFY(flags.testFlag(Qt::Tool));
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!flags.testFlag(Qt::NoDropShadowWindowHint));

        const QImage picture = resources::LoadBitmap(resources::IDB_SPLASH).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.size(), QSize(550, 330));
        QCOMPARE(splash->mask(), *CSplashScreenEx::CreateRegionFromBitmap(picture, kMagenta));
        QVERIFY(!splash->mask().contains(QPoint(0, 0)));
        QVERIFY(!splash->mask().contains(QPoint(549, 329)));
        QVERIFY(splash->mask().contains(QPoint(275, 165)));
        QVERIFY(splash->mask().contains(QPoint(0, 165)));

        OpacityLog opacity(splash);
        splash->Show();
        // The fade has run to its end before Show returns.
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->windowOpacity(), 1.0);
        QVERIFY(HasValueBetween(opacity.Values, 0.0, 0.5));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(splash->geometry(), QRect(area.x() + (area.width() - 550) / 2, area.y() + (area.height() - 330) / 2,
                                          550, 330));
        const QImage look = splash->grab().toImage();
        Save(look, "splash");
        QCOMPARE(look.pixel(275, 165) & RGB_MASK, picture.pixel(275, 165) & RGB_MASK);
        QTest::qWait(50);
        SaveScreen(splash->geometry(), "splash-on-screen");

        opacity.Values.clear();
        QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 5000);
        QVERIFY(HasValueBetween(opacity.Values, 0.0, 1.0));
    }

    void shapeFromTheKeyColour_data()
    {
        QTest::addColumn<QStringList>("picture");
        QTest::addColumn<QStringList>("shape");
        QTest::newRow("no key colour: the full rectangle") << QStringList{"...", "..."} << QStringList{"...", "..."};
        QTest::newRow("key colour in the last column") << QStringList{"..K", "..K"} << QStringList{"..K", "..K"};
        QTest::newRow("only the last pixel of a row") << QStringList{"KK.", "..."} << QStringList{"KK.", "..."};
        QTest::newRow("runs in the middle") << QStringList{".K.K.", "K...K"} << QStringList{".K.K.", "K...K"};
        QTest::newRow("all key colour: nothing") << QStringList{"KK", "KK"} << QStringList{"KK", "KK"};
        QTest::newRow("same runs apart") << QStringList{".K.", "KKK", ".K.", ".K."} << QStringList{".K.", "KKK", ".K.", ".K."};
    }
    void shapeFromTheKeyColour()
    {
        QFETCH(QStringList, picture);
        QFETCH(QStringList, shape);
        const QImage image = Picture(picture);
        const std::optional<QRegion> region = CSplashScreenEx::CreateRegionFromBitmap(image, kMagenta);
        QVERIFY(region);
        QCOMPARE(Shape(*region, image.size()), shape);
        // The same pixels as a region made pixel by pixel, and a sound region to combine with.
        QRegion pixelByPixel;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != kMagenta)
                    pixelByPixel += QRect(x, y, 1, 1);
        QVERIFY((*region ^ pixelByPixel).isEmpty());
        QCOMPARE(*region - pixelByPixel, QRegion());
        QCOMPARE((*region | pixelByPixel).boundingRect(), pixelByPixel.boundingRect());
    }

    void noBitmapNoRegion()
    {
        QVERIFY(!CSplashScreenEx::CreateRegionFromBitmap(QImage(), kMagenta));
    }

    void keyColourWithAMinusOneLeavesTheWindowRectangular_data()
    {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::newRow("red") << -1 << 0 << 255;
        QTest::newRow("green") << 255 << -1 << 255;
        QTest::newRow("blue") << 255 << 0 << -1;
    }
    void keyColourWithAMinusOneLeavesTheWindowRectangular()
    {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QWidget frame;
        auto* splash = new ProbeSplash;
        QVERIFY(splash->Create(&frame, QString(), 0, 0));
        QVERIFY(splash->SetBitmap(resources::IDB_SPLASH, static_cast<qint16>(red), static_cast<qint16>(green),
                                  static_cast<qint16>(blue)));
        QVERIFY(splash->mask().isEmpty());
    }

    void aBitmapThatDoesNotLoadChangesNothing()
    {
        QWidget frame;
        auto* splash = new ProbeSplash;
        QVERIFY(splash->Create(&frame, QString(), 0, CSplashScreenEx::SPLASH_CENTER_SCREEN));
        QVERIFY(splash->SetBitmap(resources::IDB_SPLASH, 255, 0, 255));
        const QRegion shape = splash->mask();
        const QPoint origin = splash->WindowOrigin;
        QVERIFY(!splash->SetBitmap(4711, 255, 0, 255));
        QCOMPARE(splash->BitmapSize, QSize(550, 330));
        QCOMPARE(splash->WindowOrigin, origin);
        QCOMPARE(splash->mask(), shape);
    }

    void centredOnTheParent_data()
    {
        QTest::addColumn<QRect>("parent");
        QTest::addColumn<QPoint>("origin");
        QTest::newRow("larger parent") << QRect(100, 50, 800, 600) << QPoint(100 + 125, 50 + 135);
        QTest::newRow("narrower parent: halves truncate toward zero") << QRect(0, 0, 501, 300) << QPoint(-24, -15);
    }
    void centredOnTheParent()
    {
        QFETCH(QRect, parent);
        QFETCH(QPoint, origin);
        QWidget frame;
        frame.setGeometry(parent);
        auto* splash = new ProbeSplash;
        QVERIFY(splash->Create(&frame, QString(), 0, CSplashScreenEx::SPLASH_CENTER_PARENT));
        QVERIFY(splash->SetBitmap(resources::IDB_SPLASH, 255, 0, 255));
        QCOMPARE(splash->WindowOrigin, origin);
    }

    void closesOnInputWhenAsked_data()
    {
        QTest::addColumn<quint32>("style");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("closes");
        const quint32 onInput = CSplashScreenEx::SPLASH_HIDE_ON_INPUT | CSplashScreenEx::SPLASH_FADE_OUT;
        QTest::newRow("left button") << onInput << "left" << true;
        QTest::newRow("right button") << onInput << "right" << true;
        QTest::newRow("middle button") << onInput << "middle" << true;
        QTest::newRow("key") << onInput << "key" << true;
        QTest::newRow("extra button") << onInput << "extra" << false;
        QTest::newRow("frame style: click") << kFrameStyle << "left" << false;
        QTest::newRow("frame style: key") << kFrameStyle << "key" << false;
    }
    void closesOnInputWhenAsked()
    {
        QFETCH(quint32, style);
        QFETCH(QString, input);
        QFETCH(bool, closes);
        QWidget frame;
        QPointer<ProbeSplash> splash = new ProbeSplash;
        QVERIFY(splash->Create(&frame, QString(), 0, style & ~CSplashScreenEx::SPLASH_FADE_IN));
        QVERIFY(splash->SetBitmap(resources::IDB_SPLASH, 255, 0, 255));
        splash->Show();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        const QPoint inside(275, 165);
        const Qt::MouseButton button = input == "left"     ? Qt::LeftButton
                                       : input == "right"  ? Qt::RightButton
                                       : input == "middle" ? Qt::MiddleButton
                                                           : Qt::ExtraButton1;
        QWindow* window = splash->windowHandle();
        if (input == "key")
            QTest::keyPress(splash.data(), Qt::Key_Space);
        else
            QTest::mousePress(window, button, {}, inside);
        if (closes) {
            QTRY_VERIFY(splash.isNull());
        } else {
            QTest::qWait(50);
            QVERIFY(splash);
            QVERIFY(splash->isVisible());
        }
        if (input != "key" && !closes)
            QTest::mouseRelease(window, button, {}, inside);
    }

    void noTimeOutStaysUntilTheOwnerGoes()
    {
        auto frame = std::make_unique<QWidget>();
        QPointer<ProbeSplash> splash = new ProbeSplash;
        QVERIFY(splash->Create(frame.get(), QString(), 0, 0));
        QVERIFY(splash->SetBitmap(resources::IDB_SPLASH, 255, 0, 255));
        splash->Show();
        QTest::qWait(100);
        QVERIFY(splash);
        frame.reset();
        QVERIFY(splash.isNull());
    }

    void withoutFadesShowingAndHidingAreImmediate()
    {
        QWidget frame;
        QPointer<ProbeSplash> splash = new ProbeSplash;
        splash->AnimateWindowProc = nullptr;
        QVERIFY(splash->Create(&frame, QString(), 0, kFrameStyle));
        QVERIFY(splash->SetBitmap(resources::IDB_SPLASH, 255, 0, 255));
        splash->Show();
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->windowOpacity(), 1.0);
        QVERIFY(splash->Hide());
        QVERIFY(!splash->isVisible());
        QVERIFY(!splash->Hide());
        QTRY_VERIFY(splash.isNull());
    }

    void aSecondSplashCanBeCreated()
    {
        QWidget frame;
        for (int i = 0; i < 2; ++i) {
            auto* splash = new ProbeSplash;
            QVERIFY(splash->Create(&frame, QString(), 0, 0));
        }
    }

    void textIsDrawnAtTheTopCentredAndWrapped()
    {
        QWidget frame;
        auto* splash = new ProbeSplash;
        QVERIFY(splash->Create(&frame, QStringLiteral("Opening the table"), 0, 0));
        QVERIFY(splash->SetBitmap(resources::IDB_SPLASH, 255, 0, 255));
        QImage content(550, 330, QImage::Format_RGB32);
        QPainter painter(&content);
        QCOMPARE(splash->OnPrintClient(painter), 1);
        painter.end();
        Save(content, "splash-with-text");
        QVERIFY(CountBlack(content, QRect(200, 0, 150, 30)) > 20);
        QCOMPARE(CountBlack(content, QRect(0, 30, 550, 300)), 0);
        QCOMPARE(CountBlack(content, QRect(0, 0, 150, 30)), 0);
    }

private:
    // What the screen shows at the splash's place: under a real X server the shape applies.
    static void SaveScreen(const QRect& place, const QString& name)
    {
        const QImage screen = QGuiApplication::primaryScreen()
                                  ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
                                  .toImage();
        Save(screen, name);
        if (QGuiApplication::platformName() == QLatin1String("xcb") && !screen.isNull()) {
            QVERIFY((screen.pixel(0, 0) & RGB_MASK) != (kMagenta & RGB_MASK));
            QVERIFY((screen.pixel(275, 165) & RGB_MASK) != (kMagenta & RGB_MASK));
        }
    }
};

QTEST_MAIN(SplashTest)
#include "SplashTest.moc"
