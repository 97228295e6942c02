// What the button does: hover tracking, clicks in its modes, focus on disabling, the
// default-button protocol, tooltip, menu, link and cursor.
#include "ButtonFixture.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <memory>
#include <vector>

namespace {

const QPoint kCentre(ButtonDialog::ButtonSize / 2, ButtonDialog::ButtonSize / 2);

// Collects the commands posted to it by the button's menu.
class CommandSink : public QObject {
public:
    std::vector<int> Commands;
    bool event(QEvent* event) override
    {
        if (event->type() == CButtonST::CommandEvent::EventType()) {
            Commands.push_back(static_cast<CButtonST::CommandEvent*>(event)->CommandId);
            return true;
        }
        return QObject::event(event);
    }
};

// Remembers the messages sent to it.
class MessageLog : public platform::MessageTarget {
public:
    struct Message {
        uint32_t Id;
        uintptr_t WParam;
        intptr_t LParam;
    };
    std::vector<Message> Messages;
    intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        Messages.push_back({message, wParam, lParam});
        return 0;
    }
};

class UrlSink : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened.append(url); }
};

}  // namespace

class ButtonBehaviourTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        Dialog = OpenDialog();
        QVERIFY(Dialog);
    }
    void cleanup() { Dialog.reset(); }

    void draggingOntoTheButtonGivesNoHover()
    {
        ProbeButton& button = *Dialog->Button;
        QMouseEvent drag(QEvent::MouseMove, QPointF(kCentre), button.mapToGlobal(QPointF(kCentre)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &drag);
        QVERIFY(!button.MouseOver);
        QTest::mouseMove(&button, kCentre + QPoint(1, 0));
        QTRY_VERIFY(button.MouseOver);
    }

    void hoverNeedsAFlatButton()
    {
        ProbeButton& button = *Dialog->Button;
        button.SetFlat(false, true);
        QTest::mouseMove(&button, kCentre);
        QTest::qWait(20);
        QVERIFY(!button.MouseOver);
    }

    void hoverEnds_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("focus goes elsewhere") << "focus";
        QTest::newRow("button disabled") << "disable";
        QTest::newRow("window blocked by a modal dialog") << "modal";
        QTest::newRow("window deactivated") << "deactivate";
    }
    void hoverEnds()
    {
        QFETCH(QString, how);
        ProbeButton& button = *Dialog->Button;
        button.setFocus();
        QTest::mouseMove(&button, kCentre);
        QTRY_VERIFY(button.MouseOver);
        std::unique_ptr<QWidget> other;
        if (how == "focus") {
            Dialog->After->setFocus();
        } else if (how == "disable") {
            button.setEnabled(false);
        } else if (how == "modal") {
            auto modal = std::make_unique<QDialog>(Dialog.get());
            modal->setModal(true);
            modal->show();
            other = std::move(modal);
        } else {
            other = std::make_unique<QWidget>();
            other->show();
            other->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(other.get()));
        }
        QTRY_VERIFY(!button.MouseOver);
    }

    void hoverInAnInactiveWindowFollowsAlwaysTrack_data()
    {
        QTest::addColumn<bool>("alwaysTrack");
        QTest::newRow("always track") << true;
        QTest::newRow("only while a window is active") << false;
    }
    void hoverInAnInactiveWindowFollowsAlwaysTrack()
    {
        QFETCH(bool, alwaysTrack);
        ProbeButton& button = *Dialog->Button;
        button.SetAlwaysTrack(alwaysTrack);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.hide();
        QTRY_VERIFY(QApplication::activeWindow() == nullptr);
        QTest::mouseMove(&button, kCentre);
        QTest::qWait(20);
        QCOMPARE(button.MouseOver, alwaysTrack);
    }

    void doubleClickGivesTwoClicks()
    {
        // Through the window, as the window system delivers it: press, release, press,
        // double click, release.
        QSignalSpy clicks(Dialog->Button, &QAbstractButton::clicked);
        QTest::mouseDClick(Dialog->windowHandle(), Qt::LeftButton, {}, Dialog->Button->mapTo(Dialog.get(), kCentre));
        QCOMPARE(clicks.count(), 2);
    }

    void disabledButtonIgnoresClicks()
    {
        ProbeButton& button = *Dialog->Button;
        QSignalSpy clicks(&button, &QAbstractButton::clicked);
        button.setEnabled(false);
        QTest::mouseClick(&button, Qt::LeftButton, {}, kCentre);
        QCOMPARE(clicks.count(), 0);
        QVERIFY(!button.hasFocus());
    }

    void disablingMovesTheFocusToTheNextTabStop_data()
    {
        QTest::addColumn<bool>("buttonHasFocus");
        QTest::newRow("from the button") << true;
        QTest::newRow("from another control") << false;
    }
    void disablingMovesTheFocusToTheNextTabStop()
    {
        QFETCH(bool, buttonHasFocus);
        QWidget* first = buttonHasFocus ? static_cast<QWidget*>(Dialog->Button) : Dialog->Before;
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());
        Dialog->Button->setEnabled(false);
        QTRY_VERIFY(Dialog->After->hasFocus());
    }

    void disablingWithoutAnotherTabStopFocusesTheParent()
    {
        Dialog->Before->setEnabled(false);
        Dialog->After->setEnabled(false);
        Dialog->Button->setFocus();
        Dialog->Button->setEnabled(false);
        QTRY_VERIFY(Dialog->hasFocus());
    }

    void clickingTakesTheFocus()
    {
        Dialog->Before->setFocus();
        QTest::mouseClick(Dialog->Button, Qt::LeftButton, {}, kCentre);
        QVERIFY(Dialog->Button->hasFocus());
    }

    void checkModeTogglesBeforeTheOwnerHearsOfTheClick()
    {
        ProbeButton& button = *Dialog->Button;
        button.PreSubclassWindow(CButtonST::BS_AUTOCHECKBOX);
        QVERIFY(button.CheckMode);
        std::vector<int> seen;
        connect(&button, &QAbstractButton::clicked, &button, [&] { seen.push_back(button.IsChecked()); });
        QTest::mouseClick(&button, Qt::LeftButton, {}, kCentre);
        QTest::mouseClick(&button, Qt::LeftButton, {}, kCentre);
        QCOMPARE(seen, (std::vector<int>{1, 0}));
    }

    void checkMessages_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("expected");
        QTest::newRow("unchecked") << CButtonST::BST_UNCHECKED << 0;
        QTest::newRow("checked") << CButtonST::BST_CHECKED << 1;
        QTest::newRow("indeterminate checks") << CButtonST::BST_INDETERMINATE << 1;
        QTest::newRow("other values uncheck") << 7 << 0;
    }
    void checkMessages()
    {
        QFETCH(int, state);
        QFETCH(int, expected);
        ProbeButton& button = *Dialog->Button;
        button.PreSubclassWindow(CButtonST::BS_CHECKBOX);
        button.OnSetCheck(CButtonST::BST_CHECKED);
        QCOMPARE(button.OnSetCheck(state), 0);
        QCOMPARE(button.OnGetCheck(), expected);
    }

    void checkStateNeedsCheckMode()
    {
        ProbeButton& button = *Dialog->Button;
        QCOMPARE(button.SetChecked(true, true), CButtonST::BTNST_OK);
        QCOMPARE(button.IsChecked(), 0);
        QSignalSpy clicks(&button, &QAbstractButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton, {}, kCentre);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(button.IsChecked(), 0);
    }

    void subclassingRecordsTheStyle_data()
    {
        QTest::addColumn<quint32>("style");
        QTest::addColumn<bool>("checkMode");
        QTest::addColumn<bool>("isDefault");
        QTest::newRow("push button") << CButtonST::BS_PUSHBUTTON << false << false;
        QTest::newRow("default push button") << CButtonST::BS_DEFPUSHBUTTON << false << true;
        QTest::newRow("check box") << CButtonST::BS_CHECKBOX << true << false;
        QTest::newRow("auto check box") << CButtonST::BS_AUTOCHECKBOX << true << false;
        QTest::newRow("radio button has the bit too") << quint32{0x9} << false << false;
        QTest::newRow("auto radio button") << quint32{0x6} << true << false;
    }
    void subclassingRecordsTheStyle()
    {
        QFETCH(quint32, style);
        QFETCH(bool, checkMode);
        QFETCH(bool, isDefault);
        ProbeButton button;
        button.PreSubclassWindow(style | 0x10000);
        QCOMPARE(button.CheckMode, checkMode);
        QCOMPARE(button.IsDefault, isDefault);
        QCOMPARE(button.GetButtonStyle() & CButtonST::BS_TYPEMASK, CButtonST::BS_OWNERDRAW);
    }

    void defaultButtonProtocol()
    {
        ProbeButton& button = *Dialog->Button;
        QCOMPARE(button.OnGetDlgCode() & 0x30, CButtonST::DLGC_UNDEFPUSHBUTTON);
        button.OnSetStyle(CButtonST::BS_DEFPUSHBUTTON, true);
        QVERIFY(button.IsDefault);
        QCOMPARE(button.GetButtonStyle() & CButtonST::BS_TYPEMASK, CButtonST::BS_OWNERDRAW);
        QCOMPARE(button.OnGetDlgCode() & 0x30, CButtonST::DLGC_DEFPUSHBUTTON);
        button.OnSetStyle(CButtonST::BS_CHECKBOX, true);
        QVERIFY(button.IsDefault);
        button.OnSetStyle(CButtonST::BS_PUSHBUTTON, true);
        QVERIFY(!button.IsDefault);
        QCOMPARE(button.OnGetDlgCode() & 0x30, CButtonST::DLGC_UNDEFPUSHBUTTON);
    }

    void pressedOffsetStyles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("result");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("0") << 0 << CButtonST::BTNST_OK << QPoint(1, 1);
        QTest::newRow("1") << 1 << CButtonST::BTNST_OK << QPoint(0, 2);
        QTest::newRow("2 is refused") << 2 << CButtonST::BTNST_INVALIDPRESSEDSTYLE << QPoint(0, 2);
    }
    void pressedOffsetStyles()
    {
        QFETCH(int, style);
        QFETCH(int, result);
        QFETCH(QPoint, offset);
        ProbeButton button;
        button.SetPressedOffsetStyle(1, false);
        QCOMPARE(button.SetPressedOffsetStyle(static_cast<quint8>(style), false), result);
        QCOMPARE(button.PressedOffset, offset);
    }

    void tooltipKeepsOneToolWithTheLastText()
    {
        ProbeButton& button = *Dialog->Button;
        button.SetTipText(QStringLiteral("Second text"), true);
        button.SetTipText(QString(), false);
        QCOMPARE(button.ToolTip.GetToolCount(), 1);
        QCOMPARE(button.ToolTip.GetText(1), QStringLiteral("Second text"));
        QVERIFY(button.ToolTip.IsActive());

        QHelpEvent help(QEvent::ToolTip, kCentre, button.mapToGlobal(kCentre));
        QApplication::sendEvent(&button, &help);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Second text"));
        QToolTip::hideText();
    }

    void longTipsWrapAtTheMaximumWidth()
    {
        ProbeButton& button = *Dialog->Button;
        const QString text = QStringLiteral("Search every folder below the chosen one for tables ").repeated(4);
        button.SetTipText(text, true);
        QHelpEvent help(QEvent::ToolTip, kCentre, button.mapToGlobal(kCentre));
        QApplication::sendEvent(&button, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().startsWith(QStringLiteral("<table width=\"400\">")));
        QToolTip::hideText();
    }

    void inactiveTooltipShowsNothing()
    {
        ProbeButton button;
        button.SetTipText(QStringLiteral("Hidden"), false);
        QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
        QApplication::sendEvent(&button, &help);
        QVERIFY(QToolTip::text().isEmpty());
    }

    void menuOpensBelowTheButtonAndPostsTheChosenCommand()
    {
        ProbeButton& button = *Dialog->Button;
        auto* menu = new QMenu;
        QMenu* submenu = menu->addMenu(QStringLiteral("Commands"));
        submenu->addAction(QStringLiteral("First"))->setData(501);
        submenu->addAction(QStringLiteral("Second"))->setData(502);
        CommandSink owner;
        MessageLog callback;
        button.SetMenu(menu, &owner, false);
        button.SetMenuCallback({&callback, 0xC123, 77});

        bool pressedWhileOpen = false;
        QPoint openedAt;
        QTimer::singleShot(50, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(popup);
            openedAt = popup->pos();
            pressedWhileOpen = button.MenuShown
                               && GrabButton(button, "menu-open").pixel(0, 0) == button.palette().color(QPalette::Dark).rgb();
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        });
        QSignalSpy clicks(&button, &QAbstractButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton, {}, kCentre);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(pressedWhileOpen);
        QVERIFY(!button.MenuShown);
        QCOMPARE(openedAt, button.mapToGlobal(QPoint(0, button.height())));
        QCOMPARE(callback.Messages.size(), size_t{1});
        QCOMPARE(callback.Messages[0].Id, 0xC123u);
        QCOMPARE(callback.Messages[0].WParam, reinterpret_cast<uintptr_t>(submenu));
        QCOMPARE(callback.Messages[0].LParam, intptr_t{77});
        QVERIFY(owner.Commands.empty());
        QTRY_COMPARE(owner.Commands, (std::vector<int>{502}));
    }

    void linkOpensOnClick()
    {
        UrlSink sink;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &sink, "Open");
        ProbeButton& button = *Dialog->Button;
        const QString longLink = QStringLiteral("https://example.org/") + QString(300, QLatin1Char('a'));
        QCOMPARE(button.SetLinkUrl(longLink), CButtonST::BTNST_OK);
        QCOMPARE(button.LinkUrl.size(), 259);
        button.SetLinkUrl(QStringLiteral("https://example.org/help"));
        QTest::mouseClick(&button, Qt::LeftButton, {}, kCentre);
        button.SetLinkUrl(QString());
        QTest::mouseClick(&button, Qt::LeftButton, {}, kCentre);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(sink.Opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/help"))});
    }

    void cursorIsShownOverTheButton()
    {
        ProbeButton& button = *Dialog->Button;
        button.SetBtnCursor(QCursor(Qt::PointingHandCursor));
        QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
        button.SetBtnCursor(std::nullopt);
        QVERIFY(!button.testAttribute(Qt::WA_SetCursor));
    }

    void colourChangeResetsTheColours()
    {
        ProbeButton button(Dialog.get());
        button.resize(ButtonDialog::ButtonSize, ButtonDialog::ButtonSize);
        button.SetColor(CButtonST::ColorOut, QColor(1, 2, 3), QColor(4, 5, 6), true);
        QCOMPARE(GrabButton(button, "colours-own").pixel(kCentre), qRgb(1, 2, 3));
        QPalette changed = button.palette();
        changed.setColor(QPalette::Button, QColor(10, 20, 30));
        button.setPalette(changed);
        QCOMPARE(GrabButton(button, "colours-reset").pixel(kCentre), qRgb(10, 20, 30));
    }

private:
    std::unique_ptr<ButtonDialog> Dialog;
};

std::unique_ptr<QObject> MakeButtonBehaviourTest()
{
    return std::make_unique<ButtonBehaviourTest>();
}

#include "ButtonBehaviourTest.moc"
