#include "app/DialogUnits.h"

#include <QFontMetrics>
#include <QString>

namespace {

// Rounded a * b / c, the way dialog units are scaled.
int MulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>((product + (product >= 0 ? c / 2 : -c / 2)) / c);
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The average width of the 52 letters, rounded, as the dialog manager measures it.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    BaseX = (letters / 26 + 1) / 2;
    BaseY = metrics.height();
    if (BaseX < 1)
        BaseX = 1;
    if (BaseY < 1)
        BaseY = 1;
}

int DialogUnits::X(int units) const
{
    return MulDiv(units, BaseX, 4);
}

int DialogUnits::Y(int units) const
{
    return MulDiv(units, BaseY, 8);
}

QRect DialogUnits::Rect(int x, int y, int width, int height) const
{
    return QRect(X(x), Y(y), X(width), Y(height));
}

QSize DialogUnits::Size(int width, int height) const
{
    return QSize(X(width), Y(height));
}
