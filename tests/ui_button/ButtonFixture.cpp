#include "ButtonFixture.h"

#include "controls/ResourceImages.h"

#include <QDir>
#include <QPainter>
#include <QTest>
#include <cstdlib>

ButtonDialog::ButtonDialog()
{
    resize(200, 80);
    Before = new QLineEdit(this);
    Before->setGeometry(5, 5, 40, 20);
    Button = new ProbeButton(this);
    Button->setGeometry(60, 20, ButtonSize, ButtonSize);
    Button->PreSubclassWindow(CButtonST::BS_PUSHBUTTON);
    Button->SetIconById(resources::IDI_SEARCH, CButtonST::ICON_OUT_DARKER);
    Button->SetTipText(QStringLiteral("Search file(s)..."), true);
    Button->SetTransparent(false);
    After = new QLineEdit(this);
    After->setGeometry(120, 5, 40, 20);
}

void ButtonDialog::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Colour);
}

bool ShowDialog(QWidget& dialog)
{
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowExposed(&dialog) && QTest::qWaitForWindowActive(&dialog);
}

std::unique_ptr<ButtonDialog> OpenDialog()
{
    auto dialog = std::make_unique<ButtonDialog>();
    if (!ShowDialog(*dialog))
        return nullptr;
    // Qt drops a move to where the cursor already is: every test starts from here.
    QTest::mouseMove(dialog.get(), QPoint(190, 75));
    return dialog;
}

QImage GrabButton(QWidget& button, const QString& name)
{
    const QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(QStringLiteral(GRAB_FOLDER));
    image.save(QStringLiteral(GRAB_FOLDER "/%1.png").arg(name));
    return image;
}

QImage SearchIcon()
{
    return resources::LoadIcon(resources::IDI_SEARCH, QSize());
}

QImage Composed(const QImage& icon, const QColor& background)
{
    QImage image(icon.size(), QImage::Format_RGB32);
    image.fill(background);
    QPainter(&image).drawImage(0, 0, icon);
    return image;
}

QImage Cut(const QImage& image, QPoint origin, QSize size)
{
    return image.copy(QRect(origin, size)).convertToFormat(QImage::Format_RGB32);
}

bool SameImage(const QImage& a, const QImage& b, int tolerance)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                || std::abs(qBlue(p) - qBlue(q)) > tolerance)
                return false;
        }
    return true;
}
