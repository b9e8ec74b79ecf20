/*
 * Drives the timetable view by commands, mouse and wheel events, and checks the page, zoom, scroll
 * bars, button states, messages and pixels that result. Each test builds its own ViewFixture from
 * a number of classes, a number of teachers and sometimes a starting page size, so no state passes
 * between tests. Messages land in the fixture's recording prompter, where the tests read them
 * back. Tests that look at something painted show the view, wait until it is exposed and then
 * repaint, since a hidden widget paints nothing. The tests of partial redrawing compare a view
 * changed step by step with a second one painted afresh in the same end state.
 */
#include "view_fixture.h"

#include "model/document.h"

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

using zorvex::CzorvexView;
namespace CommandId = zorvex::CommandId;
using zorvex::layout::PageKind;
using zorvex::testing::ViewFixture;

class TestZorvexView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zorvex::installChineseFonts(); }

    void pageKindsCarryTheirCheckMarksAndResetTheIndex()
    {
        ViewFixture f(3, 2);
        QVERIFY(f.checked(CommandId::kMasterTimetable));
        f.view->handleCommand(CommandId::kClassTimetable);
        QVERIFY(f.checked(CommandId::kClassTimetable) && !f.checked(CommandId::kMasterTimetable));
        QCOMPARE(f.view->pageCount(), 3);
        f.view->handleCommand(CommandId::kNextPage);
        f.view->handleCommand(CommandId::kMasterTimetable);
        // The master reports no pages of its own, yet the index reached on the class pages stays
        // at 1 behind it.
        QCOMPARE(f.view->pageCount(), 0);
        QCOMPARE(f.view->pageIndex(), 1); // master keeps the index
        f.view->handleCommand(CommandId::kTeacherTimetable);
        QVERIFY(f.checked(CommandId::kTeacherTimetable));
        QCOMPARE(f.view->pageCount(), 2);
        // With two teachers an index of 1 would still be in range, so the 0 shows a real reset and
        // not a clamp.
        QCOMPARE(f.view->pageIndex(), 0);
        QVERIFY(!f.enabled(CommandId::kPreviousPage));
        QVERIFY(f.enabled(CommandId::kNextPage));
    }

    void pagingThroughThreeClassesStopsAtBothEndsWithAMessage()
    {
        ViewFixture f(3);
        QVERIFY(!f.enabled(CommandId::kPreviousPage) && !f.enabled(CommandId::kNextPage)); // master
        f.view->handleCommand(CommandId::kClassTimetable);
        QVERIFY(!f.enabled(CommandId::kPreviousPage));
        // handleCommand does not go by the enabled state: a greyed command still reaches the view,
        // which keeps the index and explains itself with a message.
        f.view->handleCommand(CommandId::kPreviousPage);
        QCOMPARE(f.view->pageIndex(), 0);
        QCOMPARE(f.prompter.messages().size(), 1);
        QCOMPARE(
            f.prompter.messages().first().text, QStringLiteral("已经到了第一页\n按鼠标右键可查看下一页!"));
        QCOMPARE(f.prompter.messages().first().caption, QStringLiteral("温馨提示"));

        f.view->handleCommand(CommandId::kNextPage);
        f.view->handleCommand(CommandId::kNextPage);
        QCOMPARE(f.view->pageIndex(), 2);
        QVERIFY(!f.enabled(CommandId::kNextPage));
        QVERIFY(f.enabled(CommandId::kPreviousPage));
        // Two steps took the index from 0 to 2, the last of three classes. This third one leaves
        // it there and adds the second message, the first being the one from the other end.
        f.view->handleCommand(CommandId::kNextPage);
        QCOMPARE(f.view->pageIndex(), 2);
        QCOMPARE(f.prompter.lastText(), QStringLiteral("已经到了最后一页\n按鼠标左键可查看上一页!"));
        QCOMPARE(f.prompter.messages().size(), 2);
    }

    // Two teachers would make two pages, but without classes the paging commands are ignored
    // silently, unlike at the end of a school that has classes.
    void pagingDoesNothingOnTheMasterOrWithoutClasses()
    {
        ViewFixture f(0, 2);
        f.view->handleCommand(CommandId::kTeacherTimetable);
        // Buttons that would do nothing are grey, as zoom's are.
        QVERIFY(!f.enabled(CommandId::kPreviousPage) && !f.enabled(CommandId::kNextPage));
        f.view->handleCommand(CommandId::kNextPage);
        f.view->handleCommand(CommandId::kNextPage);
        QCOMPARE(f.view->pageIndex(), 0);
        QVERIFY(f.prompter.messages().isEmpty());
    }

    void teachersPageWithNoTeachersDisablesPagingAndDrawsNothing()
    {
        ViewFixture f(2, 0);
        f.view->handleCommand(CommandId::kTeacherTimetable);
        QCOMPARE(f.view->pageCount(), 0);
        QVERIFY(!f.enabled(CommandId::kPreviousPage) && !f.enabled(CommandId::kNextPage));
        // Shown and exposed so that a paint really runs. Otherwise drawn could be false merely
        // because nothing had been painted yet.
        f.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        f.view->viewport()->repaint();
        QVERIFY(!f.view->lastDrawing().drawn);
    }

    // A step changes the height by 100 and the width by 133, the whole part of 100 x 4/3, and the
    // widths add up step by step. So 19 steps in give 1200 + 19 x 133 = 3727 by 2800, and 8 steps
    // out give 1200 - 8 x 133 = 136 by 100. Taking the width from the final height instead would
    // give 3733 and 133.
    void zoomStopsAtItsLimitWithAMessage_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QSize>("limit");
        QTest::addColumn<QString>("message");
        QTest::newRow("in: 19 steps from 1200x900")
            << CommandId::kZoomIn << 19 << QSize(3727, 2800) << QStringLiteral("已放至最大");
        QTest::newRow("out: 8 steps from 1200x900")
            << CommandId::kZoomOut << 8 << QSize(136, 100) << QStringLiteral("已缩至最小");
    }
    void zoomStopsAtItsLimitWithAMessage()
    {
        QFETCH(int, command);
        QFETCH(int, steps);
        QFETCH(QSize, limit);
        QFETCH(QString, message);
        ViewFixture f(1);
        QCOMPARE(f.view->aspectRatio(), 1200.0 / 900.0);
        for (int i = 0; i < steps; ++i)
            f.view->handleCommand(command);
        QCOMPARE(f.view->pageSize(), limit);
        // Reaching the limit is silent and only greys the command. The message comes with the next
        // step, which must leave the size alone.
        QVERIFY(f.prompter.messages().isEmpty());
        QVERIFY(!f.enabled(command));
        f.view->handleCommand(command);
        QCOMPARE(f.view->pageSize(), limit);
        QCOMPARE(f.prompter.lastText(), message);
        QCOMPARE(f.prompter.messages().size(), 1);
        // At 3727 wide the range is what the viewport cannot show. At 136 the page is narrower
        // than the window, and qMax keeps the expected range at 0.
        QCOMPARE(
            f.view->horizontalScrollBar()->maximum(), qMax(0, limit.width() - f.view->viewport()->width()));
    }

    // An empty school still has a page that can be printed and previewed, so only zooming is
    // greyed.
    void zoomIsDisabledWithoutClasses()
    {
        ViewFixture f(0);
        QVERIFY(!f.enabled(CommandId::kZoomIn) && !f.enabled(CommandId::kZoomOut));
        QVERIFY(f.enabled(CommandId::kFilePrint) && f.enabled(CommandId::kFilePrintPreview));
    }

    // Only a delta of exactly 120 either way zooms, by one step: 900 + 100 high and 1200 + 133
    // wide. Larger and smaller deltas are not scaled or summed up, they do nothing.
    void wheel_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<QSize>("size");
        QTest::newRow("+120 zooms in") << 120 << QSize(1333, 1000);
        QTest::newRow("-120 zooms out") << -120 << QSize(1067, 800);
        QTest::newRow("+240 nothing") << 240 << QSize(1200, 900);
        QTest::newRow("-60 nothing") << -60 << QSize(1200, 900);
    }
    void wheel()
    {
        QFETCH(int, delta);
        QFETCH(QSize, size);
        ViewFixture f(1);
        const int scrolled = f.view->verticalScrollBar()->value();
        QWheelEvent event(QPointF(50, 50), QPointF(50, 50), {}, QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(f.view->viewport(), &event);
        // The event is accepted even when it zooms nothing. Together with the unchanged scroll bar
        // below, this shows that the wheel never falls through to the scrolling a scroll area does
        // by default.
        QVERIFY(event.isAccepted());
        QCOMPARE(f.view->pageSize(), size);
        QCOMPARE(f.view->verticalScrollBar()->value(), scrolled);
    }

    void wheelAtTheLimitStillGivesTheMessage()
    {
        // Another step out would take 100 off a height of 150 and leave 50, less than the 100
        // where zooming out ends, so the first turn of the wheel already gives the message.
        ViewFixture f(1, 1, { 150, 150 });
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(f.view->viewport(), &event);
        QCOMPARE(f.prompter.lastText(), QStringLiteral("已缩至最小"));
    }

    // Each state is first moved off its starting value: teachers shown, a class page, index 1, one
    // zoom step. That way the checks can tell a reset from a value that was never touched.
    void initialUpdateReturnsToTheMasterAtFullSizeButKeepsShowTeachers()
    {
        ViewFixture f(2);
        f.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        QTest::mouseDClick(f.view->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
        QVERIFY(f.view->showTeachers());
        f.view->handleCommand(CommandId::kClassTimetable);
        f.view->handleCommand(CommandId::kNextPage);
        f.view->handleCommand(CommandId::kZoomIn);
        f.view->initialUpdate();
        QCOMPARE(f.view->pageKind(), PageKind::Master);
        QCOMPARE(f.view->pageIndex(), 0);
        QCOMPARE(f.view->pageSize(), QSize(1200, 900));
        QVERIFY(f.view->showTeachers());
    }

    void paintingLaysOutThePageButNeverMarksTheDocumentModified()
    {
        ViewFixture f(2);
        f.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        f.view->viewport()->repaint();
        QVERIFY(f.view->lastDrawing().drawn);
        QCOMPARE(f.view->lastDrawing().page, (zorvex::layout::Rect { 20, 0, 1200, 900 }));
        QVERIFY(!f.school.doc.isModified());
        // Finding a subject among the drawn texts shows that the lessons were laid out and not
        // just an empty grid.
        const auto& texts = f.view->lastDrawing().texts;
        QVERIFY(
            std::any_of(texts.begin(), texts.end(), [](const auto& text) { return text.text == "语文"; }));
    }

    void backgroundIsThePictureOfAnEmptyOrAFilledSchool()
    {
        ViewFixture empty(0);
        ViewFixture filled(1);
        for (ViewFixture* f : { &empty, &filled }) {
            f->view->show();
            QVERIFY(QTest::qWaitForWindowExposed(f->view.get()));
        }
        // Bottom-right corner: the pictures differ there and the page leaves it alone.
        const auto corner = [](ViewFixture& f) {
            const QImage image = f.view->viewport()->grab().toImage();
            return image.pixelColor(image.width() - 3, image.height() - 3);
        };
        QVERIFY(corner(empty) != corner(filled));
        // The inequality above would also hold with the two pictures swapped. This pins down which
        // one belongs to the filled school.
        QVERIFY(corner(filled).red() > corner(filled).blue()); // the warm paper of a school
    }

    void leftDragPansOnlyWhenThePageIsLargerThanTheWindow()
    {
        ViewFixture f(2, 1, { 400, 300 });
        f.view->resize(640, 480);
        f.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        f.view->viewport()->repaint();
        QTest::mousePress(f.view->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
        // A page of 400 by 300 fits the window of 640 by 480, so there is nothing to pan and the
        // press starts no drag.
        QVERIFY(!f.view->isDragging());
        QTest::mouseRelease(f.view->viewport(), Qt::LeftButton, {}, QPoint(100, 100));

        // Eight steps make the page 400 + 8 x 133 = 1464 wide and 300 + 800 = 1100 high, larger
        // than the window both ways, with room for the scroll positions set below.
        for (int i = 0; i < 8; ++i)
            f.view->handleCommand(CommandId::kZoomIn);
        f.view->viewport()->repaint();
        QScrollBar* horizontal = f.view->horizontalScrollBar();
        QScrollBar* vertical = f.view->verticalScrollBar();
        horizontal->setValue(200);
        vertical->setValue(100);

        // A click that moves 4 pixels scrolls nothing.
        QTest::mousePress(f.view->viewport(), Qt::LeftButton, {}, QPoint(300, 300));
        QVERIFY(f.view->isDragging());
        QCOMPARE(f.view->viewport()->cursor().shape(), Qt::BitmapCursor);
        QTest::mouseRelease(f.view->viewport(), Qt::LeftButton, {}, QPoint(304, 296));
        QVERIFY(!f.view->isDragging());
        QCOMPARE(horizontal->value(), 200);
        QCOMPARE(vertical->value(), 100);

        // A drag of (-50, -30) moves the content with the pointer, and again on release.
        QTest::mousePress(f.view->viewport(), Qt::LeftButton, {}, QPoint(300, 300));
        QTest::mouseMove(f.view->viewport(), QPoint(305, 305)); // within 10 pixels: ignored
        QCOMPARE(horizontal->value(), 200);
        QTest::mouseMove(f.view->viewport(), QPoint(250, 270));
        // The pointer went 50 left and 30 up, so the scroll values grow by as much: 200 + 50 and
        // 100 + 30.
        QCOMPARE(horizontal->value(), 250);
        QCOMPARE(vertical->value(), 130);
        QTest::mouseRelease(f.view->viewport(), Qt::LeftButton, {}, QPoint(250, 270));
        // The release still measures from the press at (300, 300), so the same 50 and 30 are added
        // a second time: 250 + 50 and 130 + 30.
        QCOMPARE(horizontal->value(), 300);
        QCOMPARE(vertical->value(), 160);
        QCOMPARE(f.view->viewport()->cursor().shape(), Qt::ArrowCursor);
    }

    void scrollingDrawsOnlyTheNewStripYetShowsWhatAFreshPaintShows()
    {
        // Two views on one school, zoomed in alike: one scrolled there step
        // by step (each step moves the kept page and draws the strip that
        // came into view), the other painted afresh at the end position.
        const auto zoomed = [](ViewFixture& f) {
            f.view->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
            for (int i = 0; i < 6; ++i)
                f.view->handleCommand(CommandId::kZoomIn);
            // Let the scroll bars show up before anything is compared.
            QCoreApplication::processEvents();
            f.view->viewport()->repaint();
        };
        ViewFixture stepped(3, 2, { 400, 300 });
        ViewFixture fresh(3, 2, { 400, 300 });
        zoomed(stepped);
        zoomed(fresh);
        // The targets add up to (37, 0), (74, 53), (74, 106), (54, 117), (454, 417) and (439,
        // 410). They cover one axis alone, both together, opposite directions, a long jump and a
        // way back.
        const QList<QPoint> steps
            = { { 37, 0 }, { 37, 53 }, { 0, 53 }, { -20, 11 }, { 400, 300 }, { -15, -7 } };
        QPoint at;
        for (const QPoint& step : steps) {
            at += step;
            stepped.view->horizontalScrollBar()->setValue(at.x());
            stepped.view->verticalScrollBar()->setValue(at.y());
            // Painted after every step, since several scrolls before one paint would be drawn as a
            // single move.
            stepped.view->viewport()->repaint();
        }
        // Copied from the other view's bars and not from the running sum, because a bar clamps a
        // value beyond its range.
        fresh.view->horizontalScrollBar()->setValue(stepped.view->horizontalScrollBar()->value());
        fresh.view->verticalScrollBar()->setValue(stepped.view->verticalScrollBar()->value());
        fresh.view->viewport()->repaint();
        // Guards the comparison: with both views still at 0 it would prove nothing about
        // scrolling.
        QVERIFY(fresh.view->horizontalScrollBar()->value() > 0);
        QCOMPARE(stepped.view->viewport()->grab().toImage(), fresh.view->viewport()->grab().toImage());

        // A change of the school shows at the next paint, without a scroll:
        // here the title at the top of the page.
        stepped.view->horizontalScrollBar()->setValue(0);
        stepped.view->verticalScrollBar()->setValue(0);
        stepped.view->viewport()->repaint();
        const QImage before = stepped.view->viewport()->grab().toImage();
        stepped.school.doc.edit().schoolName() = "澄川市第二中学";
        stepped.view->viewport()->repaint();
        QVERIFY(stepped.view->viewport()->grab().toImage() != before);
    }

    void movingALessonDrawsAroundItYetShowsWhatAFreshPaintShows()
    {
        // One view zoomed in and scrolled, then lessons moved and renamed:
        // each next paint draws only around the texts that changed. Another
        // view painted afresh on the school as it then is shows the same.
        const auto zoomed = [](ViewFixture& f) {
            f.view->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
            for (int i = 0; i < 3; ++i)
                f.view->handleCommand(CommandId::kZoomIn);
            QCoreApplication::processEvents();
            f.view->horizontalScrollBar()->setValue(23);
            f.view->verticalScrollBar()->setValue(31);
            f.view->viewport()->repaint();
        };
        ViewFixture changed(3, 2, { 400, 300 });
        zoomed(changed);
        // The school's one lesson of 老师1, in the second period of Monday.
        auto& lesson = *changed.school.doc.school().teacherList[0]->courseItems[0];
        const QImage before = changed.view->viewport()->grab().toImage();
        // Written straight into the lesson, not through edit(), so the next paint has to find by
        // itself which texts changed.
        lesson.positions[0] = { 3, 2 };
        changed.view->viewport()->repaint();
        QVERIFY(changed.view->viewport()->grab().toImage() != before);
        lesson.positions[0] = { 1, 1 };
        // Each change gets its own paint, so every partial redraw builds on the one before. A text
        // left behind in an old cell would show in the final comparison.
        changed.view->viewport()->repaint();
        lesson.subjectName = "数学";
        changed.view->viewport()->repaint();

        ViewFixture fresh(3, 2, { 400, 300 });
        auto& same = *fresh.school.doc.school().teacherList[0]->courseItems[0];
        same.positions[0] = { 1, 1 };
        same.subjectName = "数学";
        // Called only after the lesson has its final place and subject, so this view never paints
        // the old state.
        zoomed(fresh);
        // Compared first, because different scroll positions would make the pictures differ for a
        // reason that has nothing to do with the redraw.
        QCOMPARE(changed.view->horizontalScrollBar()->value(), fresh.view->horizontalScrollBar()->value());
        QCOMPARE(changed.view->viewport()->grab().toImage(), fresh.view->viewport()->grab().toImage());
    }

    void scrollPositionIsClampedToTheRange()
    {
        ViewFixture f(2, 1, { 400, 300 });
        f.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        for (int i = 0; i < 8; ++i)
            f.view->handleCommand(CommandId::kZoomIn);
        f.view->viewport()->repaint();
        QTest::mousePress(f.view->viewport(), Qt::LeftButton, {}, QPoint(400, 400));
        // The moves pull up to 390 pixels left of the press, back a little and left again. The bar
        // must end at its maximum and not at a sum beyond it.
        QTest::mouseMove(f.view->viewport(), QPoint(10, 10));
        QTest::mouseMove(f.view->viewport(), QPoint(30, 30));
        QTest::mouseMove(f.view->viewport(), QPoint(10, 10));
        QCOMPARE(f.view->horizontalScrollBar()->value(), f.view->horizontalScrollBar()->maximum());
        QTest::mouseRelease(f.view->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    }
};

// Supplies the application object that widgets need and runs the private slots. The include below
// is needed because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestZorvexView)
#include "tst_timetable_view.moc"
