#pragma once
#include "app/DialogKeyFilter.h"
#include "app/ShellDialog.h"
#include "app/UrlLinkButton.h"

#include <QFont>
#include <QPoint>
#include <QPointer>

class QLabel;

// The About box: a banner, the application title, the maker's web site and two mail
// addresses as links, and a copyright line. It can be dragged by any point of its own
// surface; Enter and Escape leave it open.
class CMarlockAboutDlg : public ShellDialog {
    Q_OBJECT

public:
    static constexpr int IDD_ABOUT = 100;
    static constexpr int IDC_WEBSITE_LINK = 1002;
    static constexpr int IDC_SUPPORT_LINK = 1003;
    static constexpr int IDC_SALES_LINK = 1010;
    static constexpr int IDC_COPYRIGHT_TEXT = 1026;
    static constexpr int IDC_TITLE_TEXT = 1027;
    static constexpr int IDB_ABOUT_BANNER = 348;
    static constexpr int HTCAPTION = 2;

    static constexpr const char* kWebSite = "www.dorvane.example";
    static constexpr const char* kSupportAddress = "support@dorvane.example";
    static constexpr const char* kSalesAddress = "sales@dorvane.example";
    static constexpr const char* kCopyright = "Copyright \u00a9 2024 Dorvane Software. All rights reserved.";

    explicit CMarlockAboutDlg(QWidget* parent = nullptr);

    // Where a click on a link goes; the desktop's default programs unless replaced.
    void SetLinkOpener(UrlLinkButton::LinkOpener opener);

    // Every point of the box's own surface answers as its caption.
    int OnNcHitTest(const QPoint& point) const;

    QFont LabelFont;

protected:
    void CreateControls(QWidget* area) override;
    bool OnInitDialog() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetUpLink(UrlLinkButton* link, const QString& prefix, const QString& address, const QString& tip);

    DialogKeyFilter KeyFilter{this};
    UrlLinkButton::LinkOpener Opener = &UrlLinkButton::OpenInDefaultProgram;
    QPointer<UrlLinkButton> WebSiteLink;
    QPointer<UrlLinkButton> SupportLink;
    QPointer<UrlLinkButton> SalesLink;
    QPointer<QLabel> CopyrightLabel;
    QPointer<QLabel> TitleLabel;
    bool Dragging = false;
    QPoint DragOffset;
};
