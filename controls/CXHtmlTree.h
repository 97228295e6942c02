#pragma once
#include "controls/CXHtmlTreeBase.h"
#include "controls/CXHtmlTreeData.h"
#include "controls/CXHtmlTreeImageList.h"

#include <memory>
#include <unordered_map>

class CXHtmlTreeToolTip;
class CUxThemeLoader;

// Tree control that keeps one XHTMLTREEDATA record beside every item: enabled and
// separator flags, its own check state with descendant counts, its own expansion flag,
// colours, font attributes and tooltip text. It draws item texts itself, filters
// selection and clicks, draws its own check boxes and propagates check states, and
// offers tooltips, a link hit test and a text search. The parent learns of changes
// through the registered messages WM_XHTMLTREE_*, sent synchronously.
//
// The operations are spread over files by concern: structure (CXHtmlTree.cpp), drawing,
// input, check boxes, tooltips and search.
class CXHtmlTree : public CXHtmlTreeBase {
    Q_OBJECT
public:
    using COLORREF = treeview::COLORREF;
    using LRESULT = treeview::LRESULT;
    using LPARAM = treeview::LPARAM;
    using ItemMapType = std::unordered_map<HTREEITEM, std::unique_ptr<XHTMLTREEDATA>>;

    explicit CXHtmlTree(QWidget* parent = nullptr);
    ~CXHtmlTree() override;

    // Items and structure.
    CXHtmlTree& EnableImages(BOOL enable);
    CXHtmlTree& SetReadOnly(BOOL readOnly);
    HTREEITEM InsertItem(const QString& text, int image, int selectedImage, HTREEITEM parent = treeview::TVI_ROOT,
                         HTREEITEM insertAfter = treeview::TVI_LAST);
    HTREEITEM InsertItemWithData(const treeview::TVINSERTSTRUCTW& insert, const XHTMLTREEDATA* templateData);
    LRESULT SendTreeMessageToParent(UINT message, HTREEITEM item, LPARAM lParam);
    int AdjustDescendantCount(HTREEITEM item, int delta);
    XHTMLTREEDATA* FindItemRecord(HTREEITEM item) const;
    BOOL IsSeparatorItem(HTREEITEM item) const;
    QString GetItemDisplayText(HTREEITEM item, BOOL strip = treeview::FALSE) const;
    BOOL Expand(HTREEITEM item, UINT code);
    void ExpandSubtree(HTREEITEM item);
    void CollapseSubtree(HTREEITEM item);
    void CollapseAllItems();
    BOOL SelectItem(HTREEITEM item);
    BOOL DeleteAllItems();
    void FreeItemRecords();
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const { return CXHtmlTreeBase::GetNextItem(item, code); }

    // Settings the owner makes after creation.
    CXHtmlTree& SetCascadeChecks(BOOL cascade);
    CXHtmlTree& SetSelectOnCheck(BOOL select);
    CXHtmlTree& EnableTooltips(BOOL enable);
    CXHtmlTree& SetCustomColors(COLORREF back, COLORREF text);
    CXHtmlTree& SetCheckBoxSize(int size);
    void SetItemTipText(HTREEITEM item, const QString& text, int width);
    void SetItemLink(HTREEITEM item, BOOL hasLink, int left, int right);

    // Drawing.
    void SetDefaultColors();
    BOOL GetItemRectAdjusted(HTREEITEM item, RECT* rect, BOOL textOnly) const;
    int GetImageOffset(HTREEITEM item) const;
    int PaintItemText(QPainter* dc, HTREEITEM item, const QString& text, COLORREF textColor, COLORREF glyphBack,
                      COLORREF area, const RECT& rect);
    int PaintSeparatorLine(QPainter* dc, HTREEITEM item, COLORREF lineColor, COLORREF area, const RECT& rect);

    // Input.
    HTREEITEM HitTestAtCursor(const QPoint* point = nullptr) const;
    BOOL IsPrimaryButtonUp() const;
    void PositionEditControl();

