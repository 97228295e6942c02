#include "app/ShellMessageBox.h"

#include "app/AppMessageBox.h"

#include <QMessageBox>

namespace shell {

namespace {

MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}

QMessageBox::Icon ToQtIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Question: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

BoxAnswer ShowMessageBox(QWidget* owner, const QString& text, BoxIcon icon, BoxButtons buttons)
{
    MessageBoxRequest request {owner, appmessages::ApplicationTitle(), text, icon, buttons};
    if (Handler())
        return Handler()(request);
    const bool yesNo = buttons == BoxButtons::YesNo;
    QMessageBox box(ToQtIcon(icon), request.Caption, text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner);
    if (yesNo)
        box.setEscapeButton(QMessageBox::No);
    const int pressed = box.exec();
    if (!yesNo)
        return BoxAnswer::Ok;
    return pressed == QMessageBox::Yes ? BoxAnswer::Yes : BoxAnswer::No;
}

void SetMessageBoxHandler(MessageBoxHandler handler)
{
    Handler() = std::move(handler);
}

}  // namespace shell
