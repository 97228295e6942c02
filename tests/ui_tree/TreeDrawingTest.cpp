// Drawing: colours, font attributes, disabled items, separators, the selection, the
// first-paint work and the item rectangles.
#include "RecordingParent.h"
#include "TreeTestRegistry.h"

#include <QPainter>
#include <QTest>

using namespace treeview;

namespace {

// The test colours, which the pixel counts below compare against the tree's own colour fields.
constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);

// Pixels of one colour inside a rectangle of the image.
int CountColour(const QImage& image, const QRect& area, COLORREF colour)
{
    const QRgb wanted = ToQColor(colour).rgb();
    int count = 0;
    // Clipping keeps rectangles that stick out of the viewport from reading outside the image; an
    // empty intersection counts 0.
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += (image.pixel(x, y) | 0xFF000000) == (wanted | 0xFF000000) ? 1 : 0;
    return count;
}

COLORREF PixelAt(const QImage& image, int x, int y)
{
    return ToColorRef(QColor(image.pixel(x, y)));
}

// A record template with a text colour, a back colour and a bold flag; every other field keeps its
// default.
XHTMLTREEDATA Coloured(COLORREF text, COLORREF back = CLR_NONE, int bold = 0)
{
    XHTMLTREEDATA data;
    data.Format.TextColor = text;
    data.Format.BackColor = back;
    data.Format.Bold = bold;
    return data;
}

CXHtmlTreeImageList SixteenPixelImages()
{
    CXHtmlTreeImageList images;
    // One solid 16×16 picture is enough for a real normal image list.
    images.Create(16, 16, 0x21, 1, 0);
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 255));
    images.Add(picture, RGB(255, 0, 255));
    return images;
}

}  // namespace

class TreeDrawingTest : public QObject {
    Q_OBJECT
private slots:
    void rendersColoursFontsDisabledItemsSeparatorsAndSelection();
    void boldTextIsMeasuredWithItsOwnFont();
    void emptyTextAndItemsWithoutRecordShowOnlyTheirArea();
    void customBackColourSurvivesSystemColourChange();
    void firstPaintTurnsImagesOffWithoutImageList();
    void resizeAsksForFirstPaintWorkAgain();
    void itemsWithoutImageStartWhereTheImageWouldBe();
};

