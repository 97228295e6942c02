#include "app/CMarlockAboutDlg.h"

#include "app/AppMessageBox.h"
#include "controls/ResourceImages.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QWindow>

namespace {

QFont MakeLabelFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // A cell height of 15 pixels: characters of about 13.
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    return font;
}

}  // namespace

CMarlockAboutDlg::CMarlockAboutDlg(QWidget* parent)
    : ShellDialog(parent, 263, 166, QString()), LabelFont(MakeLabelFont())
{
}

void CMarlockAboutDlg::SetLinkOpener(UrlLinkButton::LinkOpener opener)
{
    Opener = std::move(opener);
    // The links stay null until CreateControls has run, so an opener set before then reaches them
    // only through SetUpLink.
    for (UrlLinkButton* link : {WebSiteLink.data(), SupportLink.data(), SalesLink.data()})
        if (link)
            link->SetLinkOpener(Opener);
}

void CMarlockAboutDlg::CreateControls(QWidget* area)
{
    // The placeholder text is replaced in OnInitDialog, as is the title's.
    CopyrightLabel = AddStatic(QStringLiteral("d"), 3, 121, 257, 15);
    CopyrightLabel->setObjectName(QStringLiteral("IDC_COPYRIGHT_TEXT"));
    auto* ok = AddButton(QStringLiteral("OK"), "IDOK", 109, 146, 50, 14);
    ok->setDefault(true);
    TitleLabel = AddStatic(QStringLiteral("d"), 57, 65, 199, 12);
    TitleLabel->setObjectName(QStringLiteral("IDC_TITLE_TEXT"));
    // A row of 76 underscores draws a horizontal rule just above the OK button.
    AddStatic(QString(76, QLatin1Char('_')), 10, 132, 245, 14);
    WebSiteLink = Place(new UrlLinkButton(QLatin1String(kWebSite), area), 89, 82, 98, 11);
    WebSiteLink->setObjectName(QStringLiteral("IDC_WEBSITE_LINK"));
    SupportLink = Place(new UrlLinkButton(QLatin1String(kSupportAddress), area), 89, 92, 90, 12);
    SupportLink->setObjectName(QStringLiteral("IDC_SUPPORT_LINK"));
    SalesLink = Place(new UrlLinkButton(QLatin1String(kSalesAddress), area), 89, 103, 81, 11);
    SalesLink->setObjectName(QStringLiteral("IDC_SALES_LINK"));
    // The banner fills its template rectangle, as it does at the font its picture was made for.
    auto* banner = AddStatic(QString(), 0, 0, 263, 52);
    banner->setObjectName(QStringLiteral("IDB_ABOUT_BANNER"));
    banner->setScaledContents(true);
    banner->setPixmap(QPixmap::fromImage(resources::LoadBitmap(IDB_ABOUT_BANNER)));

    connect(ok, &QPushButton::clicked, this, [this] { EndDialog(IDOK); });
}

bool CMarlockAboutDlg::OnInitDialog()
{
    // The support and sales links get a mailto: prefix in front of their addresses; the web site
    // link takes its address as it stands.
    SetUpLink(WebSiteLink, QString(), QLatin1String(kWebSite), QStringLiteral("Company website"));
    SetUpLink(SupportLink, QStringLiteral("mailto:"), QLatin1String(kSupportAddress),
              QStringLiteral("Support email address"));
    SetUpLink(SalesLink, QStringLiteral("mailto:"), QLatin1String(kSalesAddress),
              QStringLiteral("Sales email address"));
    CopyrightLabel->setText(QString::fromUtf8(kCopyright));
    CopyrightLabel->setFont(LabelFont);
    const QString title = appmessages::ApplicationTitle();
    TitleLabel->setText(title);
    TitleLabel->setFont(LabelFont);
    setWindowTitle(title);
    return true;
}

void CMarlockAboutDlg::SetUpLink(UrlLinkButton* link, const QString& prefix, const QString& address,
                                 const QString& tip)
{
    link->SetURLPrefix(prefix);
    link->SetURL(address);
    link->SizeToContent();
    link->SetTooltip(tip);
    link->SetDrawFocus(false);
    link->SetLinkOpener(Opener);
}

int CMarlockAboutDlg::OnNcHitTest(const QPoint&) const
{
    return HTCAPTION;
}

void CMarlockAboutDlg::mousePressEvent(QMouseEvent* event)
{
    // Because OnNcHitTest always answers HTCAPTION, only presses of other buttons reach the base
    // handler.
    if (event->button() != Qt::LeftButton || OnNcHitTest(event->position().toPoint()) != HTCAPTION) {
        ShellDialog::mousePressEvent(event);
        return;
    }
    // The window manager moves the window where it can; otherwise the box follows the mouse.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    // The offset between the pointer and the window's corner is kept, so the box moves with the
    // pointer without jumping.
    Dragging = true;
    DragOffset = event->globalPosition().toPoint() - pos();
}

void CMarlockAboutDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (Dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - DragOffset);
    else
        ShellDialog::mouseMoveEvent(event);
}

void CMarlockAboutDlg::mouseReleaseEvent(QMouseEvent* event)
{
    // Any button release ends a manual drag.
    Dragging = false;
    ShellDialog::mouseReleaseEvent(event);
}
