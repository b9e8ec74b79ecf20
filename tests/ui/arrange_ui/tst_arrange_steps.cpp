// "补排" and "均衡优化" in the arrangement dialog, after "自动编排" left
// lessons unplaced: what the buttons do to the school, the document, the bar,
// the tree, the failure window and the view behind.
#include "arrange_test_support.h"

#include "arrange_ui/arrange_controls.h"
#include "arrange_ui/failure_list_dialog.h"
#include "scheduling/schedule_report.h"
#include "support/condition_generator.h"
#include "support/school_generator.h"
#include "support/school_invariants.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// One day of two periods: 张三's 语文 in 一班 has no slot — 李四's lesson
// is assigned to the class at period 1, and 张三's lesson in 二班 may only be
// at period 2.
School blockedLessonSchool()
{
    TinySchool tiny({ .periodsPerDay = 2, .daysPerWeek = 1, .morningPeriods = 1 }, { "张三", "李四" },
        { "一班", "二班" });
    tiny.allocate("张三", "一班", "语文", 1);
    CCourseItem& maths = tiny.allocate("李四", "一班", "数学", 1);
    CCourseItem& other = tiny.allocate("张三", "二班", "语文", 1);
    std::string log;
    if (!maths.TryPlaceLesson(1, 1, log) || !other.TryPlaceLesson(2, 1, log))
        qFatal("fixture placement refused");
    maths.SetSlotState(1, 1, SLOT_ASSIGNED);
    other.SetSlotState(1, 1, SLOT_FORBIDDEN);
    return std::move(tiny.school);
}

// Tight enough that the run leaves lessons over for some seeds (2 among them).
School generatedSchool(uint32_t seed)
{
    School school = generateSchool(
        { .classes = 6, .periodsPerDay = 6, .lessonsPerClass = 30, .teachersPerClass = 1.5, .seed = seed });
    addRandomConditions(
        school, { .seed = seed, .priorityMarks = 1.0, .forbiddenMarks = 4.0, .preplacedLessons = 1.0 });
    return school;
}

// Two periods on three days: 张三's 数学 (3 a week) has its priority cells at
// both periods of Monday, so a run puts two of its lessons there, and 均衡优化,
// were it free to, would spread them over the week.
School mondayPrioritySchool()
{
    TinySchool tiny(
        { .periodsPerDay = 2, .daysPerWeek = 3, .morningPeriods = 1 }, { "张三", "李四" }, { "一班" });
    CCourseItem& maths = tiny.allocate("张三", "一班", "数学", 3);
    tiny.allocate("李四", "一班", "语文", 3);
    maths.SetSlotState(1, 1, SLOT_PRIORITY);
    maths.SetSlotState(2, 1, SLOT_PRIORITY);
    return std::move(tiny.school);
}

int placedLessons(const School& school)
{
    return school.TotalLessons() - school.UnplacedLessons();
}

// Per course item, the cells the user marked as priority before any run.
std::vector<CellMask> priorityCells(const School& school)
{
    std::vector<CellMask> cells;
    for (const auto& teacher : school.teacherList)
        for (const auto& item : teacher->courseItems) {
            CellMask mask = 0;
            for (int cell = 0; cell < kGridCells; ++cell)
                if (item->slots[cell] == SLOT_PRIORITY)
                    mask |= cellBit(cell);
            cells.push_back(mask);
        }
    return cells;
}

// Per course item, how many of its lessons sit on the cells given.
std::vector<int> lessonsOn(const School& school, const std::vector<CellMask>& cells)
{
    std::vector<int> held;
    size_t n = 0;
    for (const auto& teacher : school.teacherList)
        for (const auto& item : teacher->courseItems) {
            int count = 0;
            for (int cell = 0; cell < kGridCells; ++cell)
                if ((cells[n] & cellBit(cell)) != 0 && isPlacedValue(item->slots[cell]))
                    ++count;
            held.push_back(count);
            ++n;
        }
    return held;
}

