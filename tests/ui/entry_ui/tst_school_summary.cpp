/*
 * Drives the school summary dialog as a user would and checks what reaches the document. A test
 * prepares a CzorvexDoc, wraps it in SchoolChanges and registers a callback with whenModalOpens
 * before calling runSchoolSummaryCommand, because the callback has to work on the dialog while the
 * command is still running. The callback copies what it sees into locals captured by reference,
 * and the test compares these, the document and the messages held by RecordingPrompter once the
 * command has returned. The last part of the calendar test also builds a CSchoolSummary directly,
 * to call its setter.
 */
#include "entry_test_support.h"

#include "entry_ui/entry_commands.h"
#include "entry_ui/entry_controls.h"
#include "entry_ui/school_summary_dialog.h"
#include "framework/dialog_buttons.h"
#include "framework/recording_prompter.h"
#include "framework/school_changes.h"
#include "view/render/font_setup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

QStringList items(const QComboBox* box)
{
    QStringList texts;
    for (int index = 0; index < box->count(); ++index)
        texts << box->itemText(index);
    return texts;
}

QComboBox* choice(QWidget* dialog, int id)
{
    return control<QComboBox>(dialog, id);
}

// Clicks the real button, so the dialog's own checks run; a refused OK leaves the dialog open and
// the callback can go on using it.
void pressOk(QWidget* dialog)
{
    QTest::mouseClick(control<QPushButton>(dialog, DialogButton::kOk), Qt::LeftButton);
}

} // namespace

// Qt Test runs the private slots in order of declaration; each test makes its own document and
// prompter, so none depends on an earlier one.
class TestSchoolSummary : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installChineseFonts(); }
    void opensWithDefaults();
    void nameAndYearTravelTogether();
    void morningListFollowsThePeriods();
    void reducedCalendarCancelsLessonsOnOk();
    void cancelChangesNothing();
    void refusesCalendarsItCannotShow();
    void refusesTextTheFileCannotHold();
};

// The defaults are display values only: the callback never presses OK, so the school name stays
// empty and the document unmodified.
void TestSchoolSummary::opensWithDefaults()
{
    CzorvexDoc doc;
    SchoolChanges changes(doc);
    RecordingPrompter prompter;
    QString name, year, days, periods, morning;
    QStringList mornings;
    bool okHasFocus = false;
    // A failing QCOMPARE in the callback returns from the lambda only; the command and the checks
    // after it still run.
    whenModalOpens([&](QWidget* dialog) {
        QCOMPARE(dialog->windowTitle(), QString("学校概要"));
        name = control<QLineEdit>(dialog, SummaryControl::kSchoolName)->text();
        year = control<QLineEdit>(dialog, SummaryControl::kSchoolYear)->text();
        days = choice(dialog, SummaryControl::kDaysChoice)->currentText();
        periods = choice(dialog, SummaryControl::kPeriodsChoice)->currentText();
        morning = choice(dialog, SummaryControl::kMorningChoice)->currentText();
        mornings = items(choice(dialog, SummaryControl::kMorningChoice));
        QCOMPARE(items(choice(dialog, SummaryControl::kDaysChoice)), (QStringList { "5天", "6天", "7天" }));
        QCOMPARE(items(choice(dialog, SummaryControl::kPeriodsChoice)),
            (QStringList { "6节", "7节", "8节", "9节" }));
        // Focus has to be read while the dialog is open, so only the result is carried out of the
        // callback.
        okHasFocus = dialog->focusWidget() == control<QPushButton>(dialog, DialogButton::kOk);
    });
    runSchoolSummaryCommand(nullptr, changes, prompter);
    QCOMPARE(name, QString("澄川市XXXX小学"));
    QCOMPARE(year, QString("2008-2009学年度"));
    QCOMPARE(days, QString("5天"));
    QCOMPARE(periods, QString("6节"));
    QCOMPARE(mornings, (QStringList { "1节", "2节", "3节", "4节", "5节", "6节" }));
    QCOMPARE(morning, QString("3节"));
    QVERIFY(okHasFocus);
    QVERIFY(doc.schoolName().empty());
    QVERIFY(!doc.isModified());
}

