#pragma once
#include <QFrame>
#include <QLabel>

// The caption bar under the ribbon: one line of text that names the current file.
class CCaptionBar : public QFrame {
    Q_OBJECT
public:
    CCaptionBar();

    bool Create(QWidget* parent, int id);
    int GetDlgCtrlID() const { return id_; }
    void SetFlatBorder();
    void SetText(const QString& text, Qt::Alignment alignment);
    QString GetText() const { return text_->text(); }
    void SetFont(const QFont& font);

private:
    int id_ = 0;
    QLabel* text_;
};