// The values the bar took while it was shown, each with the bar's maximum.
struct ProgressWatch {
    QProgressBar* bar;
    std::vector<std::pair<int, int>> shown;

    explicit ProgressWatch(QProgressBar* progress)
        : bar(progress)
    {
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [this](int value) {
            if (bar->isVisible())
                shown.emplace_back(value, bar->maximum());
        });
    }
};

// What the core says of the document's school after a step, as the window
// shows it. Reading it takes an edit that changes nothing, so records no step.
ScheduleReport reportOn(CzorvexDoc& doc)
{
    CzorvexDoc::Edit edit = doc.edit();
    return ReportSchedule(edit.school());
}

QString reportOf(CzorvexDoc& doc, ScheduleStep step)
{
    return QString::fromStdString(StepReportText(reportOn(doc), step))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void compareTreeWithRow(const CMutiTreeCtrl* tree, const CCourseItem& item, const Calendar& calendar)
{
    for (int period = 1; period <= calendar.periodsPerDay; ++period)
        for (int day = 1; day <= calendar.daysPerWeek; ++day)
            QCOMPARE(
                tree->stateIndexOf(tree->logic().LeafAt(period, day)), item.GetSlotState(period, day, true));
}

} // namespace

class TestArrangeSteps : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buttonsStandBelowTheDeleteButtons()
    {
        ArrangeFixture f;
        f.open();
        const auto* deleteAll = control<QPushButton>(f.dialog.get(), ArrangeControl::kDeleteAllButton);
        const auto* complete = control<QPushButton>(f.dialog.get(), ArrangeControl::kCompleteButton);
        const auto* balance = control<QPushButton>(f.dialog.get(), ArrangeControl::kBalanceButton);
        QCOMPARE(complete->text(), QStringLiteral("补排"));
        QCOMPARE(balance->text(), QStringLiteral("均衡优化"));
        QVERIFY(complete->isVisible() && balance->isVisible());
        QVERIFY(complete->geometry().top() > deleteAll->geometry().bottom());
        QVERIFY(balance->geometry().top() > complete->geometry().bottom());
        QVERIFY(balance->geometry().bottom()
            < control<QWidget>(f.dialog.get(), ArrangeControl::kHint)->geometry().top());
    }

    // A run that leaves a lesson out says so: the count under the lists, and
    // the item with its reasons in the failure window, pointing on to "补排".
    // A run that places everything reports that and the figures there too.
    void runReportsTheCountTheItemsLeftOutAndTheFigures()
    {
        ArrangeFixture f;
        f.doc.edit().replaceSchool(blockedLessonSchool());
        f.open();
        auto* count = control<QLabel>(f.dialog.get(), ArrangeControl::kPlacedCount);
        QCOMPARE(count->text(), QStringLiteral("已排 2 / 3 节"));
        QVERIFY(count->isVisible());
        f.clickButton(ArrangeControl::kRunButton);
        QCOMPARE(count->text(), QStringLiteral("已排 2 / 3 节"));
        QVERIFY(f.dialog->failureWindow() != nullptr && f.dialog->failureWindow()->isVisible());
        const QString shown = f.dialog->failureWindow()->shownText();
        QVERIFY2(shown.startsWith(QStringLiteral("已排 2 / 3 节，还有 1 节没有排上：\n"
                                                 "张三老师在一班的语文课还有1节无法安排：本周2个节次中")),
            qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("“补排”")));
        QCOMPARE(f.dialog->failureWindow()->windowTitle(), QStringLiteral("自动编排结果"));

        // An earlier run left three of 初一1's four 语文 on Monday: the
        // report counts that class-day and suggests 均衡优化.
        ArrangeFixture g;
        for (int period = 1; period <= 3; ++period)
            g.place(g.item("张三", "初一1"), period, 1);
        g.open();
        g.clickButton(ArrangeControl::kRunButton);
        QCOMPARE(control<QLabel>(g.dialog.get(), ArrangeControl::kPlacedCount)->text(),
            QStringLiteral("已排 9 / 9 节"));
        QVERIFY(g.dialog->failureWindow() != nullptr && g.dialog->failureWindow()->isVisible());
        const QString report = g.dialog->failureWindow()->shownText();
        QCOMPARE(report, reportOf(g.doc, ScheduleStep::Run));
        QVERIFY2(report.startsWith(QStringLiteral("已排 9 / 9 节，全部排上。\n\n课表质量：\n")),
            qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("一天三节及以上同一科目的班级日：1 个\n")));
        QVERIFY(report.contains(QStringLiteral("建议按“均衡优化”")));
        // A later click's refusals are a failure list again.
        clickRow(g.list(ArrangeControl::kCourseList), 0);
        g.clickButton(ArrangeControl::kAssignMode);
        clickStateIcon(g.tree(), g.tree()->logic().LeafAt(6, 5));
        QCOMPARE(g.dialog->failureWindow()->windowTitle(), QStringLiteral("编排不成功列表"));
    }

    // After a run that left lessons unplaced, "补排" places them, or lists
    // why it cannot in the failure window and changes nothing; and "均衡优化" keeps every placed lesson; both
    // keep the marks and the bookkeeping, and the document is modified only when lessons moved.
    void stepsAfterARunThatLeftLessons_data()
    {
        // Seed 0: the blocked lesson; otherwise a generated school.
        QTest::addColumn<uint>("seed");
        QTest::addColumn<bool>("completionPlacesAll");
        QTest::addColumn<bool>("balancingMoves");
        QTest::newRow("lesson with no slot") << 0u << false << false;
        QTest::newRow("generated school with marks") << 2u << true << true;
    }
    void stepsAfterARunThatLeftLessons()
    {
        QFETCH(uint, seed);
        QFETCH(bool, completionPlacesAll);
        QFETCH(bool, balancingMoves);
        ArrangeFixture f;
        f.doc.edit().replaceSchool(seed == 0 ? blockedLessonSchool() : generatedSchool(seed));
        const std::vector<CellMask> marked = priorityCells(f.doc.school());
        f.open();
        clickRow(f.list(ArrangeControl::kCourseList), 0);
        f.clickButton(ArrangeControl::kRunButton);
        const int unplacedByRun = f.doc.school().UnplacedLessons();
        QVERIFY(unplacedByRun > 0);
        const std::vector<int> heldByRun = lessonsOn(f.doc.school(), marked);
        const auto cellsByRun = snapshotCells(f.doc.school());
        const int messages = static_cast<int>(f.prompter.messages().size());
        f.changes.markSaved();
        const int repaints = f.repaints;

        auto* progress = control<QProgressBar>(f.dialog.get(), ArrangeControl::kProgress);
        ProgressWatch watch(progress);
        f.clickButton(ArrangeControl::kCompleteButton);
        QVERIFY(progress->isHidden());
        QVERIFY(!watch.shown.empty());
        QCOMPARE(watch.shown.back().first, watch.shown.back().second);
        const School& after = f.doc.school();
        QCOMPARE(bookkeepingFaults(after), std::vector<std::string> {});
        QCOMPARE(conditionFaults(after, cellsByRun), std::vector<std::string> {});
        DialogError* report = f.dialog->failureWindow();
        QVERIFY(report != nullptr && report->isVisible());
        QCOMPARE(report->windowTitle(), QStringLiteral("补排结果"));
        if (completionPlacesAll) {
            QCOMPARE(after.UnplacedLessons(), 0);
            QCOMPARE(report->shownText(), reportOf(f.doc, ScheduleStep::Complete));
        } else {
            QCOMPARE(after.UnplacedLessons(), unplacedByRun);
            QVERIFY2(
                report->shownText().startsWith(QStringLiteral("已排 2 / 3 节，还有 1 节没有排上：\n"
                                                              "张三老师在一班的语文课还有1节无法安排：")),
                qPrintable(report->shownText()));
            QVERIFY(report->shownText().contains(QStringLiteral("再按“补排”")));
        }
        QCOMPARE(f.prompter.messages().size(), messages);
        QCOMPARE(f.doc.isModified(), completionPlacesAll);
        QCOMPARE(f.repaints, repaints + (completionPlacesAll ? 1 : 0));
        compareTreeWithRow(f.tree(), f.row(0), after.calendar);

        const int placedByCompletion = placedLessons(after);
        const auto cellsByCompletion = snapshotCells(after);
        const TimetableQuality before = MeasureTimetable(after);
        f.changes.markSaved();
        watch.shown.clear();
        f.clickButton(ArrangeControl::kBalanceButton);
        QVERIFY(progress->isHidden());
        QVERIFY(!watch.shown.empty());
        QCOMPARE(watch.shown.back().first, watch.shown.back().second);
        QCOMPARE(bookkeepingFaults(after), std::vector<std::string> {});
        QCOMPARE(conditionFaults(after, cellsByRun), std::vector<std::string> {});
        QCOMPARE(placedLessons(after), placedByCompletion);
        const bool moved = snapshotCells(after) != cellsByCompletion;
        QCOMPARE(moved, balancingMoves);
        QCOMPARE(f.doc.isModified(), moved);
        // Each figure before and after, as measured on the school.
        QCOMPARE(report->windowTitle(), QStringLiteral("均衡优化结果"));
        const TimetableQuality measured = MeasureTimetable(after);
        const QString balanced = report->shownText();
        QVERIFY2(balanced.startsWith(moved ? QStringLiteral("均衡优化已调整课表，优化前 → 优化后：\n")
                                           : QStringLiteral("均衡优化没有找到更好的安排，课表没有改动：\n")),
            qPrintable(balanced));
        const QString repeats = moved ? QStringLiteral("同一天重复的课：%1 → %2 节")
                                            .arg(before.sameDayRepeats)
                                            .arg(measured.sameDayRepeats)
                                      : QStringLiteral("同一天重复的课：%1 节").arg(before.sameDayRepeats);
        const QString crowded = moved
            ? QStringLiteral("一天三节及以上同一科目的班级日：%1 → %2 个")
                  .arg(before.crowdedClassDays)
                  .arg(measured.crowdedClassDays)
            : QStringLiteral("一天三节及以上同一科目的班级日：%1 个").arg(before.crowdedClassDays);
        const QString gaps = moved ? QStringLiteral("教师两节课之间的空节：%1 → %2 节")
                                         .arg(before.teacherGaps)
                                         .arg(measured.teacherGaps)
                                   : QStringLiteral("教师两节课之间的空节：%1 节").arg(before.teacherGaps);
        for (const QString& figure : { repeats, crowded, gaps })
            QVERIFY2(balanced.contains(figure), qPrintable(figure + QStringLiteral(" in\n") + balanced));
        QCOMPARE(f.repaints, repaints + (completionPlacesAll ? 1 : 0) + (moved ? 1 : 0));
        compareTreeWithRow(f.tree(), f.row(0), after.calendar);
        // The marks were taken before the run: what it put on a priority
        // cell, the steps leave on one.
        const std::vector<int> heldAtEnd = lessonsOn(after, marked);
        for (size_t n = 0; n < heldAtEnd.size(); ++n)
            QVERIFY2(heldAtEnd[n] >= heldByRun[n], qPrintable(QString::number(n)));
    }

    // Rules that leave some lessons no room are said before 自动编排 and 补排
    // place anything; 否 leaves the school as it was.
    void stepsThatPlaceAskWhenTheRulesCannotBeMet_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("自动编排") << ArrangeControl::kRunButton;
        QTest::newRow("补排") << ArrangeControl::kCompleteButton;
    }
    void stepsThatPlaceAskWhenTheRulesCannotBeMet()
    {
        QFETCH(int, button);
        ArrangeFixture f;
        f.doc.edit().replaceSchool(blockedLessonSchool());
        f.doc.edit().school().rules.teacherLimits.push_back({ "张三", 1, 0, true });
        f.open();
        const bool wasModified = f.doc.isModified();
        f.prompter.queueAnswer(Prompter::Answer::No);
        f.clickButton(button);
        QCOMPARE(f.prompter.messages().size(), 1);
        QVERIFY2(f.prompter.lastText().startsWith(
                     QStringLiteral("按现在的排课规则，有些课程一定排不上：\n\n"
                                    "・张三每天最多 1 节，一周最多只能上 1 节，但每周有 2 节课")),
            qPrintable(f.prompter.lastText()));
        QCOMPARE(f.doc.isModified(), wasModified);
        QCOMPARE(f.repaints, 0);

        f.prompter.queueAnswer(Prompter::Answer::Yes);
        f.clickButton(button);
        QCOMPARE(f.prompter.messages().at(1).text, f.prompter.messages().at(0).text);
        QVERIFY(f.dialog->failureWindow() != nullptr && f.dialog->failureWindow()->isVisible());
    }

    void stepsWithoutCourseItemsOnlyAnswer_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("补排") << ArrangeControl::kCompleteButton;
        QTest::newRow("均衡优化") << ArrangeControl::kBalanceButton;
    }
    void stepsWithoutCourseItemsOnlyAnswer()
    {
        QFETCH(int, button);
        ArrangeFixture f;
        for (const auto& teacher : f.doc.school().teacherList)
            teacher->courseItems.clear();
        f.open();
        QVERIFY(control<QWidget>(f.dialog.get(), button)->isEnabled());
        ProgressWatch watch(control<QProgressBar>(f.dialog.get(), ArrangeControl::kProgress));
        f.clickButton(button);
        QCOMPARE(f.prompter.messages().size(), 1);
        QCOMPARE(f.prompter.lastText(), QStringLiteral("课程还没有分配,无课可排!"));
        QVERIFY(watch.shown.empty());
        QVERIFY(!f.doc.isModified());
        QCOMPARE(f.repaints, 0);
    }

    // Undo and redo replace every record, and so does opening the saved file;
    // the lessons 自动编排 put on priority cells are still known to sit there,
    // so 补排 and 均衡优化 leave them.
    void lessonsOnPriorityCellsStayThroughUndoAndReopening_data()
    {
        QTest::addColumn<bool>("reopen");
        QTest::newRow("undo and redo") << false;
        QTest::newRow("save, reopen, a new dialog") << true;
    }
    void lessonsOnPriorityCellsStayThroughUndoAndReopening()
    {
        QFETCH(bool, reopen);
        ArrangeFixture f;
        f.doc.edit().replaceSchool(mondayPrioritySchool());
        f.open();
        f.clickButton(1082);
        const auto maths = [&f] { return f.doc.school().FindTeacherByName("张三")->courseItems[0].get(); };
        QCOMPARE(maths()->GetSlotState(1, 1, true), kPlacedCode);
        QCOMPARE(maths()->GetSlotState(2, 1, true), kPlacedCode);
        if (reopen) {
            QTemporaryDir folder;
            const std::string path = folder.filePath(QStringLiteral("学校.edu")).toStdString();
            QVERIFY(f.doc.saveFile(path).ok());
            f.dialog.reset();
            QVERIFY(f.doc.openFile(path).ok());
            f.changes.reset();
            f.open();
        } else {
            f.changes.undo();
            QCOMPARE(f.doc.school().UnplacedLessons(), 6);
            f.changes.redo();
        }
        f.clickButton(1200);
        f.clickButton(1201);
        QCOMPARE(maths()->GetSlotState(1, 1, true), kPlacedCode);
        QCOMPARE(maths()->GetSlotState(2, 1, true), kPlacedCode);
        QCOMPARE(bookkeepingFaults(f.doc.school()), std::vector<std::string> {});
    }
};

QTEST_MAIN(TestArrangeSteps)
#include "tst_arrange_steps.moc"
