// How the button looks: idle, hovered, pressed, checked, disabled, framed, transparent,
// with a caption and with bitmaps. Grabs of every look go to the grab folder.
#include "ButtonFixture.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <memory>

namespace {

// This is the side of the square button the dialog places, which every corner and centre
// coordinate below is measured against.
constexpr int kSize = ButtonDialog::ButtonSize;
// This is where a 32 by 32 icon lands when centred in the button. For a 48-pixel button it would
// be (8, 8).
const QPoint kIconOrigin{(kSize - 32) / 2, (kSize - 32) / 2};

QColor PaletteColour(const QWidget& w, QPalette::ColorRole role)
{
    return w.palette().color(role);
}

// The style is asked for its disabled version of the picture, with the options taken from the
// widget so that palette and state match. This reproduces what the button paints when disabled
// under the Fusion style that main sets.
QImage DisabledLook(const QWidget& w, const QImage& picture)
{
    QStyleOption option;
    option.initFrom(&w);
    return w.style()->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(picture), &option).toImage();
}

// The icon-sized patch of the grab at origin is compared with the icon composed over the
// background, so translucent pixels are judged as they appear over the dialog. The last argument
// of SameImage is passed as 1.
bool IconAt(const QImage& grab, const QImage& icon, QPoint origin, const QColor& background)
{
    return SameImage(Cut(grab, origin, icon.size()), Composed(icon, background), 1);
}

}  // namespace

class ButtonLookTest : public QObject {
    Q_OBJECT

private slots:
    // Each test function gets a new dialog, so disabling, hovering or a colour change cannot carry
    // over into the next test. cleanup destroys it again.
    void init()
    {
        Dialog = OpenDialog();
        QVERIFY(Dialog);
    }
    void cleanup() { Dialog.reset(); }

    void hoverEnterAndLeaveChangeTheLookAndTheIcon()
    {
        ProbeButton& button = *Dialog->Button;
        const QColor background = ButtonDialog::Background;
        // When idle, the darker icon is drawn and no frame is drawn, so both corners show the
        // dialog background.
        const QImage idle = GrabButton(button, "idle");
        QVERIFY(IconAt(idle, ProbeButton::CreateDarkerIcon(SearchIcon()), kIconOrigin, background));
        QCOMPARE(idle.pixel(0, 0), QColor(background).rgb());
        QCOMPARE(idle.pixel(kSize - 1, kSize - 1), QColor(background).rgb());

        // Hover is learned from events, so QTRY_VERIFY waits until MouseOver turns on before
        // grabbing.
        QTest::mouseMove(&button, QPoint(kSize / 2, kSize / 2));
        QTRY_VERIFY(button.MouseOver);
        const QImage hovered = GrabButton(button, "hovered");
        QVERIFY(IconAt(hovered, SearchIcon(), kIconOrigin, background));
        // Hovered, the plain icon is drawn with a raised edge: Light at the top-left corner and
        // Dark at the bottom-right.
        QCOMPARE(hovered.pixel(0, 0), QColor(PaletteColour(button, QPalette::Light)).rgb());
        QCOMPARE(hovered.pixel(kSize - 1, kSize - 1), QColor(PaletteColour(button, QPalette::Dark)).rgb());

        QTest::mouseMove(Dialog.get(), QPoint(10, 70));
        QTRY_VERIFY(!button.MouseOver);
        // Leaving must restore the idle look pixel for pixel.
        QCOMPARE(GrabButton(button, "left-again"), idle);
    }

