// Times the object tree's use of CXHtmlTree: images on, read-only off, no check boxes,
// no cascade, no tooltips. Each round clears the tree, inserts the table's nodes (every
// child inserted first), expands the three top nodes, paints, and clears it again.
// Two shapes: the Open command's (each column with a type and a length line) and a
// flat list of columns.
#include "controls/CXHtmlTree.h"

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace treeview;
using Clock = std::chrono::steady_clock;

namespace {

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Holds one entry per round for each phase, so each phase's median is taken on its own.
struct Timings {
    std::vector<double> insert, expand, clear;
};

// Takes a copy, so the caller's order is kept. Index size/2 picks the upper middle for an even
// count. The vector must not be empty, which main's minimum of one round ensures.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Times three phases of one round and appends them: insert (from the clear through the last
// insertion), expand plus paint, and clear plus paint.
void RunRound(CXHtmlTree& tree, int items, bool withDetails, Timings& timings)
{
    const auto start = Clock::now();
    tree.DeleteAllItems();
    HTREEITEM root = tree.InsertItem("orders", 0, 0, TVI_ROOT, TVI_LAST);
    // With TVI_FIRST each new child goes in front, so FILE_INFORMATION shows above COLUMNS and its
    // three lines show in reverse of their insertion order.
    HTREEITEM columns = tree.InsertItem("COLUMNS", 0, 0, root, TVI_FIRST);
    HTREEITEM info = tree.InsertItem("FILE_INFORMATION", 0, 0, root, TVI_FIRST);
    tree.InsertItem(QString("Number Of Records   %1").arg(items), 0, 0, info, TVI_FIRST);
    tree.InsertItem("Number Of Columns   0", 0, 0, info, TVI_FIRST);
    tree.InsertItem("VERSION-  FoxPro 2.x", 0, 0, info, TVI_FIRST);
    // Counts the root, the two group nodes and the three information lines.
    int inserted = 6;
    // Adds columns until the count reaches items, so the detail shape can go up to two nodes over.
    // For 10,000 items that shape gives 6 + 3 * 3332 = 10,002 nodes, while the flat one gives 6 +
    // 9994 = 10,000.
    for (int field = 0; inserted < items; ++field) {
        HTREEITEM column = tree.InsertItem(QString("FIELD_%1").arg(field), 0, 0, columns, TVI_FIRST);
        ++inserted;
        if (withDetails) {
            tree.InsertItem("TYPE = Character", 0, 0, column, TVI_FIRST);
            tree.InsertItem("FIELD LENGTH = 10", 0, 0, column, TVI_FIRST);
            inserted += 2;
        }
    }
    const auto inserted_at = Clock::now();
    tree.Expand(root, TVE_EXPAND);
    tree.Expand(info, TVE_EXPAND);
    tree.Expand(columns, TVE_EXPAND);
    // repaint paints at once instead of queuing the paint, so the painting falls inside the
    // measured time.
    tree.viewport()->repaint();
    const auto expanded_at = Clock::now();
    tree.DeleteAllItems();
    tree.viewport()->repaint();
    const auto cleared_at = Clock::now();
    timings.insert.push_back(Milliseconds(start, inserted_at));
    timings.expand.push_back(Milliseconds(inserted_at, expanded_at));
    timings.clear.push_back(Milliseconds(expanded_at, cleared_at));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Requires at least 10 items and one round, so the six fixed nodes fit and Median never gets
    // an empty list.
    const int items = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    CXHtmlTreeImageList images;
    images.Create(16, 16, 0x21, 1, 0);
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    images.Add(picture, RGB(255, 0, 255));

    // Each shape gets a fresh tree, so the second shape is not timed on a widget the first has
    // already used.
    for (bool withDetails : {true, false}) {
        CXHtmlTree tree;
        tree.Create(0x50001827, QRect(0, 0, 250, 600), nullptr, 310);
        tree.SetImageList(&images, TVSIL_NORMAL);
        tree.EnableImages(TRUE).SetReadOnly(FALSE);
        tree.show();
        // Lets the shown window handle its pending events before the first timed round.
        QApplication::processEvents();
        Timings timings;
        for (int round = 0; round < rounds; ++round)
            RunRound(tree, items, withDetails, timings);
        std::printf("%-28s items %6d  insert %8.2f ms  expand+paint %8.2f ms  clear %8.2f ms  (median of %d)\n",
                    withDetails ? "columns with type and length" : "flat columns", items, Median(timings.insert),
                    Median(timings.expand), Median(timings.clear), rounds);
        // After the last round's clear, no node records may remain in the tree's map; any left
        // over fail the run.
        if (!tree.ItemMap.empty()) {
            std::fprintf(stderr, "records left after clearing\n");
            return 1;
        }
    }
    return 0;
}
