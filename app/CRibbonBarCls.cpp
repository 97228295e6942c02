#include "app/CRibbonBarCls.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QVBoxLayout>

CRibbonBarCls::CRibbonBarCls()
    : applicationButton_(new QToolButton(this)), categoryTab_(new QLabel(this)), panel_(new QFrame(this)),
      panelName_(new QLabel(panel_))
{
    setObjectName(QStringLiteral("RibbonBar"));
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);

    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(8);
    applicationButton_->setObjectName(QStringLiteral("ApplicationButton"));
    applicationButton_->setAutoRaise(true);
    tabs->addWidget(applicationButton_);
    categoryTab_->setObjectName(QStringLiteral("CategoryTab"));
    categoryTab_->setFrameShape(QFrame::StyledPanel);
    categoryTab_->setContentsMargins(10, 2, 10, 2);
    tabs->addWidget(categoryTab_, 0, Qt::AlignBottom);
    tabs->addStretch(1);
    layout->addLayout(tabs);

    panel_->setObjectName(QStringLiteral("RibbonPanel"));
    panel_->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->setContentsMargins(4, 2, 4, 2);
    panelLayout->setSpacing(0);
    buttonRow_ = new QHBoxLayout;
    buttonRow_->setSpacing(2);
    panelLayout->addLayout(buttonRow_);
    panelName_->setAlignment(Qt::AlignHCenter);
    panelLayout->addWidget(panelName_);
    auto* panelRow = new QHBoxLayout;
    panelRow->addWidget(panel_);
    panelRow->addStretch(1);
    layout->addLayout(panelRow);
}

bool CRibbonBarCls::Create(QWidget* parent, int id)
{
    setParent(parent);
    id_ = id;
    show();
    return true;
}

void CRibbonBarCls::SetApplicationButton(const QImage& image, const QString& text, const QString& tooltip, QSize size)
{
    applicationButton_->setIcon(QIcon(QPixmap::fromImage(image)));
    applicationButton_->setIconSize(size);
    applicationButton_->setFixedSize(size + QSize(4, 4));
    applicationButton_->setText(text.section(QLatin1Char('\n'), 0, 0));
    applicationButton_->setToolTip(tooltip);
}

void CRibbonBarCls::AddCategory(const QString& name, const QImage& smallImages, const QImage& largeImages)
{
    categoryTab_->setText(name);
    smallImages_ = smallImages;
    largeImages_ = largeImages;
}

void CRibbonBarCls::AddPanel(const QString& name, const QImage& icon)
{
    panelName_->setText(name);
    panelIcon_ = icon;
}

QImage CRibbonBarCls::StripImage(const QImage& strip, int index, int size)
{
    if (strip.isNull() || index < 0 || (index + 1) * size > strip.width())
        return {};
    return strip.copy(index * size, 0, size, size);
}

QToolButton* CRibbonBarCls::AddButton(int id, const QString& text, int imageIndex, const QString& tooltip)
{
    auto* button = new QToolButton(panel_);
    button->setObjectName(QStringLiteral("RibbonButton%1").arg(id));
    button->setText(text);
    button->setToolTip(tooltip);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setMinimumWidth(48);
    QIcon icon(QPixmap::fromImage(StripImage(largeImages_, imageIndex, 32)));
    icon.addPixmap(QPixmap::fromImage(StripImage(smallImages_, imageIndex, 16)));
    button->setIcon(icon);
    connect(button, &QToolButton::clicked, this, [this, id] { emit CommandInvoked(id); });
    buttonRow_->addWidget(button);
    buttons_[id] = button;
    return button;
}

QToolButton* CRibbonBarCls::Button(int id) const
{
    auto found = buttons_.find(id);
    return found != buttons_.end() ? found->second : nullptr;
}

void CRibbonBarCls::SetCommandEnabled(int id, bool enabled)
{
    if (QToolButton* button = Button(id))
        button->setEnabled(enabled);
}