// Name and year are shown from the document only as a pair. With the name empty, the stored 2024学年
// is passed over for the default year, and OK then writes that default along with the typed name.
void TestSchoolSummary::nameAndYearTravelTogether()
{
    CzorvexDoc doc;
    doc.edit().schoolYear() = "2024学年";
    SchoolChanges changes(doc);
    RecordingPrompter prompter;
    QString shownYear;
    whenModalOpens([&](QWidget* dialog) {
        shownYear = control<QLineEdit>(dialog, SummaryControl::kSchoolYear)->text();
        auto* name = control<QLineEdit>(dialog, SummaryControl::kSchoolName);
        // The field opens with the default name, which would otherwise remain beside the typed
        // text.
        name->clear();
        typeText(name, "第一中学");
        pressOk(dialog);
    });
    runSchoolSummaryCommand(nullptr, changes, prompter);
    QCOMPARE(shownYear, QString("2008-2009学年度"));
    QCOMPARE(doc.schoolName(), std::string("第一中学"));
    QCOMPARE(doc.schoolYear(), std::string("2008-2009学年度"));
    QVERIFY(doc.isModified());

    // With both set, both are shown; the name field takes 30 GBK bytes.
    whenModalOpens([&](QWidget* dialog) {
        auto* name = control<QLineEdit>(dialog, SummaryControl::kSchoolName);
        QCOMPARE(name->text(), QString("第一中学"));
        name->clear();
        // Sixteen characters of two bytes each make 32 bytes, so the last one is turned away and
        // 15 characters, 30 bytes, remain.
        typeText(name, QString(16, QChar(u'校')));
        QCOMPARE(name->text(), QString(15, QChar(u'校')));
    });
    runSchoolSummaryCommand(nullptr, changes, prompter);
    // This callback did not press OK, so the 15 characters never reach the document.
    QCOMPARE(doc.schoolName(), std::string("第一中学"));
}

void TestSchoolSummary::morningListFollowsThePeriods()
{
    CzorvexDoc doc;
    // The values are periods a day, days a week and morning periods: the dialog opens on 9节, 5天
    // and 7节.
    doc.edit().school().calendar = Calendar { 9, 5, 7 };
    SchoolChanges changes(doc);
    RecordingPrompter prompter;
    QStringList afterEight;
    QString selectedAfterEight;
    int selectedAfterSix = 0;
    whenModalOpens([&](QWidget* dialog) {
        QCOMPARE(choice(dialog, SummaryControl::kPeriodsChoice)->currentText(), QString("9节"));
        QCOMPARE(choice(dialog, SummaryControl::kMorningChoice)->currentText(), QString("7节"));
        choice(dialog, SummaryControl::kMorningChoice)
            ->setCurrentIndex(1); // the user's pick is not what a refill keeps
        choice(dialog, SummaryControl::kPeriodsChoice)->setCurrentIndex(2); // 8节
        afterEight = items(choice(dialog, SummaryControl::kMorningChoice));
        // The pick at index 1 was 2节, yet the refilled list selects 7节 again, the count the
        // calendar came with, since 7 still fits in 8.
        selectedAfterEight = choice(dialog, SummaryControl::kMorningChoice)->currentText();
        choice(dialog, SummaryControl::kPeriodsChoice)->setCurrentIndex(0); // 6节: morning 7 no longer fits
        selectedAfterSix = choice(dialog, SummaryControl::kMorningChoice)->currentIndex();
        pressOk(dialog);
    });
    runSchoolSummaryCommand(nullptr, changes, prompter);
    QCOMPARE(afterEight.size(), 8);
    QCOMPARE(selectedAfterEight, QString("7节"));
    QCOMPARE(selectedAfterSix, -1);
    QCOMPARE(doc.school().calendar, (Calendar { 6, 5, 0 })); // no choice stores 0 morning periods
    QVERIFY(prompter.messages().isEmpty());
}