void TreeDrawingTest::rendersColoursFontsDisabledItemsSeparatorsAndSelection()
{
    TreeWindow w;
    w.tree->setFont(QFont("DejaVu Sans", 11));
    const XHTMLTREEDATA red = Coloured(kRed);
    const XHTMLTREEDATA bold = Coloured(kBlue, CLR_NONE, 1);
    const XHTMLTREEDATA yellowArea = Coloured(CLR_NONE, kYellow);
    const XHTMLTREEDATA disabled = DisabledTemplate();
    const XHTMLTREEDATA separator = SeparatorTemplate();
    XHTMLTREEDATA glyphs = Coloured(kGreen);
    glyphs.Format.TextBackColor = kYellow;

    HTREEITEM plain = w.Insert("Plain item WWW");
    HTREEITEM redItem = w.Insert("Red text WWW", TVI_ROOT, &red);
    HTREEITEM boldItem = w.Insert("Bold blue WWW", TVI_ROOT, &bold);
    HTREEITEM yellowItem = w.Insert("Yellow area WWW", TVI_ROOT, &yellowArea);
    HTREEITEM disabledItem = w.Insert("Disabled WWW", TVI_ROOT, &disabled);
    HTREEITEM separatorItem = w.Insert("", TVI_ROOT, &separator);
    HTREEITEM glyphItem = w.Insert("Glyph back WWW", TVI_ROOT, &glyphs);
    HTREEITEM selectedItem = w.Insert("Selected WWW");
    HTREEITEM droppedItem = w.Insert("Drop target WWW");
    HTREEITEM droppedDisabled = w.Insert("Disabled target WWW", TVI_ROOT, &disabled);
    w.tree->SelectItem(selectedItem);
    w.tree->SelectDropTarget(droppedItem);
    // The first grab shows droppedItem as the drop target. Moving the target afterwards lets one
    // test check both highlighted looks and that the old target is drawn plainly again.
    const QImage first = w.tree->viewport()->grab().toImage();
    w.tree->SelectDropTarget(droppedDisabled);

    const QImage image = w.tree->viewport()->grab().toImage();
    QVERIFY(image.save(QString(TREE_TEST_OUTPUT_DIR) + "/tree_rendering.png"));
    CXHtmlTree& t = *w.tree;
    // row is the whole row rectangle (FALSE), and text is the adjusted label rectangle, where the
    // control draws the glyphs.
    auto row = [&](HTREEITEM item) {
        RECT r;
        t.GetItemRect(item, &r, FALSE);
        return r;
    };
    auto text = [&](HTREEITEM item) {
        RECT r;
        t.GetItemRectAdjusted(item, &r, TRUE);
        return r.ToQRect();
    };
    auto middle = [&](HTREEITEM item) { return (row(item).top + row(item).bottom) / 2; };

    // Each coloured item must show its own colour inside its label, and the red one none of the
    // default text colour.
    QVERIFY(CountColour(image, text(plain), t.TextColor) > 0);
    QVERIFY(CountColour(image, text(redItem), kRed) > 0);
    QCOMPARE(CountColour(image, text(redItem), t.TextColor), 0);
    QVERIFY(CountColour(image, text(boldItem), kBlue) > 0);
    // An own area colour fills the row right of the text, not the indent before it.
    QCOMPARE(PixelAt(image, t.FindItemRecord(yellowItem)->Format.TextRight + 5, middle(yellowItem)), kYellow);
    // x = 1 lies in the indent, left of any text, and keeps the tree's back colour.
    QCOMPARE(PixelAt(image, 1, middle(yellowItem)), t.BackColor);
    QVERIFY(CountColour(image, text(disabledItem), t.DisabledTextColor) > 0);
    QCOMPARE(CountColour(image, text(disabledItem), t.TextColor), 0);
    // The separator's line runs across its text area in the separator colour.
    const RECT line = row(separatorItem);
    // The middle of the separator row carries the line; two pixels above it is background.
    const int lineY = line.top + line.Height() / 2;
    QCOMPARE(PixelAt(image, text(plain).left() + 10, lineY), t.SeparatorColor);
    QCOMPARE(PixelAt(image, line.right - 2, lineY), t.SeparatorColor);
    // A separator's TextRight is the row's right edge less one, so its line spans the rest of the
    // row.
    QCOMPARE(t.FindItemRecord(separatorItem)->Format.TextRight, line.right - 1);
    QCOMPARE(PixelAt(image, text(plain).left() + 10, lineY - 2), t.BackColor);
    // Glyph background behind the text only.
    QVERIFY(CountColour(image, text(glyphItem), kYellow) > 0);
    // Three pixels right of the text the yellow has stopped, unlike the area colour, which fills
    // the row.
    QCOMPARE(PixelAt(image, t.FindItemRecord(glyphItem)->Format.TextRight + 3, middle(glyphItem)), t.BackColor);
    // The selected and the drop-highlighted item: highlight text on highlight glyphs.
    for (auto [picture, item] : {std::pair {&image, selectedItem}, std::pair {&first, droppedItem}}) {
        QVERIFY(CountColour(*picture, text(item), t.HighlightColor) > 0);
        QVERIFY(CountColour(*picture, text(item), t.HighlightTextColor) > 0);
        // Right of the label the highlight has stopped, so it covers only the text.
        QCOMPARE(PixelAt(*picture, t.FindItemRecord(item)->Format.TextRight + 3, middle(item)), t.BackColor);
    }
    // A highlighted disabled item keeps the disabled text colour on the highlight.
    QVERIFY(CountColour(image, text(droppedDisabled), t.HighlightColor) > 0);
    QVERIFY(CountColour(image, text(droppedDisabled), t.DisabledTextColor) > 0);
    // The earlier drop target is drawn as before it.
    QVERIFY(CountColour(first, text(droppedItem), t.HighlightColor) > 0);
    QCOMPARE(CountColour(image, text(droppedItem), t.HighlightColor), 0);
    // Custom drawing stays between the tree view and the control.
    for (int code : w.parent.NotifyCodes())
        QVERIFY(code != NM_CUSTOMDRAW);
}

void TreeDrawingTest::boldTextIsMeasuredWithItsOwnFont()
{
    TreeWindow w;
    const XHTMLTREEDATA bold = Coloured(CLR_NONE, CLR_NONE, 1);
    HTREEITEM normal = w.Insert("Same words here");
    HTREEITEM heavy = w.Insert("Same words here", TVI_ROOT, &bold);
    // Paint fills in TextRight. The plain item's value is the label's left plus the text's advance
    // in the tree font, and the bold item's is larger.
    w.Paint();
    RECT label;
    w.tree->GetItemRect(normal, &label, TRUE);
    const int normalRight = w.tree->FindItemRecord(normal)->Format.TextRight;
    QCOMPARE(normalRight, label.left + w.tree->fontMetrics().horizontalAdvance("Same words here"));
    QVERIFY(w.tree->FindItemRecord(heavy)->Format.TextRight > normalRight);
}

