#pragma once
#include "support/QtTestClasses.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <string>

class QWidget;
class ShellDialog;

// ---- test classes, registered by name -------------------------------------------------------

#define REGISTER_DIALOG_TEST(Class, name) REGISTER_QT_TEST_CLASS(Class, name)

// ---- driving modal windows ---------------------------------------------------------------------

// Runs action once the top modal window is one for which match holds, is shown and active.
// Delete the returned watcher to give up waiting.
QPointer<QTimer> WhenModal(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> action);

template <typename Window>
QPointer<QTimer> WhenModal(std::function<void(Window*)> action)
{
    return WhenModal([](QWidget* w) { return qobject_cast<Window*>(w) != nullptr; },
                     [action](QWidget* w) { action(qobject_cast<Window*>(w)); });
}

// What a message box showed.
struct SeenMessage {
    bool Shown = false;
    QString Text;
    QString Caption;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    QWidget* Owner = nullptr;
};

// Answers the next message box by clicking answer, after noting what it showed.
QPointer<QTimer> AnswerMessageBox(SeenMessage& seen, QMessageBox::StandardButton answer = QMessageBox::Ok);

// Shows dialog modally and runs steps once it is up; returns what DoModal returned. Should
// the steps leave it open, it is ended with -1 after a while so that a failing test ends.
// Watchers of WhenModal that are still waiting when the dialog has ended are dropped.
int RunModal(ShellDialog& dialog, const std::function<void()>& steps);

// A left click at the centre of widget, through the window system.
void Click(QWidget* widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key press and release sent to the active window, through the window system.
void PressKey(QWidget* window, Qt::Key key);

// A control of dialog by its object name (its control id's name); fails the test when missing.
template <typename Control>
Control* Find(QWidget* dialog, const char* name)
{
    return dialog->findChild<Control*>(QLatin1String(name));
}

// Saves a picture of the widget under the build folder for a look by eye.
void SaveGrab(QWidget* widget, const QString& name);