// Going from 7 periods and 6 days to 6 and 5 takes back the lessons outside the new bounds and
// frees both class and teacher at those times; lessons inside stay placed.
void TestSchoolSummary::reducedCalendarCancelsLessonsOnOk()
{
    CzorvexDoc doc;
    doc.edit().school().calendar = Calendar { 7, 6, 4 };
    addNames(doc, { "甲", "乙" }, { "一班", "二班" }, { "语文" });
    CCourseItem& first = allocate(doc, "甲", "一班", "语文", 4);
    CCourseItem& second = allocate(doc, "乙", "二班", "语文", 2);
    // The numbers are period, then day. Day 6 and period 7 both disappear, so of the three lessons
    // of the first item only the one at (2, 2) survives.
    place(doc, first, 1, 6);
    place(doc, first, 7, 1);
    place(doc, first, 2, 2);
    place(doc, second, 3, 6);
    SchoolChanges changes(doc);
    RecordingPrompter prompter;
    whenModalOpens([&](QWidget* dialog) {
        QCOMPARE(choice(dialog, SummaryControl::kDaysChoice)->currentText(), QString("6天"));
        choice(dialog, SummaryControl::kDaysChoice)->setCurrentIndex(0); // 5天
        choice(dialog, SummaryControl::kPeriodsChoice)->setCurrentIndex(0); // 6节
        // The morning count is picked last because changing the periods refills its list and
        // selects the stored 4 again; index 2 is 3节.
        choice(dialog, SummaryControl::kMorningChoice)->setCurrentIndex(2);
        pressOk(dialog);
    });
    runSchoolSummaryCommand(nullptr, changes, prompter);
    QCOMPARE(doc.school().calendar, (Calendar { 6, 5, 3 }));
    // Of 4 lessons 3 were placed, leaving 1; the two cancelled ones bring the unplaced count to 3.
    // The second item had 1 of 2 placed and returns to 2.
    QCOMPARE(first.GetUnplacedCount(), 3);
    QCOMPARE(second.GetUnplacedCount(), 2);
    QCOMPARE(first.GetSlotState(1, 6), SLOT_FREE);
    QCOMPARE(first.GetSlotState(2, 2), SLOT_PLACED);
    const School& school = doc.school();
    QVERIFY(!school.classList[0]->IsBusy(1, 6));
    QVERIFY(!school.classList[0]->IsBusy(7, 1));
    QVERIFY(!school.classList[1]->IsBusy(3, 6));
    QVERIFY(!school.teacherList[1]->IsBusy(3, 6));
    QVERIFY(school.teacherList[0]->IsBusy(2, 2));
    QVERIFY(doc.isModified());
}

void TestSchoolSummary::cancelChangesNothing()
{
    CzorvexDoc doc;
    doc.edit().school().calendar = Calendar { 7, 6, 4 };
    addNames(doc, { "甲" }, { "一班" }, { "语文" });
    CCourseItem& item = allocate(doc, "甲", "一班", "语文", 2);
    // Period 7 on day 6 lies outside both reduced limits, so this lesson would be lost if the
    // choices took effect before OK.
    place(doc, item, 7, 6);
    SchoolChanges changes(doc);
    RecordingPrompter prompter;
    whenModalOpens([&](QWidget* dialog) {
        choice(dialog, SummaryControl::kDaysChoice)->setCurrentIndex(0);
        choice(dialog, SummaryControl::kPeriodsChoice)->setCurrentIndex(0);
        QTest::mouseClick(control<QPushButton>(dialog, DialogButton::kCancel), Qt::LeftButton);
    });
    runSchoolSummaryCommand(nullptr, changes, prompter);
    QCOMPARE(doc.school().calendar, (Calendar { 7, 6, 4 }));
    QCOMPARE(item.GetUnplacedCount(), 1);
    QVERIFY(doc.school().classList[0]->IsBusy(7, 6));
    // The set-up must not leave the document marked as modified either, or this check would fail.
    QVERIFY(!doc.isModified());
}

