// The icons: loading, the darker and grey out icons and their colour functions.
#include "ButtonFixture.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <memory>

class ButtonIconTest : public QObject {
    Q_OBJECT

private slots:
    // Each row expects the darkened channel to be the input times one minus the factor, with the
    // fraction dropped. For example, 255 with a factor of 0.25 gives 191.25, which becomes 191,
    // and 1 gives 0.75, which becomes 0. A factor of exactly 1 turns the channel black. A factor
    // of 0, one above 1, a negative one or NaN must leave the colour as it was.
    void darkenColor_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("expected");
        QTest::newRow("255 by a quarter") << 255 << 0.25 << 191;
        QTest::newRow("128 by a quarter") << 128 << 0.25 << 96;
        QTest::newRow("4 by a quarter") << 4 << 0.25 << 3;
        QTest::newRow("1 by a quarter") << 1 << 0.25 << 0;
        QTest::newRow("factor 1 gives black") << 200 << 1.0 << 0;
        QTest::newRow("factor 0 leaves it") << 200 << 0.0 << 200;
        QTest::newRow("factor above 1 leaves it") << 200 << 1.5 << 200;
        QTest::newRow("negative factor leaves it") << 200 << -0.25 << 200;
        QTest::newRow("NaN leaves it") << 200 << std::numeric_limits<double>::quiet_NaN() << 200;
    }
    void darkenColor()
    {
        QFETCH(int, channel);
        QFETCH(double, factor);
        QFETCH(int, expected);
        // A grey input puts the same value in all three channels, so the three comparisons show
        // that DarkenColor scales red, green and blue alike.
        const QRgb darker = CButtonST::DarkenColor(qRgb(channel, channel, channel), factor);
        QCOMPARE(qRed(darker), expected);
        QCOMPARE(qGreen(darker), expected);
        QCOMPARE(qBlue(darker), expected);
    }

    // The pure colours give different shares: green counts most, then red, then blue, and white
    // sums to a full 255. Middle grey 128 coming out as 127 shows that the weighted sum is
    // truncated rather than rounded.
    void grayColor_data()
    {
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("expected");
        QTest::newRow("white") << qRgb(255, 255, 255) << 255;
        QTest::newRow("red") << qRgb(255, 0, 0) << 76;
        QTest::newRow("green") << qRgb(0, 255, 0) << 149;
        QTest::newRow("blue") << qRgb(0, 0, 255) << 29;
        QTest::newRow("middle grey loses one") << qRgb(128, 128, 128) << 127;
        QTest::newRow("almost black") << qRgb(1, 1, 1) << 0;
    }
    void grayColor()
    {
        QFETCH(QRgb, colour);
        QFETCH(int, expected);
        // The expected value is built with qRgb, so the result must also be fully opaque for these
        // opaque inputs.
        QCOMPARE(CButtonST::GrayColor(colour), qRgb(expected, expected, expected));
    }

    // Pure black is a fixed point of both copies. The alpha of every pixel passes through
    // unchanged, while the colour of a fully transparent pixel is still transformed: (255,0,0,0)
    // becomes (191,0,0,0) darker and (76,76,76,0) grey. These are the same numbers as the
    // quarter-factor rows and the red grey row above. A null image gives a null result.
    void outCopiesKeepBlackAndTheMask()
    {
        QImage icon(2, 2, QImage::Format_ARGB32);
        icon.setPixel(0, 0, qRgba(0, 0, 0, 255));
        icon.setPixel(1, 0, qRgba(255, 128, 4, 255));
        icon.setPixel(0, 1, qRgba(0, 0, 0, 0));
        icon.setPixel(1, 1, qRgba(255, 0, 0, 0));
        const QImage darker = ProbeButton::CreateDarkerIcon(icon);
        QCOMPARE(darker.pixel(0, 0), qRgba(0, 0, 0, 255));
        QCOMPARE(darker.pixel(1, 0), qRgba(191, 96, 3, 255));
        QCOMPARE(darker.pixel(0, 1), qRgba(0, 0, 0, 0));
        QCOMPARE(darker.pixel(1, 1), qRgba(191, 0, 0, 0));
        const QImage grey = ProbeButton::CreateGrayIcon(icon);
        QCOMPARE(grey.pixel(0, 0), qRgba(0, 0, 0, 255));
        QCOMPARE(grey.pixel(1, 1), qRgba(76, 76, 76, 0));
        QVERIFY(ProbeButton::CreateDarkerIcon(QImage()).isNull());
    }

    void searchIconGetsADarkerOutIcon()
    {
        ProbeButton button;
        // With ICON_OUT_DARKER, slot 0 holds the loaded icon unchanged and slot 1 holds the darker
        // copy of it, both recorded as 32 by 32.
        QCOMPARE(button.SetIconById(329, CButtonST::ICON_OUT_DARKER), CButtonST::BTNST_OK);
        const QImage in = SearchIcon();
        QCOMPARE(in.size(), QSize(32, 32));
        QCOMPARE(button.Icons[0].Width, 32);
        QCOMPARE(button.Icons[0].Height, 32);
        QCOMPARE(button.Icons[1].Width, 32);
        QCOMPARE(button.Icons[0].Icon, in);
        QCOMPARE(button.Icons[1].Icon, ProbeButton::CreateDarkerIcon(in));

        // Loading again with a different out request replaces slot 1. An out id of 0 leaves slot 1
        // null.
        QCOMPARE(button.SetIconById(329, CButtonST::ICON_OUT_GRAYED), CButtonST::BTNST_OK);
        QCOMPARE(button.Icons[1].Icon, ProbeButton::CreateGrayIcon(in));
        QCOMPARE(button.SetIconById(329, 0), CButtonST::BTNST_OK);
        QVERIFY(button.Icons[1].Icon.isNull());
    }

    // The out request is varied to show that it makes no difference when the in icon does not
    // load. The rows cover the two generated looks and id 329, which loads successfully in the
    // test above.
    void missingInIconLeavesTheBlockEmpty_data()
    {
        QTest::addColumn<int>("outId");
        QTest::newRow("darker") << CButtonST::ICON_OUT_DARKER;
        QTest::newRow("grey") << CButtonST::ICON_OUT_GRAYED;
        QTest::newRow("an existing out icon") << 329;
    }
    void missingInIconLeavesTheBlockEmpty()
    {
        QFETCH(int, outId);
        ProbeButton button;
        // Both slots are filled first, so the checks below prove they are cleared, not merely left
        // unset.
        button.SetIconById(329, CButtonST::ICON_OUT_DARKER);
        // The call still reports BTNST_OK with 4711 as the in id. Afterwards both slots are null
        // and the width is 0, whatever the out argument was.
        QCOMPARE(button.SetIconById(4711, outId), CButtonST::BTNST_OK);
        QVERIFY(button.Icons[0].Icon.isNull());
        QVERIFY(button.Icons[1].Icon.isNull());
        QCOMPARE(button.Icons[0].Width, 0);
    }

    void iconsLoadAtTheAskedSize()
    {
        ProbeButton button;
        // Explicit sizes override the 32 by 32 size seen with SetIconById. Both slots, including
        // the generated darker one, take the asked size.
        QCOMPARE(button.LoadIcons(329, 16, 16, CButtonST::ICON_OUT_DARKER, 0, 0), CButtonST::BTNST_OK);
        QCOMPARE(button.Icons[0].Width, 16);
        QCOMPARE(button.Icons[1].Height, 16);
    }
};

// main calls this through a declaration of its own and runs the object with QTest::qExec, so the
// class needs no header.
std::unique_ptr<QObject> MakeButtonIconTest()
{
    return std::make_unique<ButtonIconTest>();
}

#include "ButtonIconTest.moc"