    // Check boxes.
    BOOL CreateCheckBoxImageList();
    int GetStateImageIndex(HTREEITEM item) const;
    BOOL GetCheck(HTREEITEM item) const;
    void SetCheck(HTREEITEM item, BOOL check);
    void CheckBranch(HTREEITEM item, BOOL check);
    void ApplyCheckToItem(HTREEITEM item, BOOL check);
    int AdjustAncestorCheckCount(HTREEITEM item, int delta);

    // Tooltips, links and search.
    void RebuildTooltipTools();
    int GetDefaultTipWidth() const;
    virtual BOOL OnToolTipText(UINT id, treeview::NMHDR* notification, LRESULT* result);
    BOOL BuildTooltipText(BOOL strip, QString& text);
    QString GetItemTipText(HTREEITEM item) const;
    int GetItemTipWidth(HTREEITEM item) const;
    BOOL HitTestLink(HTREEITEM item, int x, int y, RECT* rect) const;
    virtual HTREEITEM FindItemByText(const QString& text, BOOL matchCase, BOOL forward, BOOL wholeWord, BOOL wrap,
                                     HTREEITEM start);
    virtual BOOL AcceptFoundItem(HTREEITEM item);
    HTREEITEM GetNextItemInOrder(HTREEITEM item) const;
    HTREEITEM GetPrevItemInOrder(HTREEITEM item) const;
    HTREEITEM GetLastItemInOrder(HTREEITEM item = nullptr) const;

    ItemMapType ItemMap;
    int ReadOnly = 0;
    int CascadeChecks = 0;
    int CheckBoxes = 0;
    int SelectOnCheck = 1;
    int TooltipsEnabled = 0;
    int ImagesEnabled = 1;
    int Destroying = 0;
    int FirstPaint = 1;
    HTREEITEM HotCheckItem = nullptr;
    HTREEITEM PreviousSelection = nullptr;
    int CheckBoxSize = 16;
    int ToolCount = 0;
    CXHtmlTreeImageList StateImages;
    int SavedScrollPos = 0;
    std::unique_ptr<CXHtmlTreeToolTip> ToolTip;
    COLORREF CustomBackColor = treeview::CLR_NONE;
    COLORREF CustomTextColor = treeview::CLR_NONE;
    COLORREF BackColor = 0;
    COLORREF TextColor = 0;
    COLORREF DisabledTextColor = 0;
    COLORREF HighlightColor = 0;
    COLORREF HighlightTextColor = 0;
    COLORREF SeparatorColor = 0;
    platform::MessageTarget* ClickNotifyWindow = nullptr;

    // Timer ids: the end of a check box's hot look, and click-to-edit.
    static constexpr UINT kHotTimer = 1;
    static constexpr UINT kEditTimer = 2;

protected:
    DWORD PreCreateWindow(DWORD style) override;
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(const treeview::MSG& msg) override;
    BOOL OnCommand(treeview::WPARAM wParam, LPARAM lParam) override;
    bool OnNotifyReflect(treeview::NMHDR* header, LRESULT* result) override;
    BOOL OnEraseBkgnd(QPainter* painter) override;
    void OnLButtonDown(UINT flags, QPoint point) override;
    void OnRButtonDown(UINT flags, QPoint point) override;
    void OnMouseMove(UINT flags, QPoint point) override;
    void OnTimer(UINT id) override;
    void OnSize() override;
    void OnSysColorChange() override;
    bool viewportEvent(QEvent* event) override;

    void OnDestroy();
    LRESULT OnCustomDraw(treeview::NMTVCUSTOMDRAW* draw);
    LRESULT OnClick();
    LRESULT OnDblClick(bool* consumed);
    bool OnBeginLabelEdit(LRESULT* result);
    void OnEndLabelEdit();
    bool OnSelChanged(const treeview::NMTREEVIEWW* change);
    bool OnSelChanging(const treeview::NMTREEVIEWW* change, LRESULT* result);
    BOOL OnNotifyToolTipText(treeview::NMHDR* notification, LRESULT* result);

private:
    // The item under a mouse press becomes the selected item, the drop target included.
    void SelectPressedItem(HTREEITEM item);
    void SetStateImage(HTREEITEM item, int index);
    bool IsEnabledRecord(HTREEITEM item) const;
    void DoFirstPaintWork();
};
