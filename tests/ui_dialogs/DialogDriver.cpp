/*
 * These helpers let tests act inside modal dialogs that block in their own event loops. WhenModal
 * polls on a timer until the active modal widget matches, is shown, exposed and active, then runs
 * its action once. AnswerMessageBox builds on it to record a message box and press a button.
 * RunModal schedules its steps with WhenModal, blocks in DoModal with a safety timer behind it,
 * and afterwards deletes watchers that never fired, because they refer to the caller's locals.
 */
#include "DialogDriver.h"

#include "app/ShellDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWindow>

QPointer<QTimer> WhenModal(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> action)
{
    // The watcher is parented to the application and given a fixed name, so RunModal can find and
    // delete any that are left over.
    auto* watcher = new QTimer(qApp);
    watcher->setObjectName(QStringLiteral("modal-watcher"));
    watcher->setInterval(10);
    QObject::connect(watcher, &QTimer::timeout, watcher, [watcher, match, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !match(modal))
            return;
        // A window that is not yet exposed cannot take input, so the check is retried on the next
        // tick.
        if (modal->windowHandle() && !modal->windowHandle()->isExposed())
            return;
        // The timer is stopped before the action runs. An action that opens a nested modal loop
        // would otherwise let this timer fire again and repeat itself.
        watcher->stop();
        watcher->deleteLater();
        modal->activateWindow();
        (void)QTest::qWaitForWindowActive(modal);
        action(modal);
    });
    watcher->start();
    return watcher;
}

QPointer<QTimer> AnswerMessageBox(SeenMessage& seen, QMessageBox::StandardButton answer)
{
    return WhenModal<QMessageBox>([&seen, answer](QMessageBox* box) {
        seen.Shown = true;
        seen.Text = box->text();
        seen.Caption = box->windowTitle();
        seen.Icon = box->icon();
        seen.Buttons = box->standardButtons();
        seen.Owner = box->parentWidget();
        // If the box has no button for the requested answer, it is ended with -1 so the code under
        // test still returns.
        if (QAbstractButton* button = box->button(answer))
            Click(button);
        else
            box->done(-1);
    });
}

int RunModal(ShellDialog& dialog, const std::function<void()>& steps)
{
    WhenModal([&dialog](QWidget* w) { return w == &dialog; }, [steps](QWidget*) { steps(); });
    // The safety timer gives up after 200 ticks of 100 ms, about 20 seconds. It ends the top modal
    // dialog first, so the dialog itself is reached on a later tick.
    QTimer safety;
    safety.setInterval(100);
    int ticks = 0;
    QObject::connect(&safety, &QTimer::timeout, &dialog, [&] {
        if (++ticks < 200)
            return;
        // Whatever modal window is left over goes first, then the dialog.
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->done(-1);
    });
    safety.start();
    const int result = dialog.DoModal();
    // Watchers still waiting refer to the steps' variables, which are about to go.
    qDeleteAll(qApp->findChildren<QTimer*>(QStringLiteral("modal-watcher"), Qt::FindDirectChildrenOnly));
    return result;
}

void Click(QWidget* widget, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(widget, Qt::LeftButton, modifiers, widget->rect().center());
}

void PressKey(QWidget* window, Qt::Key key)
{
    QTest::keyClick(window->windowHandle(), key);
}

void SaveGrab(QWidget* widget, const QString& name)
{
    // The folder is created first, because saving an image does not create missing directories.
    QDir().mkpath(QStringLiteral(GRAB_FOLDER));
    widget->grab().save(QStringLiteral(GRAB_FOLDER "/%1.png").arg(name));
}
