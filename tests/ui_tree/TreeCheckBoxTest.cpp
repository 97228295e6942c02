// Check boxes: state images, check states, the cascade with descendant counts, and the
// theme binding that draws the boxes.
#include "RecordingParent.h"
#include "TreeTestRegistry.h"

#include "controls/CUxThemeLoader.h"
#include "controls/CXHtmlTreeCheckBoxImages.h"

#include <QPainter>
#include <QTest>

using namespace treeview;

namespace {

// R with children A and B; A with children A1 and A2, cascade on.
struct CascadeTree {
    // Check boxes need TVS_CHECKBOXES on top of the pane's style; without it,
    // checkOperationsIgnoreItemsThatCannotBeChecked shows that SetCheck changes nothing.
    TreeWindow w {TreeWindow::kObjectTreeStyle | TVS_CHECKBOXES};
    HTREEITEM r, a, a1, a2, b;
    // a2Template lets a test make A2 disabled or a separator while the shape of the tree stays the
    // same.
    explicit CascadeTree(const XHTMLTREEDATA* a2Template = nullptr)
    {
        // Cascade is on before the items go in, so each insert updates the ancestors' counts, as
        // insertingCheckedItemsUpdatesAncestors relies on.
        w.tree->SetCascadeChecks(TRUE);
        r = w.Insert("R");
        a = w.Insert("A", r);
        a1 = w.Insert("A1", a);
        a2 = w.Insert("A2", a, a2Template);
        b = w.Insert("B", r);
    }
    // The state image index sits in bits 12 to 15 of the item state. The tests read 0 as no box, 1
    // as none checked, 2 as all, 3 as some and 5 as disabled and unchecked.
    UINT Index(HTREEITEM item) const { return w.tree->GetItemState(item, TVIS_STATEIMAGEMASK) >> 12; }
    // Counts checked items below the item, not the item itself; with A, A1 and A2 checked, R's
    // count is 3.
    int Checked(HTREEITEM item) const { return w.tree->FindItemRecord(item)->CheckedDescendantCount; }
};

// Compares whole QImages pixel for pixel, so equal means drawn identically.
bool SameImage(const CXHtmlTreeImageList& list, int a, int b)
{
    return list.Image(a) == list.Image(b);
}

// True when every pixel equals background; an image with no pixels counts as blank.
bool IsBlank(const CXHtmlTreeImageList& list, int index, QRgb background)
{
    const QImage& image = list.Image(index);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                return false;
    return true;
}

// A function whose address GetProc returns when a lookup fails.
void NoEntry() {}

}  // namespace

class TreeCheckBoxTest : public QObject {
    Q_OBJECT
private slots:
    void workedExampleCountsAndImages();
    void threeLevelTreeShowsAllNoneOrSome_data();
    void threeLevelTreeShowsAllNoneOrSome();
    void disabledItemKeepsItsStateWhileAncestorsCountIt();
    void separatorInCheckedBranchGetsNoBox();
    void settingTheSameStateNotifiesWithoutCascade();
    void getCheckOfBranchMeansEveryDescendantChecked();
    void checkOperationsIgnoreItemsThatCannotBeChecked();
    void insertingCheckedItemsUpdatesAncestors();
    void classicImagesRepeatNormalForHotAndDisabled();
    void themedImagesComeFromTheStyle();
    void imagesNeedADeviceAndASize();
    void themeBindingFallsBackWithoutLibrary();
};

