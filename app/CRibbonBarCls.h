#pragma once
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include <map>

class QHBoxLayout;

// The ribbon: the application button, one category tab and one panel of large command
// buttons with their tooltips. A button press is handed on as the command id. Right-
// clicking the ribbon shows no menu.
class CRibbonBarCls : public QWidget {
    Q_OBJECT
public:
    CRibbonBarCls();

    bool Create(QWidget* parent, int id);
    int GetDlgCtrlID() const { return id_; }

    // The application button: its picture, its label text (up to the first line break;
    // what follows is the key tip), its tooltip and its size.
    void SetApplicationButton(const QImage& image, const QString& text, const QString& tooltip, QSize size);
    // The category: its name and the strips of 16 x 16 and 32 x 32 button images.
    void AddCategory(const QString& name, const QImage& smallImages, const QImage& largeImages);
    // The panel: its name and the icon it shows when collapsed.
    void AddPanel(const QString& name, const QImage& icon);
    // A large button of the panel with the images of index imageIndex.
    QToolButton* AddButton(int id, const QString& text, int imageIndex, const QString& tooltip);

    QToolButton* Button(int id) const;
    QToolButton* ApplicationButton() { return applicationButton_; }
    QString CategoryName() const { return categoryTab_->text(); }
    QString PanelName() const { return panelName_->text(); }
    QImage PanelIcon() const { return panelIcon_; }
    void SetCommandEnabled(int id, bool enabled);

signals:
    void CommandInvoked(int id);

private:
    static QImage StripImage(const QImage& strip, int index, int size);

    int id_ = 0;
    QToolButton* applicationButton_;
    QLabel* categoryTab_;
    QFrame* panel_;
    QLabel* panelName_;
    QHBoxLayout* buttonRow_ = nullptr;
    QImage smallImages_;
    QImage largeImages_;
    QImage panelIcon_;
    std::map<int, QToolButton*> buttons_;
};
