#include "app/ShellDialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

QFont TemplateFont()
{
    QFont font = QApplication::font();
    font.setPointSize(8);
    return font;
}

}  // namespace

ShellDialog::ShellDialog(QWidget* parent, int widthUnits, int heightUnits, const QString& caption)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      HasOwnParent(parent != nullptr), TemplateUnits(TemplateFont())
{
    setFont(TemplateFont());
    setWindowTitle(caption);
    setFixedSize(TemplateUnits.Size(widthUnits, heightUnits));
}

ShellDialog::~ShellDialog() = default;

int ShellDialog::DoModal()
{
    delete Area;
    Area = new QWidget(this);
    Area->setGeometry(rect());
    CreateControls(Area);
    Area->show();
    if (OnInitDialog())
        FocusFirstTabStop();
    if (!HasOwnParent)
        OwnByActiveWindow();
    return exec();
}

void ShellDialog::EndDialog(int result)
{
    done(result);
}

void ShellDialog::reject()
{
    OnCancel();
}

QGroupBox* ShellDialog::AddGroupBox(const QString& title, int x, int y, int width, int height)
{
    auto* box = Place(new QGroupBox(title, Area), x, y, width, height);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->lower();
    return box;
}

QLabel* ShellDialog::AddStatic(const QString& text, int x, int y, int width, int height)
{
    auto* label = Place(new QLabel(text, Area), x, y, width, height);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QPushButton* ShellDialog::AddButton(const QString& text, const char* idName, int x, int y, int width,
                                    int height)
{
    auto* button = Place(new QPushButton(text, Area), x, y, width, height);
    button->setObjectName(QLatin1String(idName));
    return button;
}

void ShellDialog::OwnByActiveWindow()
{
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    if (!owner || owner == this)
        return;
    winId();
    if (QWindow* window = windowHandle())
        window->setTransientParent(owner->window()->windowHandle());
    QRect place = geometry();
    place.moveCenter(owner->window()->frameGeometry().center());
    move(place.topLeft());
}

void ShellDialog::FocusFirstTabStop()
{
    for (QWidget* widget = Area->nextInFocusChain(); widget && widget != Area;
         widget = widget->nextInFocusChain()) {
        if (Area->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus)
            && widget->isEnabledTo(this) && widget->isVisibleTo(this)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
