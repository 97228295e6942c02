// The About box: its texts and links, dragging it by its own surface, closing it.
#include "DialogDriver.h"

#include "app/AppMessageBox.h"
#include "app/CMarlockAboutDlg.h"

#include <QLabel>
#include <QTest>
#include <QUrl>

// Every test swaps in a recording link opener, so clicks never leave the process, and Opened shows
// which addresses were asked for.
class AboutTest : public QObject {
    Q_OBJECT

    QList<QUrl> Opened;

    void NoteLinks(CMarlockAboutDlg& about)
    {
        // The opener returns true to report the link as opened, after noting its address.
        about.SetLinkOpener([this](const QUrl& url) {
            Opened << url;
            return true;
        });
    }

private slots:
    // Links opened in an earlier test or data row must not count in the next one.
    void init() { Opened.clear(); }

    void showsTheTitleTheLinksAndTheCopyright()
    {
        CMarlockAboutDlg about;
        NoteLinks(about);
        // The dialog is shown once and ended at once, so that its controls are built and laid out
        // before they are inspected.
        RunModal(about, [&] { about.EndDialog(ShellDialog::IDOK); });
        const QString title = appmessages::ApplicationTitle();
        QCOMPARE(about.windowTitle(), title);
        auto* titleLabel = Find<QLabel>(&about, "IDC_TITLE_TEXT");
        auto* copyright = Find<QLabel>(&about, "IDC_COPYRIGHT_TEXT");
        QCOMPARE(titleLabel->text(), title);
        QCOMPARE(copyright->text(), QString::fromUtf8(CMarlockAboutDlg::kCopyright));
        for (QLabel* label : {titleLabel, copyright}) {
            // Both labels use the family of the dialog's LabelFont, set DemiBold.
            QCOMPARE(label->font().family(), about.LabelFont.family());
            QCOMPARE(label->font().weight(), QFont::DemiBold);
        }
        QCOMPARE(Find<QWidget>(&about, "IDC_WEBSITE_LINK")->toolTip(), QString("Company website"));
        QCOMPARE(Find<QWidget>(&about, "IDC_SUPPORT_LINK")->toolTip(), QString("Support email address"));
        QCOMPARE(Find<QWidget>(&about, "IDC_SALES_LINK")->toolTip(), QString("Sales email address"));
        auto* banner = Find<QLabel>(&about, "IDB_ABOUT_BANNER");
        QVERIFY(!banner->pixmap().isNull());
        QCOMPARE(banner->pixmap().size(), QSize(395, 85));
        // The banner's geometry must equal what Units().Rect gives for (0,0,263,52), while its
        // pixmap stays 395 by 85.
        QCOMPARE(banner->geometry(), about.Units().Rect(0, 0, 263, 52));
    }

    // For each link, the button's text must equal the dialog's constant and a click must request
    // exactly one address: http for the web site and mailto for the two mail links.
    void linksOpenTheirAddress_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("web site") << "IDC_WEBSITE_LINK" << CMarlockAboutDlg::kWebSite
                                  << QUrl("http://www.dorvane.example");
        QTest::newRow("support") << "IDC_SUPPORT_LINK" << CMarlockAboutDlg::kSupportAddress
                                 << QUrl("mailto:support@dorvane.example");
        QTest::newRow("sales") << "IDC_SALES_LINK" << CMarlockAboutDlg::kSalesAddress
                               << QUrl("mailto:sales@dorvane.example");
    }

    void linksOpenTheirAddress()
    {
        QFETCH(QString, link);
        QFETCH(QString, text);
        QFETCH(QUrl, url);
        CMarlockAboutDlg about;
        NoteLinks(about);
        QString shown;
        bool stillOpen = false;
        RunModal(about, [&] {
            auto* button = Find<QAbstractButton>(&about, qPrintable(link));
            shown = button->text();
            Click(button);
            // Visibility is read right after the click, before the steps end the dialog, so it
            // shows that following a link does not close the box.
            stillOpen = about.isVisible();
            about.EndDialog(ShellDialog::IDOK);
        });
        QCOMPARE(shown, text);
        QCOMPARE(Opened, QList<QUrl> {url});
        QVERIFY(stillOpen);
    }

    void okAndTheCloseBoxCloseIt()
    {
        CMarlockAboutDlg about;
        NoteLinks(about);
        // The same dialog object is shown twice: the OK button ends it with IDOK, and closing the
        // window ends it with IDCANCEL.
        QCOMPARE(RunModal(about, [&] { Click(Find<QWidget>(&about, "IDOK")); }), int(ShellDialog::IDOK));
        QCOMPARE(RunModal(about, [&] { about.close(); }), int(ShellDialog::IDCANCEL));
    }

    // Pressing on the box's own surface and moving the mouse moves the box; a link keeps its click.
    void dragsByItsOwnSurface_data()
    {
        QTest::addColumn<QString>("pressOn");
        QTest::addColumn<bool>("moves");
        QTest::newRow("empty point") << "" << true;
        QTest::newRow("title") << "IDC_TITLE_TEXT" << true;
        QTest::newRow("banner") << "IDB_ABOUT_BANNER" << true;
        QTest::newRow("link") << "IDC_SALES_LINK" << false;
    }

    void dragsByItsOwnSurface()
    {
        QFETCH(QString, pressOn);
        QFETCH(bool, moves);
        CMarlockAboutDlg about;
        NoteLinks(about);
        QPoint before, after;
        RunModal(about, [&] {
            // An empty name means the press goes to the dialog itself, at x 8 and half its height.
            // Otherwise it goes to the centre of the named child.
            QWidget* target = pressOn.isEmpty() ? static_cast<QWidget*>(&about) : Find<QWidget>(&about, qPrintable(pressOn));
            const QPoint start = pressOn.isEmpty() ? QPoint(8, about.height() / 2) : target->rect().center();
            before = about.pos();
            QTest::mousePress(target, Qt::LeftButton, {}, start);
            QTest::mouseMove(target, start + QPoint(30, 20));
            QTest::mouseRelease(target, Qt::LeftButton, {}, start + QPoint(30, 20));
            after = about.pos();
            about.EndDialog(ShellDialog::IDOK);
        });
        // A drag of (30,20) must move the dialog by exactly that amount, while pressing on a link
        // moves nothing.
        QCOMPARE(after - before, moves ? QPoint(30, 20) : QPoint(0, 0));
    }

    // Showing the same object a second time must look identical, so nothing from the first showing
    // changes what is drawn.
    void aSecondShowingLooksTheSame()
    {
        CMarlockAboutDlg about;
        NoteLinks(about);
        QImage first, second;
        RunModal(about, [&] {
            first = about.grab().toImage();
            about.EndDialog(ShellDialog::IDOK);
        });
        RunModal(about, [&] {
            second = about.grab().toImage();
            about.EndDialog(ShellDialog::IDOK);
        });
        QVERIFY(!first.isNull());
        QCOMPARE(second, first);
    }
};

// The class is registered under the name "about" for RunQtTestClasses.
REGISTER_DIALOG_TEST(AboutTest, "about");
#include "AboutTest.moc"
