// The slot tree widget on its own: what a press hits, what it sends, what it shows.
#include "arrange_test_support.h"

#include "arrange_ui/arrange_controls.h"

#include <QSignalSpy>

using namespace zorvex;
using namespace zorvex::testing;

// Clicks at computed pixels of a real, shown slot tree and checks the outcome from two sides: the
// signals it sends and the icons it shows. init() builds a new tree and two signal spies before
// each test function and each data row, and cleanup() destroys them, so signal counts start at
// zero. A press on a state icon sends one treeMark per leaf below it, and the leaf changes only
// when a connected handler answers with setLeafState. Tests that need marks to take effect connect
// such a handler; the others count signals alone.
class TestSlotTreeWidget : public QObject {
    Q_OBJECT

    RecordingPrompter prompter;
    std::unique_ptr<CMutiTreeCtrl> tree;
    std::unique_ptr<QSignalSpy> marks;
    std::unique_ptr<QSignalSpy> clicks;

    // The calendar reads periods per day, days per week, morning periods. The spies are attached
    // last, so nothing the tree sends while it is being reset, expanded and shown is counted. A
    // test may call this again to swap in a tree of another shape, which also starts new counts.
    void makeTree(Calendar calendar)
    {
        tree = std::make_unique<CMutiTreeCtrl>(calendar, makeSlotTreePictures(), prompter);
        // Clicks are sent to viewport coordinates, so a row has to lie inside the viewport to be
        // hit; the height leaves room for opened groups.
        tree->resize(260, 900);
        tree->ResetTree();
        tree->ExpandDays();
        tree->show();
        QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
        marks = std::make_unique<QSignalSpy>(tree.get(), &CMutiTreeCtrl::treeMark);
        clicks = std::make_unique<QSignalSpy>(tree.get(), &CMutiTreeCtrl::stateIconClicked);
    }

    // Days count from 1 while the root's children count from 0, so Wednesday, day 3, is child 2.
    NodeId weekday(int day) const { return tree->logic().Children(tree->logic().Root())[day - 1]; }

private Q_SLOTS:
    void init() { makeTree({ 6, 5, 3 }); }
    void cleanup()
    {
        marks.reset();
        clicks.reset();
        tree.reset();
    }

