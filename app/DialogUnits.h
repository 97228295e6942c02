#pragma once
#include <QFont>
#include <QRect>
#include <QSize>

// Dialog units of a dialog template turned into pixels by the usual font-based rule: a
// horizontal unit is a quarter of the font's average character width, a vertical unit an
// eighth of its height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int BaseWidth() const { return BaseX; }
    int BaseHeight() const { return BaseY; }

    int X(int units) const;
    int Y(int units) const;
    QRect Rect(int x, int y, int width, int height) const;
    QSize Size(int width, int height) const;

private:
    int BaseX = 0;
    int BaseY = 0;
};