void TreeCheckBoxTest::workedExampleCountsAndImages()
{
    CascadeTree t;
    // DescendantCount covers all levels: R has A, A1, A2 and B, which gives 4, and A has A1 and
    // A2, which gives 2.
    QCOMPARE(t.w.tree->FindItemRecord(t.r)->DescendantCount, 4);
    QCOMPARE(t.w.tree->FindItemRecord(t.a)->DescendantCount, 2);

    // Cascade pushes A's check down to A1 and A2. R then sees 3 of its 4 descendants checked, so
    // its own flag stays 0 and its image is 3 (some).
    t.w.tree->SetCheck(t.a, TRUE);
    for (HTREEITEM item : {t.a, t.a1, t.a2})
        QCOMPARE(t.w.tree->FindItemRecord(item)->Checked, 1);
    QCOMPARE(t.Checked(t.a), 2);
    QCOMPARE(t.Checked(t.r), 3);
    QCOMPARE(t.w.tree->FindItemRecord(t.r)->Checked, 0);
    QCOMPARE(t.Index(t.r), 3u);

    // Checking B makes 4 of 4, which turns R's own flag on and changes its image to 2 (all).
    t.w.tree->SetCheck(t.b, TRUE);
    QCOMPARE(t.Checked(t.r), 4);
    QCOMPARE(t.w.tree->FindItemRecord(t.r)->Checked, 1);
    QCOMPARE(t.Index(t.r), 2u);

    // Unchecking A1 leaves A with 1 of 2, so its flag clears. R drops to 2 of 4 (A2 and B), so A
    // and R both show 3 while A1 shows 1.
    t.w.tree->SetCheck(t.a1, FALSE);
    QCOMPARE(t.Checked(t.a), 1);
    QCOMPARE(t.w.tree->FindItemRecord(t.a)->Checked, 0);
    QCOMPARE(t.Index(t.a), 3u);
    QCOMPARE(t.Checked(t.r), 2);
    QCOMPARE(t.Index(t.r), 3u);
    QCOMPARE(t.Index(t.a1), 1u);

    // There are three messages, one for each SetCheck call, not one for each item the cascade
    // changed. The last has lParam 0 because it unchecked.
    const auto sent = t.w.parent.Of(WM_XHTMLTREE_CHECKBOX_CLICKED);
    QCOMPARE(sent.size(), size_t(3));
    QCOMPARE(sent[2].item, t.a1);
    QCOMPARE(sent[2].lParam, intptr_t(0));
}

void TreeCheckBoxTest::threeLevelTreeShowsAllNoneOrSome_data()
{
    QTest::addColumn<QList<int>>("checkedLeaves");  // indexes into A1, A2, B
    QTest::addColumn<UINT>("rootIndex");
    QTest::addColumn<UINT>("aIndex");
    QTest::addColumn<int>("rootCount");
    // Checking A1 alone gives A 1 of 2 and R 1 of 4. Adding A2 completes A, so R counts A, A1 and
    // A2 for 3. All three leaves complete both branches, and R counts 4.
    QTest::newRow("none") << QList<int> {} << 1u << 1u << 0;
    QTest::newRow("one leaf") << QList<int> {0} << 3u << 3u << 1;
    QTest::newRow("a whole branch") << QList<int> {0, 1} << 3u << 2u << 3;
    QTest::newRow("all leaves") << QList<int> {0, 1, 2} << 2u << 2u << 4;
}

void TreeCheckBoxTest::threeLevelTreeShowsAllNoneOrSome()
{
    QFETCH(QList<int>, checkedLeaves);
    QFETCH(UINT, rootIndex);
    QFETCH(UINT, aIndex);
    QFETCH(int, rootCount);
    CascadeTree t;
    const HTREEITEM leaves[] = {t.a1, t.a2, t.b};
    for (int leaf : checkedLeaves)
        t.w.tree->SetCheck(leaves[leaf], TRUE);
    QCOMPARE(t.Index(t.r), rootIndex);
    QCOMPARE(t.Index(t.a), aIndex);
    QCOMPARE(t.Checked(t.r), rootCount);
    // In these rows GetCheck is TRUE exactly when the root's image is 2.
    QCOMPARE(t.w.tree->GetCheck(t.r), rootIndex == 2u ? TRUE : FALSE);
    for (int leaf : checkedLeaves)  // and back: every index returns to where it was
        t.w.tree->SetCheck(leaves[leaf], FALSE);
    QCOMPARE(t.Index(t.r), 1u);
    QCOMPARE(t.Index(t.a), 1u);
    QCOMPARE(t.Checked(t.r), 0);
}