    void buildsTheWeekWithItsGroups()
    {
        QCOMPARE(tree->objectName(), QString::number(ArrangeControl::kSlotTree));
        QTreeWidgetItem* root = tree->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("每  周"));
        QCOMPARE(root->childCount(), 5);
        QTreeWidgetItem* wednesday = root->child(2);
        QCOMPARE(wednesday->text(0), QStringLiteral("星期三"));
        QVERIFY(wednesday->isExpanded());
        QCOMPARE(wednesday->child(0)->text(0), QStringLiteral("上午"));
        QVERIFY(!wednesday->child(0)->isExpanded());
        QCOMPARE(wednesday->child(1)->child(2)->text(0), QStringLiteral("第六节"));
        QCOMPARE(wednesday->child(1)->child(2)->data(0, Qt::UserRole).toInt(), 36);
        QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);

        // With all six periods in the morning there is no second group to tell apart, so the
        // periods hang directly under the weekday: six children, the first of them a period and
        // not 上午.
        makeTree({ 6, 5, 6 });
        QCOMPARE(tree->topLevelItem(0)->child(0)->childCount(), 6);
        QCOMPARE(tree->topLevelItem(0)->child(0)->child(0)->text(0), QStringLiteral("第一节"));
    }

    // Corners of the icon hit it; a pixel beside it is the node's picture and
    // label: an ordinary press that selects and marks nothing.
    void hitTestsTheStateIconExactly()
    {
        const NodeId leaf = tree->logic().LeafAt(2, 1);
        clickStateIcon(tree.get(), leaf, [](QRect icon) { return icon.topLeft(); });
        // QRect::bottomRight() is the last pixel inside the rectangle, not the first one past it,
        // so this still hits. The two misses below step exactly one pixel further out.
        clickStateIcon(tree.get(), leaf, [](QRect icon) { return icon.bottomRight(); });
        QCOMPARE(marks->count(), 2);
        QCOMPARE(clicks->count(), 2);

        clickStateIcon(tree.get(), leaf, [](QRect icon) { return icon.topRight() + QPoint(1, 0); });
        clickStateIcon(tree.get(), leaf, [](QRect icon) { return icon.bottomLeft() + QPoint(0, 1); });
        const QRect label = tree->visualItemRect(tree->itemOf(leaf));
        QTest::mouseClick(
            tree->viewport(), Qt::LeftButton, {}, QPoint(label.right() - 3, label.center().y()));
        QCOMPARE(marks->count(), 2);
        QCOMPARE(clicks->count(), 2);
        QCOMPARE(tree->currentItem(), tree->itemOf(leaf));
        // No handler is connected here, so even the two hits left the leaf at icon 1: the widget
        // reports a mark and does not apply it.
        QCOMPARE(tree->stateIndexOf(leaf), 1);
    }

    void expandButtonStillExpands()
    {
        const NodeId morning = tree->logic().Parent(tree->logic().LeafAt(1, 2));
        QTreeWidgetItem* item = tree->itemOf(morning);
        QVERIFY(!item->isExpanded());
        const QRect rect = tree->visualItemRect(item);
        // Qt draws the expand arrow in the indentation to the left of the item's rectangle, so
        // half an indentation left of its edge lands on the arrow, clear of the state icon.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
            QPoint(rect.left() - tree->indentation() / 2, rect.center().y()));
        QVERIFY(item->isExpanded());
        QCOMPARE(marks->count(), 0);
        QCOMPARE(tree->stateIndexOf(morning), 1);
    }

    // Each leaf reaches the dialog while the press is still going on: the
    // handler sees the leaves before it still unchanged by the press.
    void weekdayClickSendsEveryLeafInOrderSynchronously()
    {
        std::vector<int> seenIcons;
        connect(tree.get(), &CMutiTreeCtrl::treeMark, this, [&](int code, int leaf) {
            seenIcons.push_back(tree->stateIndexOf(leaf));
            // Shifting the code by 12 bits gives the slot value: code 3 becomes 0x3000, which
            // shows as icon 3. The icon is recorded before this write; after it, the entry would
            // always be the new one.
            tree->setLeafState(leaf, code << 12);
        });
        const NodeId wednesday = weekday(3);
        clickStateIcon(tree.get(), wednesday);
        QCOMPARE(marks->count(), 6);
        for (int period = 1; period <= 6; ++period) {
            QCOMPARE(marks->at(period - 1).at(0).toInt(), 3);
            QCOMPARE(marks->at(period - 1).at(1).toInt(), tree->logic().LeafAt(period, 3));
        }
        QCOMPARE(seenIcons, std::vector<int>(6, 1));
        QCOMPARE(tree->stateIndexOf(wednesday), 3);
        // A parent shows its children's icon only when they agree. Wednesday's six leaves are all
        // 3, but the other days are still 1, so the root turns to the mixed icon 2.
        QCOMPARE(tree->stateIndexOf(tree->logic().Root()), 2);
        QCOMPARE(tree->currentItem(), tree->itemOf(wednesday));

        // Wednesday now shows 3, so the same click sends 1 to its six leaves; the week agrees
        // again and the root leaves the mixed icon.
        clickStateIcon(tree.get(), wednesday);
        QCOMPARE(marks->count(), 12);
        QCOMPARE(marks->last().at(0).toInt(), 1);
        QCOMPARE(tree->stateIndexOf(tree->logic().Root()), 1);
    }

    // A quick second click on the icon is a second mark, not a collapse.
    void doubleClickOnTheIconMarksTwice()
    {
        connect(tree.get(), &CMutiTreeCtrl::treeMark, this,
            [&](int code, int leaf) { tree->setLeafState(leaf, code << 12); });
        const NodeId monday = weekday(1);
        const QRect icon = tree->stateIconRect(monday);
        // A widget sees a double click as a press, then a double-click event.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, icon.center());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, icon.center());
        QCOMPARE(clicks->count(), 2);
        // Two presses on a weekday of six periods make 12 marks. The first round sends 3 and the
        // second 1, which is why Monday ends at icon 1.
        QCOMPARE(marks->count(), 12);
        QVERIFY(tree->itemOf(monday)->isExpanded());
        QCOMPARE(tree->stateIndexOf(monday), 1);
    }

    // In mode m, a leaf at 0x1000 is sent 3m, and the leaves with another value here are sent 3m -
    // 2. For mode 2 that is 6 on free and 4 on priority, even though 0x3000 was set under another
    // mode.
    void modeGivesTheClickItsFamily_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("sent");
        QTest::newRow("priority on free") << 1 << 0x1000 << 3;
        QTest::newRow("priority on forbidden") << 1 << 0x6000 << 1;
        QTest::newRow("forbid on priority") << 2 << 0x3000 << 4;
        QTest::newRow("forbid on free") << 2 << 0x1000 << 6;
        QTest::newRow("assign on placed") << 3 << 0x9000 << 7;
        QTest::newRow("assign on free") << 3 << 0x1000 << 9;
    }
    void modeGivesTheClickItsFamily()
    {
        QFETCH(int, mode);
        QFETCH(int, shown);
        QFETCH(int, sent);
        QVERIFY(tree->SetMarkMode(mode));
        SlotGrid<int32_t> grid { SLOT_FREE };
        grid.at(4, 2) = shown;
        tree->LoadSlotGrid(grid);
        clickStateIcon(tree.get(), tree->logic().LeafAt(4, 2));
        // Exactly one mark also shows that LoadSlotGrid sends none itself; otherwise filling the
        // tree from a course item would look like user clicks.
        QCOMPARE(marks->count(), 1);
        QCOMPARE(marks->first().at(0).toInt(), sent);
    }

    void invalidModeIsRefusedWithAMessage()
    {
        QVERIFY(!tree->SetMarkMode(5));
        // The prompter is not renewed in init(), so the last text is checked and not a number of
        // messages. The refused 5 leaves the mode a new tree starts with, 1.
        QCOMPARE(prompter.lastText(), QStringLiteral("传入的参数不规范"));
        QCOMPARE(tree->GetMarkMode(), 1);
    }

    void loadedGridShowsOnLeavesAndAggregates()
    {
        SlotGrid<int32_t> grid { SLOT_FREE };
        for (int period = 1; period <= 6; ++period)
            for (int day = 1; day <= 5; ++day)
                grid.at(period, day) = SLOT_PLACED;
        tree->LoadSlotGrid(grid);
        // All 30 cells hold the same value, so the groups, weekdays and root take the leaves' icon
        // 9 too, with no mixed icon anywhere.
        QCOMPARE(treeIcons(tree.get()), std::vector<int>(tree->logic().NodeCount(), 9));
        QCOMPARE(tree->itemOf(0)->data(0, Qt::UserRole + 1).toInt(), 9);
        tree->ResetTree();
        QCOMPARE(treeIcons(tree.get()), std::vector<int>(tree->logic().NodeCount(), 1));
    }
};

QTEST_MAIN(TestSlotTreeWidget)
#include "tst_slot_tree_widget.moc"