void TreeDrawingTest::emptyTextAndItemsWithoutRecordShowOnlyTheirArea()
{
    TreeWindow w;
    HTREEITEM empty = w.Insert("");
    TVINSERTSTRUCTW insert;
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = "no record";
    // Calling the base InsertItem directly makes an item without a record, which FindItemRecord
    // reports as null.
    HTREEITEM bare = w.tree->CXHtmlTreeBase::InsertItem(insert);
    QVERIFY(w.tree->FindItemRecord(bare) == nullptr);
    const QImage image = w.tree->viewport()->grab().toImage();
    // An empty label draws no text, so its TextRight stays 0.
    QCOMPARE(w.tree->FindItemRecord(empty)->Format.TextRight, 0);
    RECT label;
    w.tree->GetItemRect(bare, &label, TRUE);
    const QRect area = label.ToQRect();
    // Every pixel of the record-less item's label area is background.
    QCOMPARE(CountColour(image, area, w.tree->BackColor), area.width() * area.height());
}

void TreeDrawingTest::customBackColourSurvivesSystemColourChange()
{
    TreeWindow w;
    // The back colour set here survives a palette change, while the highlight and text colours
    // follow the new palette.
    w.tree->SetCustomColors(kYellow, CLR_NONE);
    QCOMPARE(w.tree->BackColor, kYellow);
    QPalette changed = w.tree->palette();
    changed.setColor(QPalette::Highlight, QColor(10, 20, 30));
    changed.setColor(QPalette::Text, QColor(40, 50, 60));
    w.tree->setPalette(changed);
    QCOMPARE(w.tree->BackColor, kYellow);
    QCOMPARE(w.tree->HighlightColor, RGB(10, 20, 30));
    QCOMPARE(w.tree->TextColor, RGB(40, 50, 60));
    w.Insert("row");
    const QImage image = w.tree->viewport()->grab().toImage();
    // Opposite corners of the viewport show the custom back colour filling the whole area.
    QCOMPARE(PixelAt(image, 1, 1), kYellow);
    QCOMPARE(PixelAt(image, image.width() - 2, image.height() - 2), kYellow);
}

void TreeDrawingTest::firstPaintTurnsImagesOffWithoutImageList()
{
    TreeWindow w;
    w.Insert("before");
    // Images start enabled. The first paint finds no image list, clears FirstPaint and turns
    // images off, so a later insert asking for image 3 gets XHTMLTREE_NO_IMAGE.
    QCOMPARE(w.tree->ImagesEnabled, 1);
    w.Paint();
    QCOMPARE(w.tree->FirstPaint, 0);
    QCOMPARE(w.tree->ImagesEnabled, 0);
    int image = 0;
    int selected = 0;
    w.tree->GetItemImage(w.tree->InsertItem("after", 3, 3), image, selected);
    QCOMPARE(image, XHTMLTREE_NO_IMAGE);

    TreeWindow withImages;
    CXHtmlTreeImageList images = SixteenPixelImages();
    // With a normal image list set, the first paint leaves images on.
    withImages.tree->SetImageList(&images, TVSIL_NORMAL);
    withImages.Insert("x");
    withImages.Paint();
    QCOMPARE(withImages.tree->ImagesEnabled, 1);
}

void TreeDrawingTest::resizeAsksForFirstPaintWorkAgain()
{
    TreeWindow w;
    w.Insert("x");
    w.Paint();
    QCOMPARE(w.tree->FirstPaint, 0);
    // A resize sets FirstPaint again, and the next paint clears it.
    w.tree->resize(250, 300);
    QCOMPARE(w.tree->FirstPaint, 1);
    w.Paint();
    QCOMPARE(w.tree->FirstPaint, 0);
}

void TreeDrawingTest::itemsWithoutImageStartWhereTheImageWouldBe()
{
    TreeWindow w;
    CXHtmlTreeImageList images = SixteenPixelImages();
    w.tree->SetImageList(&images, TVSIL_NORMAL);
    HTREEITEM withImage = w.tree->InsertItem("with image", 0, 0);
    w.tree->EnableImages(FALSE);
    HTREEITEM without = w.tree->InsertItem("without", 0, 0);
    // The offset is the 16-pixel image width with an image and -16 without one, which pulls the
    // label left into the image's place; no item gives 0.
    QCOMPARE(w.tree->GetImageOffset(withImage), 16);
    QCOMPARE(w.tree->GetImageOffset(without), -16);
    QCOMPARE(w.tree->GetImageOffset(nullptr), 0);
    RECT a;
    RECT b;
    w.tree->GetItemRectAdjusted(withImage, &a, TRUE);
    w.tree->GetItemRectAdjusted(without, &b, TRUE);
    QCOMPARE(b.left, a.left - 16);
    QCOMPARE(a.right, 0);  // nothing drawn yet
    w.Paint();
    w.tree->GetItemRectAdjusted(without, &b, TRUE);
    // Once painted, the adjusted right edge equals the record's TextRight, which is the left edge
    // plus the text's advance.
    QCOMPARE(b.right, w.tree->FindItemRecord(without)->Format.TextRight);
    QCOMPARE(b.right, b.left + w.tree->fontMetrics().horizontalAdvance("without"));
}

REGISTER_TREE_TEST(TreeDrawingTest, "drawing");
#include "TreeDrawingTest.moc"