void TreeCheckBoxTest::disabledItemKeepsItsStateWhileAncestorsCountIt()
{
    const XHTMLTREEDATA off = DisabledTemplate();
    CascadeTree t(&off);
    // The cascade from A skips the disabled A2 and leaves it unchecked, yet the counts include it:
    // A has 2 and R has 3, as if A2 were checked.
    t.w.tree->SetCheck(t.a, TRUE);
    QCOMPARE(t.w.tree->FindItemRecord(t.a2)->Checked, 0);
    // Index 5 is the disabled look of an unchecked box.
    QCOMPARE(t.Index(t.a2), 5u);
    QCOMPARE(t.Checked(t.a), 2);
    QCOMPARE(t.Checked(t.r), 3);
    t.w.tree->SetCheck(t.a2, TRUE);  // a disabled item cannot be checked
    QCOMPARE(t.w.tree->FindItemRecord(t.a2)->Checked, 0);
    // Only the cascade from A was reported; the refused SetCheck on A2 sent nothing.
    QCOMPARE(t.w.parent.Of(WM_XHTMLTREE_CHECKBOX_CLICKED).size(), size_t(1));
}

void TreeCheckBoxTest::separatorInCheckedBranchGetsNoBox()
{
    const XHTMLTREEDATA separator = SeparatorTemplate();
    CascadeTree t(&separator);
    const XHTMLTREEDATA* line = t.w.tree->FindItemRecord(t.a2);
    t.w.tree->SetCheck(t.a, TRUE);
    // The separator gets image 0 and keeps zero counts of its own, while A still counts 2 with A1
    // and the separator.
    QCOMPARE(t.Index(t.a2), 0u);
    QCOMPARE(line->Checked, 0);
    QCOMPARE(line->CheckedDescendantCount, 0);
    QCOMPARE(t.Checked(t.a), 2);
}

void TreeCheckBoxTest::settingTheSameStateNotifiesWithoutCascade()
{
    CascadeTree t;
    // A is already unchecked, so the click message is still sent once but no count changes.
    t.w.tree->SetCheck(t.a, FALSE);
    QCOMPARE(t.w.parent.Of(WM_XHTMLTREE_CHECKBOX_CLICKED).size(), size_t(1));
    QCOMPARE(t.Checked(t.r), 0);
    QCOMPARE(t.Checked(t.a), 0);
}

void TreeCheckBoxTest::getCheckOfBranchMeansEveryDescendantChecked()
{
    CascadeTree t;
    // Setting the record's flag directly does not touch the counts, and GetCheck of a branch
    // follows the counts: it is TRUE only once A1 and A2 are both checked.
    t.w.tree->FindItemRecord(t.a)->Checked = 1;  // its own flag does not count
    QCOMPARE(t.w.tree->GetCheck(t.a), FALSE);
    t.w.tree->SetCheck(t.a1, TRUE);
    t.w.tree->SetCheck(t.a2, TRUE);
    QCOMPARE(t.w.tree->GetCheck(t.a), TRUE);
    QCOMPARE(t.w.tree->GetCheck(t.b), FALSE);

    // Without TVS_CHECKBOXES, GetCheck is FALSE even with the record's flag set.
    TreeWindow noBoxes;
    HTREEITEM item = noBoxes.Insert("x");
    noBoxes.tree->FindItemRecord(item)->Checked = 1;
    QCOMPARE(noBoxes.tree->GetCheck(item), FALSE);
}

void TreeCheckBoxTest::checkOperationsIgnoreItemsThatCannotBeChecked()
{
    TreeWindow w(TreeWindow::kObjectTreeStyle | TVS_CHECKBOXES);
    int unrelated = 0;
    // A null handle and the address of an unrelated int are both ignored, and nothing at all is
    // sent to the parent.
    w.tree->SetCheck(nullptr, TRUE);
    w.tree->SetCheck(reinterpret_cast<HTREEITEM>(&unrelated), TRUE);
    QCOMPARE(w.tree->GetStateImageIndex(nullptr), 0);
    // With no item, AdjustAncestorCheckCount returns the count it was given, 3.
    QCOMPARE(w.tree->AdjustAncestorCheckCount(nullptr, 3), 3);
    QVERIFY(w.parent.received.empty());

    TreeWindow noBoxes;
    HTREEITEM item = noBoxes.Insert("x");
    noBoxes.tree->SetCheck(item, TRUE);
    QCOMPARE(noBoxes.tree->FindItemRecord(item)->Checked, 0);
    QVERIFY(noBoxes.parent.received.empty());
}