    // Each offset style moves the pressed icon differently: style 0 by one pixel right and down,
    // style 1 by two pixels down only.
    void pressShiftsTheIcon_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QPoint>("shift");
        QTest::newRow("style 0") << 0 << QPoint(1, 1);
        QTest::newRow("style 1") << 1 << QPoint(0, 2);
    }
    void pressShiftsTheIcon()
    {
        QFETCH(int, style);
        QFETCH(QPoint, shift);
        ProbeButton& button = *Dialog->Button;
        QCOMPARE(button.SetPressedOffsetStyle(static_cast<quint8>(style), true), CButtonST::BTNST_OK);
        const QPoint centre(kSize / 2, kSize / 2);
        QTest::mouseMove(&button, centre);
        QTRY_VERIFY(button.MouseOver);
        // The grab is taken before the release, because releasing ends the pressed look.
        QTest::mousePress(&button, Qt::LeftButton, {}, centre);
        QVERIFY(button.isDown());
        const QImage pressed = GrabButton(button, QStringLiteral("pressed-style-%1").arg(style));
        QTest::mouseRelease(&button, Qt::LeftButton, {}, centre);
        QVERIFY(IconAt(pressed, SearchIcon(), kIconOrigin + shift, ButtonDialog::Background));
        // Sunken: shadow on the top and left edges, highlight on the bottom and right.
        QCOMPARE(pressed.pixel(0, 0), QColor(PaletteColour(button, QPalette::Dark)).rgb());
        QCOMPARE(pressed.pixel(kSize - 1, kSize - 1), QColor(PaletteColour(button, QPalette::Light)).rgb());
    }

    void checkedButtonShowsTheInIconWithoutShift()
    {
        ProbeButton& button = *Dialog->Button;
        // BS_AUTOCHECKBOX makes the button a check button, so OnSetCheck can put it in the checked
        // state.
        button.PreSubclassWindow(CButtonST::BS_AUTOCHECKBOX);
        QCOMPARE(button.OnSetCheck(CButtonST::BST_CHECKED), 0);
        const QImage checked = GrabButton(button, "checked");
        // Checked, the plain icon is drawn at the unshifted origin, with a sunken Dark corner at
        // the top-left.
        QVERIFY(IconAt(checked, SearchIcon(), kIconOrigin, ButtonDialog::Background));
        QCOMPARE(checked.pixel(0, 0), QColor(PaletteColour(button, QPalette::Dark)).rgb());
    }

    void disabledButtonDrawsTheDisabledLook()
    {
        ProbeButton& button = *Dialog->Button;
        button.setEnabled(false);
        const QImage disabled = GrabButton(button, "disabled");
        // The disabled look is generated from the darker icon, not from the plain one.
        const QImage expected = DisabledLook(button, ProbeButton::CreateDarkerIcon(SearchIcon()));
        QVERIFY(IconAt(disabled, expected, kIconOrigin, ButtonDialog::Background));
        // The negative check makes sure the disabled rendering really differs from the darker
        // icon, so the test above cannot pass by accident.
        QVERIFY(!IconAt(disabled, ProbeButton::CreateDarkerIcon(SearchIcon()), kIconOrigin,
                        ButtonDialog::Background));
    }

    void onlyAnInIconLooksTheSameHoveredOrNot()
    {
        ProbeButton& button = *Dialog->Button;
        // With a null out icon, the in icon is used in both states.
        button.SetIconHandles(SearchIcon(), QImage());
        const QImage idle = GrabButton(button, "in-only-idle");
        QTest::mouseMove(&button, QPoint(kSize / 2, kSize / 2));
        QTRY_VERIFY(button.MouseOver);
        const QImage hovered = GrabButton(button, "in-only-hovered");
        // The idle button shows the plain icon, not a darkened one, and its icon area equals the
        // hovered one exactly.
        QVERIFY(IconAt(idle, SearchIcon(), kIconOrigin, ButtonDialog::Background));
        QCOMPARE(Cut(idle, kIconOrigin, QSize(32, 32)), Cut(hovered, kIconOrigin, QSize(32, 32)));
    }

    // A non-flat button, as seen at its top-left corner, one pixel inside it, and at the
    // corner of its focus rectangle (which is inverted where drawn).
    void nonFlatFrames_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<bool>("blackFrame");
        QTest::addColumn<bool>("focusRect");
        // A black frame is expected when the button is focused or default, unless it is
        // transparent. A focus rectangle is expected only when it is focused.
        QTest::newRow("plain") << false << false << false << false << false;
        QTest::newRow("focused") << true << false << false << true << true;
        QTest::newRow("default") << false << true << false << true << false;
        QTest::newRow("default and transparent") << false << true << true << false << false;
    }
    void nonFlatFrames()
    {
        QFETCH(bool, focused);
        QFETCH(bool, isDefault);
        QFETCH(bool, transparent);
        QFETCH(bool, blackFrame);
        QFETCH(bool, focusRect);
        // This is a second, non-flat button in the dialog, destroyed at the end of the row.
        auto button = std::make_unique<ProbeButton>(Dialog.get());
        button->setGeometry(110, 30, kSize, kSize);
        button->SetFlat(false, true);
        if (transparent)
            button->SetTransparent(true);
        if (isDefault)
            button->OnSetStyle(CButtonST::BS_DEFPUSHBUTTON, true);
        button->show();
        if (focused)
            button->setFocus();
        QCOMPARE(button->hasFocus(), focused);
        const QImage look = GrabButton(*button, QString("nonflat-%1").arg(QTest::currentDataTag()));

        const QColor face = PaletteColour(*button, QPalette::Button);
        const QColor highlight = PaletteColour(*button, QPalette::Light);
        // A black frame takes the outermost ring, so the bevel moves one pixel in. With a frame,
        // Light is at (1,1), Midlight at (2,2) and Shadow at (kSize-2, kSize-2); without one they
        // start at (0,0).
        const int inner = blackFrame ? 1 : 0;
        if (blackFrame)
            QCOMPARE(look.pixel(0, 0), QColor(QColor(Qt::black)).rgb());
        QCOMPARE(look.pixel(inner, inner), QColor(highlight).rgb());
        QCOMPARE(look.pixel(inner + 1, inner + 1), QColor(PaletteColour(*button, QPalette::Midlight)).rgb());
        QCOMPARE(look.pixel(kSize - 1 - inner, kSize - 1 - inner), QColor(PaletteColour(*button, QPalette::Shadow)).rgb());
        const QPoint focusCorner(inner + 3, inner + 3);
        // The focus rectangle inverts the face colour. The bitwise complement is forced opaque, so
        // a face of (240,240,240) becomes (15,15,15).
        const QRgb inverted = ~face.rgb() | 0xFF000000u;
        // A transparent button does not paint the face colour under the focus corner, so the
        // inverted value cannot be predicted there.
        if (!transparent)
            QCOMPARE(look.pixel(focusCorner) == inverted, focusRect);
    }

    void flatFocusedButtonDrawsNoFocusRect()
    {
        ProbeButton& button = *Dialog->Button;
        button.setFocus();
        QVERIFY(button.hasFocus());
        const QImage look = GrabButton(button, "flat-focused");
        // Row 3 is where a non-flat button's focus rectangle begins, and for a flat focused button
        // it must be plain background across the whole width.
        for (int x = 0; x < kSize; ++x)
            QCOMPARE(look.pixel(x, 3), QColor(ButtonDialog::Background).rgb());
    }

    // A transparent button keeps its first copy of what lies behind it. Repainting the dialog in a
    // new colour does not change that copy. Calling SetTransparent(true) again takes a new copy,
    // and so does a PaletteChange event sent to the button.
    void transparentButtonKeepsTheBackgroundItFirstSaw()
    {
        ProbeButton& button = *Dialog->Button;
        const QImage first = GrabButton(button, "transparent-first");
        QCOMPARE(first.pixel(1, 1), QColor(ButtonDialog::Background).rgb());
        Dialog->Colour = QColor(200, 40, 40);
        Dialog->update();
        QCOMPARE(GrabButton(button, "transparent-cached").pixelColor(1, 1), ButtonDialog::Background);
        button.SetTransparent(true);
        QCOMPARE(GrabButton(button, "transparent-renewed").pixelColor(1, 1), QColor(200, 40, 40));
        // A change of the system colours drops the copy as well.
        Dialog->Colour = QColor(40, 40, 200);
        QEvent colourChange(QEvent::PaletteChange);
        QApplication::sendEvent(&button, &colourChange);
        QCOMPARE(GrabButton(button, "transparent-after-colour-change").pixelColor(1, 1), QColor(40, 40, 200));
    }

    void captionDrawing()
    {
        auto button = std::make_unique<ProbeButton>(Dialog.get());
        button->setGeometry(0, 0, 100, 30);
        button->setText(QStringLiteral("WWWW"));
        // ColorOut is set with blue as its second value. Enabled, more than ten blue pixels
        // appear. Disabled, no blue remains, and the caption is drawn with the palette's Dark and
        // Light colours instead.
        button->SetColor(CButtonST::ColorOut, QColor(255, 255, 255), QColor(0, 0, 255), false);
        button->show();
        // This counts pixels whose ARGB value equals the colour exactly, opaque alpha included.
        const auto count = [](const QImage& image, const QColor& colour) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += image.pixel(x, y) == colour.rgb();
            return n;
        };
        const QImage enabled = GrabButton(*button, "caption");
        QVERIFY(count(enabled, QColor(0, 0, 255)) > 10);
        button->setEnabled(false);
        const QImage disabled = GrabButton(*button, "caption-disabled");
        QCOMPARE(count(disabled, QColor(0, 0, 255)), 0);
        QVERIFY(count(disabled, PaletteColour(*button, QPalette::Dark)) > 10);
        QVERIFY(count(disabled, PaletteColour(*button, QPalette::Light)) > 10);
    }

    void bitmapsShowThroughTheirMask()
    {
        // The picture is an opaque red 8 by 8 square whose top-left 4 by 4 quarter is fully
        // transparent.
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(qRgba(255, 0, 0, 255));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                picture.setPixel(x, y, qRgba(0, 0, 0, 0));
        auto button = std::make_unique<ProbeButton>(Dialog.get());
        button->setGeometry(0, 0, 20, 20);
        button->SetColor(CButtonST::ColorOut, QColor(255, 255, 255), QColor(0, 0, 0), false);
        button->SetBitmaps(picture, QImage());
        button->show();
        const QImage look = GrabButton(*button, "bitmap");
        // Centred in 20 pixels, the 8-pixel picture starts at 6. Pixel (7,7) falls in the
        // transparent quarter and shows the first ColorOut colour, white. Pixel (12,12) falls in
        // the red part.
        QCOMPARE(look.pixel(6 + 1, 6 + 1), QColor(QColor(255, 255, 255)).rgb());
        QCOMPARE(look.pixel(6 + 6, 6 + 6), QColor(QColor(255, 0, 0)).rgb());
        button->setEnabled(false);
        const QImage disabled = GrabButton(*button, "bitmap-disabled");
        // Disabled, the red part is no longer drawn in its own colour.
        QVERIFY(disabled.pixel(6 + 6, 6 + 6) != qRgb(255, 0, 0));
    }

    void placeImage_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("hasCaption");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QRect>("image");
        QTest::addColumn<QRect>("caption");
        const QRect item(0, 0, 100, 40);
        // A 16 x 12 image in a 100 x 40 button with margins of 3.
        QTest::newRow("left, no caption") << 0 << false << false << QRect(42, 14, 58, 26) << item;
        QTest::newRow("left, caption") << 0 << true << false << QRect(3, 14, 97, 26) << QRect(19, 0, 81, 40);
        QTest::newRow("above, no caption") << 1 << false << false << QRect(42, 14, 58, 26) << item;
        QTest::newRow("above, caption") << 1 << true << false << QRect(42, 3, 58, 37) << QRect(0, 12, 100, 28);
        QTest::newRow("right, no caption: not centred vertically")
            << 2 << false << false << QRect(42, 0, 58, 40) << item;
        QTest::newRow("right, caption") << 2 << true << false << QRect(81, 14, 19, 26) << QRect(3, 0, 78, 40);
        QTest::newRow("other value") << 7 << false << false << item << item;
        QTest::newRow("left, no caption, pressed") << 0 << false << true << QRect(43, 15, 58, 26) << item;
    }
    void placeImage()
    {
        QFETCH(int, align);
        QFETCH(bool, hasCaption);
        QFETCH(bool, pressed);
        QFETCH(QRect, image);
        QFETCH(QRect, caption);
        ProbeButton button;
        button.resize(100, 40);
        button.SetAlign(static_cast<quint8>(align), false);
        QRect captionRect(0, 0, 100, 40);
        // captionRect is both input and output: it starts as the whole item and PlaceImage narrows
        // it to the space left for the caption.
        QCOMPARE(button.PlaceImage(hasCaption, QRect(0, 0, 100, 40), captionRect, pressed, 16, 12), image);
        QCOMPARE(captionRect, caption);
    }

private:
    // This is created in init and released in cleanup.
    std::unique_ptr<ButtonDialog> Dialog;
};

std::unique_ptr<QObject> MakeButtonLookTest()
{
    return std::make_unique<ButtonLookTest>();
}

#include "ButtonLookTest.moc"
