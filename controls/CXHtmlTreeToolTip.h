#pragma once
#include "controls/CXHtmlTreeTypes.h"

#include <QLabel>

#include <functional>
#include <map>

// A tooltip control for one window: tools are rectangles of that window with ids.
// When the window relays a tooltip event over a tool, the control asks for the tool's
// text with a TTN_NEEDTEXTW notification and shows it in a small window of its own,
// wrapped at the maximum tip width.
class CXHtmlTreeToolTip : public QLabel {
    Q_OBJECT
public:
    using TextRequest = std::function<void(treeview::NMTTDISPINFO*)>;

    explicit CXHtmlTreeToolTip(QWidget* window);

    void SetTextRequest(TextRequest request) { request_ = std::move(request); }
    int SetMaxTipWidth(int width);
    int GetMaxTipWidth() const { return maxTipWidth_; }
    void AddTool(treeview::UINT id, const treeview::RECT& rect) { tools_[id] = rect; }
    void DelTool(treeview::UINT id) { tools_.erase(id); }
    int GetToolCount() const { return static_cast<int>(tools_.size()); }
    bool GetToolRect(treeview::UINT id, treeview::RECT* rect) const;
    // The id of the tool under a point of the window, 0 for none.
    treeview::UINT ToolAt(QPoint point) const;
    // Takes an event of the window; true when it was a tooltip request, now answered.
    bool RelayEvent(QEvent* event);

private:
    void ShowTip(const QString& text, QPoint globalPos);

    TextRequest request_;
    int maxTipWidth_ = -1;
    std::map<treeview::UINT, treeview::RECT> tools_;
};