void TreeCheckBoxTest::insertingCheckedItemsUpdatesAncestors()
{
    TreeWindow w(TreeWindow::kObjectTreeStyle | TVS_CHECKBOXES);
    w.tree->SetCascadeChecks(TRUE);
    // A record template with Checked set; inserting it into a cascading tree is expected to update
    // its ancestors.
    XHTMLTREEDATA checked;
    checked.Checked = 1;
    HTREEITEM top = w.Insert("top");
    HTREEITEM branch = w.Insert("branch", top);
    w.Insert("leaf", branch, &checked);
    // After the checked leaf, branch has 1 of 1 checked, so its own flag turns on. Top counts
    // branch and leaf, 2 of 2, so GetCheck is TRUE.
    QCOMPARE(w.tree->FindItemRecord(branch)->CheckedDescendantCount, 1);
    QCOMPARE(w.tree->FindItemRecord(branch)->Checked, 1);
    QCOMPARE(w.tree->FindItemRecord(top)->CheckedDescendantCount, 2);
    QCOMPARE(w.tree->GetCheck(top), TRUE);
    // An unchecked second child makes branch 1 of 2, so its flag clears. Top drops to 1 (the leaf)
    // of 3 and shows image 3.
    w.Insert("unchecked", branch);
    QCOMPARE(w.tree->FindItemRecord(branch)->Checked, 0);
    QCOMPARE(w.tree->FindItemRecord(top)->CheckedDescendantCount, 1);
    QCOMPARE(w.tree->GetStateImageIndex(top), 3);
}

void TreeCheckBoxTest::classicImagesRepeatNormalForHotAndDisabled()
{
    // CUxThemeLoader reports "missing.dll" as not loaded, which sends the image build down the
    // classic drawing path.
    CUxThemeLoader noTheme("missing.dll");
    CXHtmlTreeImageList list;
    QImage device(1, 1, QImage::Format_RGB32);
    const COLORREF background = RGB(250, 250, 250);
    // Builds 17 images of 16 pixels drawn for a 1×1 device image; a null device fails, as
    // imagesNeedADeviceAndASize shows.
    QVERIFY(BuildCheckBoxImages(&device, list, 16, background, noTheme));
    QCOMPARE(list.GetImageCount(), 17);
    // Classic boxes have no separate hot look: images 9 to 11 repeat 1 to 3, and 13 to 15 repeat 5
    // to 7.
    for (int k : {1, 2, 3})
        QVERIFY(SameImage(list, k, k + 8));
    for (int k : {5, 6, 7})
        QVERIFY(SameImage(list, k, k + 8));
    // Images 0, 4, 8, 12 and 16 are empty slots that separate the groups.
    for (int k : {0, 4, 8, 12, 16})
        QVERIFY(IsBlank(list, k, ToQColor(background).rgb()));
    for (int k : {1, 2, 3, 5, 6, 7}) {
        QVERIFY(!IsBlank(list, k, ToQColor(background).rgb()));
        for (int i = 0; i < 16; ++i) {  // the one-pixel margin stays background
            QCOMPARE(list.Image(k).pixel(i, 0), ToQColor(background).rgb());
            QCOMPARE(list.Image(k).pixel(0, i), ToQColor(background).rgb());
            QCOMPARE(list.Image(k).pixel(15, i), ToQColor(background).rgb());
            QCOMPARE(list.Image(k).pixel(i, 15), ToQColor(background).rgb());
        }
    }
    // Unchecked, checked and partial all differ, and the disabled checked image (6) differs from
    // both the normal checked (2) and the partial (3).
    QVERIFY(!SameImage(list, 1, 2));
    QVERIFY(!SameImage(list, 2, 3));
    QVERIFY(!SameImage(list, 2, 6));
    QVERIFY(!SameImage(list, 3, 6));
    QVERIFY(list.Image(1).save(QString(TREE_TEST_OUTPUT_DIR) + "/classic_unchecked.png"));
}

