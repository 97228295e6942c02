#include "app/DialogKeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

DialogKeyFilter::DialogKeyFilter(QWidget* dialog) : QObject(dialog), Dialog(dialog)
{
    // Key events go to the focused control first: only an application-wide filter sees
    // them before it does.
    QCoreApplication::instance()->installEventFilter(this);
}

bool DialogKeyFilter::IsNeutralisedKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

bool DialogKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget*>(watched)->window() != Dialog)
        return false;
    return IsNeutralisedKey(static_cast<QKeyEvent*>(event)->key());
}
