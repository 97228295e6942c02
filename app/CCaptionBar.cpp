#include "app/CCaptionBar.h"

#include <QHBoxLayout>

CCaptionBar::CCaptionBar() : text_(new QLabel(this))
{
    setObjectName(QStringLiteral("CaptionBar"));
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(text_);
    text_->setTextFormat(Qt::PlainText);
    // A long path must not widen the window.
    text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

bool CCaptionBar::Create(QWidget* parent, int id)
{
    setParent(parent);
    id_ = id;
    return true;
}

void CCaptionBar::SetFlatBorder()
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
}

void CCaptionBar::SetText(const QString& text, Qt::Alignment alignment)
{
    text_->setText(text);
    text_->setAlignment(alignment | Qt::AlignVCenter);
}

void CCaptionBar::SetFont(const QFont& font)
{
    text_->setFont(font);
    updateGeometry();
}