void TreeCheckBoxTest::themedImagesComeFromTheStyle()
{
    CXHtmlTreeImageList list;
    QImage device(1, 1, QImage::Format_RGB32);
    QVERIFY(BuildCheckBoxImages(&device, list, 16, RGB(255, 255, 255)));
    // All 17 images are drawn side by side into one strip, which is saved to the test output
    // directory.
    QImage strip(17 * 16, 16, QImage::Format_ARGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    for (int k = 0; k < 17; ++k)
        list.Draw(&painter, k, QPoint(k * 16, 0));
    painter.end();
    QVERIFY(strip.save(QString(TREE_TEST_OUTPUT_DIR) + "/checkbox_images.png"));
    QCOMPARE(list.GetImageCount(), 17);
    QVERIFY(!SameImage(list, 1, 2));
    QVERIFY(!SameImage(list, 2, 3));
    QVERIFY(!SameImage(list, 1, 5));
    // With the style in use, 1 and 5 differ, but 5 and its hot slot 13 come out the same.
    QVERIFY(SameImage(list, 5, 13));
}

void TreeCheckBoxTest::imagesNeedADeviceAndASize()
{
    CXHtmlTreeImageList list;
    QImage device(1, 1, QImage::Format_RGB32);
    // A null device or a zero size fails and leaves the list empty.
    QCOMPARE(BuildCheckBoxImages(nullptr, list, 16, 0), FALSE);
    QCOMPARE(BuildCheckBoxImages(&device, list, 0, 0), FALSE);
    QCOMPARE(list.GetImageCount(), 0);
    QVERIFY(BuildCheckBoxImages(&device, list, 12, 0));
    QVERIFY(BuildCheckBoxImages(&device, list, 12, 0));  // a rebuild replaces the images
    QCOMPARE(list.GetImageCount(), 17);
    // The width follows the size argument of the last build.
    QCOMPARE(list.Width(), 12);
}

void TreeCheckBoxTest::themeBindingFallsBackWithoutLibrary()
{
    CUxThemeLoader missing("missing.dll");
    QVERIFY(!missing.IsLoaded());
    // Without the library every call falls back: FALSE for the queries, null from OpenThemeData,
    // and E_FAIL from closing and drawing.
    QCOMPARE(missing.IsThemeActive(), FALSE);
    QCOMPARE(missing.IsAppThemed(), FALSE);
    QVERIFY(missing.OpenThemeData(nullptr, "BUTTON") == nullptr);
    QCOMPARE(missing.CloseThemeData(nullptr), CUxThemeLoader::E_FAIL);
    QImage canvas(16, 16, QImage::Format_RGB32);
    QPainter painter(&canvas);
    const RECT rect {0, 0, 16, 16};
    QCOMPARE(missing.DrawThemeBackground(nullptr, &painter, 3, 1, &rect, nullptr), CUxThemeLoader::E_FAIL);
    QCOMPARE(missing.DrawThemeEdge(nullptr, &painter, 3, 1, &rect, 0, 0, nullptr), CUxThemeLoader::E_FAIL);

    // The default loader does load, and GetProc returns the fallback only for an entry name it
    // does not know.
    CUxThemeLoader loaded;
    QVERIFY(loaded.IsLoaded());
    QCOMPARE(loaded.IsThemeActive(), TRUE);
    QCOMPARE(loaded.IsAppThemed(), TRUE);
    const auto fallback = &NoEntry;
    QVERIFY(loaded.GetProc("NoSuchEntry", fallback) == fallback);
    QVERIFY(loaded.GetProc("DrawThemeBackground", fallback) != fallback);
    // OpenThemeData returns null for "LISTVIEW" but a handle for "Window;Button".
    QVERIFY(loaded.OpenThemeData(nullptr, "LISTVIEW") == nullptr);
    CUxThemeLoader::HTHEME theme = loaded.OpenThemeData(nullptr, "Window;Button");
    QVERIFY(theme != nullptr);
    // Drawing the check-box part succeeds, while part 1 gives E_NOTIMPL; closing the handle then
    // succeeds.
    QCOMPARE(loaded.DrawThemeBackground(theme, &painter, CUxThemeLoader::BP_CHECKBOX, 5, &rect, nullptr), CUxThemeLoader::S_OK);
    QCOMPARE(loaded.DrawThemeBackground(theme, &painter, 1, 1, &rect, nullptr), CUxThemeLoader::E_NOTIMPL);
    QCOMPARE(loaded.CloseThemeData(theme), CUxThemeLoader::S_OK);
}

REGISTER_TREE_TEST(TreeCheckBoxTest, "checkboxes");
#include "TreeCheckBoxTest.moc"
