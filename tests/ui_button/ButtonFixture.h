#pragma once
#include "controls/CButtonST.h"

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <memory>

// Gives the tests the button's state and its drawing steps.
class ProbeButton : public CButtonST {
public:
    using CButtonST::CButtonST;
    using CButtonST::Checked;
    using CButtonST::CheckMode;
    using CButtonST::CreateDarkerIcon;
    using CButtonST::CreateGrayIcon;
    using CButtonST::Icons;
    using CButtonST::IsDefault;
    using CButtonST::LinkUrl;
    using CButtonST::MenuShown;
    using CButtonST::MouseOver;
    using CButtonST::PlaceImage;
    using CButtonST::PressedOffset;
    using CButtonST::ToolTip;
};

// A dialog painted in one colour with an edit before the button and one after it, the
// button set up as the file dialogs set up their search button: the search icon with a
// darker out icon, the tooltip and the parent's background.
class ButtonDialog : public QWidget {
public:
    static constexpr int ButtonSize = 40;
    static inline const QColor Background{90, 150, 60};

    ButtonDialog();
    void paintEvent(QPaintEvent*) override;

    QColor Colour = Background;
    QLineEdit* Before;
    ProbeButton* Button;
    QLineEdit* After;
};

// Shows the dialog and waits until it is on screen and active.
bool ShowDialog(QWidget& dialog);

// A new dialog on screen, the mouse on it away from the button; none when it did not show.
std::unique_ptr<ButtonDialog> OpenDialog();

// The button as it is drawn now; also written to the grab folder under the name.
QImage GrabButton(QWidget& button, const QString& name);

// The in icon of the search button and its picture composed over a background colour.
QImage SearchIcon();
QImage Composed(const QImage& icon, const QColor& background);

// The cut of image at origin with size of picture.
QImage Cut(const QImage& image, QPoint origin, QSize size);

// Whether two images of one size differ nowhere by more than tolerance in any channel.
bool SameImage(const QImage& a, const QImage& b, int tolerance = 0);