// A calendar of 4 periods is below the shortest choice, 6节, so the dialog reports it and falls
// back to 6节 and 5天.
void TestSchoolSummary::refusesCalendarsItCannotShow()
{
    CzorvexDoc doc;
    doc.edit().school().calendar = Calendar { 4, 5, 2 };
    SchoolChanges changes(doc);
    RecordingPrompter prompter;
    QString periods, days;
    // Starts at -1 so that a callback that never ran differs from one that saw no message.
    int shownWhenOpened = -1;
    whenModalOpens([&](QWidget* dialog) {
        shownWhenOpened = static_cast<int>(prompter.messages().size());
        periods = choice(dialog, SummaryControl::kPeriodsChoice)->currentText();
        days = choice(dialog, SummaryControl::kDaysChoice)->currentText();
    });
    runSchoolSummaryCommand(nullptr, changes, prompter);
    // One message was already recorded when the callback ran, so the complaint comes before the
    // user can act on the dialog.
    QCOMPARE(shownWhenOpened, 1);
    QCOMPARE(prompter.lastText(), QString("传入的日期或课节数错误"));
    QCOMPARE(periods, QString("6节"));
    QCOMPARE(days, QString("5天"));

    // Declared before the dialog, so it is destroyed after it and outlasts the dialog working on
    // its school.
    CzorvexDoc::Edit edit = doc.edit();
    CSchoolSummary dialog(edit.school(), prompter);
    QVERIFY(!dialog.SetMorningPeriods(5)); // above the 4 periods in force
    QCOMPARE(prompter.lastText(), QString("设置的天数太大,请重新设置"));
    // After the refusal the getter gives 0, neither the 5 asked for nor the 2 in the calendar.
    QCOMPARE(dialog.GetMorningPeriods(), 0);
}

// Each OK meets a different obstacle: first a year of 21 two-byte characters, 42 bytes against a
// limit of 40, then a character in the name that GBK lacks. Name and year are both set, so the
// defaults do not replace the long year.
void TestSchoolSummary::refusesTextTheFileCannotHold()
{
    CzorvexDoc doc;
    doc.edit().schoolName() = "第一中学";
    doc.edit().schoolYear()
        = "一二三四五六七八九十一二三四五六七八九十一"; // 42 bytes, as a foreign file might hold
    SchoolChanges changes(doc);
    RecordingPrompter prompter;
    bool stayedOpen = false;
    whenModalOpens([&](QWidget* dialog) {
        pressOk(dialog);
        stayedOpen = dialog->isVisible();
        auto* name = control<QLineEdit>(dialog, SummaryControl::kSchoolName);
        typeText(name, "한");
        // A short year removes the first obstacle, so the second message can only concern the
        // name.
        control<QLineEdit>(dialog, SummaryControl::kSchoolYear)->setText("2024");
        pressOk(dialog);
        stayedOpen = stayedOpen && dialog->isVisible();
    });
    runSchoolSummaryCommand(nullptr, changes, prompter);
    QVERIFY(stayedOpen);
    QCOMPARE(prompter.messages().size(), 2);
    QVERIFY(prompter.messages()[0].text.contains("最多40个字节"));
    QVERIFY(prompter.messages()[1].text.contains("한"));
    // The field already held 2024, but a refused OK writes none of the fields, not even the valid
    // ones.
    QCOMPARE(doc.schoolYear(), std::string("一二三四五六七八九十一二三四五六七八九十一"));
    QVERIFY(!doc.isModified());
}

// QTEST_MAIN creates the QApplication that widgets need; the moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSchoolSummary)
#include "tst_school_summary.moc"
