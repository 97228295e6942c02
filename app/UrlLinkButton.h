#pragma once
#include <QAbstractButton>
#include <QString>
#include <QUrl>
#include <functional>

// A button drawn as a link: its text in the link colour, underlined, with the pointing hand
// over it. A click opens the prefix followed by the address: a web address in the default
// browser, a "mailto:" address in the default mail program, through the link opener.
class UrlLinkButton : public QAbstractButton {
    Q_OBJECT

public:
    // Opens a link; true when it could be handed on.
    using LinkOpener = std::function<bool(const QUrl&)>;

    explicit UrlLinkButton(const QString& text, QWidget* parent = nullptr);

    // Opens links in the desktop's default programs.
    static bool OpenInDefaultProgram(const QUrl& url);

    void SetURLPrefix(const QString& prefix) { Prefix = prefix; }
    void SetURL(const QString& address) { Address = address; }
    void SetTooltip(const QString& tip) { setToolTip(tip); }
    void SetDrawFocus(bool drawFocus) { DrawFocus = drawFocus; update(); }
    void SetLinkOpener(LinkOpener opener) { Opener = std::move(opener); }
    // Fits the button to its text.
    void SizeToContent();

    // What a click opens: the prefix and the address; an address without a scheme is a web
    // address.
    QUrl LinkUrl() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OpenLink();

    QString Prefix;
    QString Address;
    bool DrawFocus = true;
    LinkOpener Opener = &UrlLinkButton::OpenInDefaultProgram;
};
