/*
 * Builds the described school on a private copy and hands it to the document in one edit at the
 * end, if the mode allows. An Applier takes the entries kind by kind, and each kind relies on what
 * the earlier ones put in: allocations need registered names, lessons and marks need allocated
 * course items. An entry that fails a check becomes a refusal and the next one is tried. Groups
 * taught together need special care, because they affect both the allocations and the lessons but
 * are taken for good only with the other rules, near the end.
 */
#include "exchange/apply_school.h"

#include "exchange/rule_applier.h"

#include "model/cell_texts.h"
#include "model/entry_rules.h"
#include "scheduling/condition_marks.h"
#include "scheduling/shared_cells.h"

#include <memory>

namespace zorvex::exchange {
namespace {

// The rules write multi-line texts and "\r\n"-ended failure lines; a refusal
// is one line.
std::string oneLine(const std::string& text)
{
    // Line breaks and tabs become single spaces and the ends are trimmed: "a\r\n\r\nb\r\n" first
    // becomes "a b " and then "a b".
    std::string line;
    for (char c : text) {
        if (c == '\r')
            continue;
        // A run of breaks adds one space at most, and none at the start; spaces already in the
        // text are kept as they are.
        if (c == '\n' || c == '\t') {
            if (!line.empty() && line.back() != ' ')
                line += ' ';
            continue;
        }
        line += c;
    }
    // Text made only of blanks finds no first character, and the result is empty.
    const size_t first = line.find_first_not_of(' ');
    const size_t last = line.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

School copyOf(const School& school)
{
    // Teachers and classes are held through pointers, so each record is duplicated; otherwise
    // changes to the copy would reach the document's school.
    School copy;
    copy.calendar = school.calendar;
    copy.subjectList = school.subjectList;
    copy.rules = school.rules;
    for (const auto& teacher : school.teacherList)
        copy.teacherList.push_back(teacher->Clone());
    for (const auto& grade : school.classList)
        copy.classList.push_back(std::make_unique<CCObGrade>(*grade));
    // Course items refer to their class by pointer, so this has to wait until the copy's teachers
    // and classes are both in place.
    copy.RelinkCourseItems();
    return copy;
}

int markCode(MarkKind kind)
{
    // There is no default case, so a compiler can warn when a new MarkKind is not handled; the
    // return after the switch only serves values outside the enum.
    switch (kind) {
    case MarkKind::Priority:
        return kPriorityMarkCode;
    case MarkKind::Forbidden:
        return kForbiddenMarkCode;
    case MarkKind::Assigned:
        return kAssignMarkCode;
    case MarkKind::ClearedForbid:
        return stateCode(SLOT_UNMARKED_FORBID_MODE);
    case MarkKind::ClearedAssign:
        return stateCode(SLOT_UNMARKED_ASSIGN_MODE);
    }
    return kPriorityMarkCode;
}

// Applies one kind of entry per method to the school it was given, which it changes directly, and
// gathers refusals and counts along the way. The methods must be called in order of dependence:
// names, allocations, then lessons and marks.
class Applier {
public:
    explicit Applier(School& school)
        : school_(school)
    {
    }

    // Starts with the reader's unreadable entries, which the caller puts in before any method
    // runs.
    std::vector<Refusal> refusals;
    AppliedCounts accepted;
    // Per allocation entry, whether it went in: only those carry their rules.
    std::vector<bool> allocationAccepted;

    void names(const std::vector<NameEntry>& entries, NameKind kind, int& count)
    {
        // Each accepted name is in the school before the next is tried, so a name given twice in
        // the description is refused the second time.
        for (const NameEntry& entry : entries) {
            auto refusal = CheckGbkText(entry.name, kNameByteLimit);
            if (!refusal)
                refusal = AddName(school_, kind, entry.name);
            if (refusal)
                refuse(entry.where, refusal->text);
            else
                ++count;
        }
    }

    void allocations(const std::vector<AllocationEntry>& entries)
    {
        for (const AllocationEntry& entry : entries) {
            // Pushed before any check, so the list stays index for index with the entries: three
            // entries with the second refused give true, false, true.
            allocationAccepted.push_back(false);
            // The allocation screen offers only registered names and 1..20 lessons.
            if (!school_.FindTeacherByName(entry.teacher))
                refuse(entry.where, "未选择教师姓名");
            else if (!school_.FindClassByName(entry.className))
                refuse(entry.where, "未选班级名称");
            else if (!school_.HasSubject(entry.subject))
                refuse(entry.where, "未选择课程名称");
            else if (entry.lessons < 1 || entry.lessons > kMaxLessonsPerWeek)
                refuse(entry.where, "每周节数应为 1 到 " + std::to_string(kMaxLessonsPerWeek));
            else if (auto refusal
                = AllocateCourse(school_, entry.teacher, entry.className, entry.subject, entry.lessons))
                refuse(entry.where, refusal->text);
            else {
                // Reached only when AllocateCourse ran and returned no refusal; the checks before
                // it keep it from being called with unknown names or a count out of range.
                ++accepted.allocations;
                allocationAccepted.back() = true;
            }
        }
    }

    void lessons(const std::vector<LessonEntry>& entries)
    {
        // Lessons go in one after another, so each one is checked against the cells taken by those
        // before it; the order of the entries decides which of two clashing lessons is kept.
        for (const LessonEntry& entry : entries) {
            CCourseItem* item = findItem(entry.teacher, entry.className, entry.subject);
            if (item == nullptr) {
                refuse(entry.where, "没有这一课程分配");
                continue;
            }
            if (!school_.calendar.contains(entry.period, entry.day)) {
                refuse(entry.where, "节次不在作息时间之内");
                continue;
            }
            if (isPlacedValue(item->GetSlotState(entry.period, entry.day))) {
                refuse(entry.where, "这一节已经安排了这门课");
                continue;
            }
            const Position slot { entry.period, entry.day };
            // A busy class is accepted when the cell is held by lessons taught together with this
            // one; the teacher's check below works the same way. Both depend on the groups in
            // school_.rules.together at this moment.
            if (item->schoolClass->IsBusy(entry.period, entry.day)
                && !ClassHeldByPartners(school_, *item, slot)) {
                refuse(entry.where, "该班有课");
                continue;
            }
            if (item->teacher->IsBusy(entry.period, entry.day)
                && !TeacherHeldByPartners(school_, *item, slot)) {
                refuse(entry.where, "该教师忙");
                continue;
            }
            // Entry 0 leaves the choice to PlaceLesson, while 1 to LessonsPerWeek names one lesson
            // entry. The check also keeps a negative number out of the conversion to size_t below.
            if (entry.entry < 0 || entry.entry > item->LessonsPerWeek()) {
                refuse(entry.where, "每周只有 " + std::to_string(item->LessonsPerWeek()) + " 节");
                continue;
            }
            std::string failureLog;
            // Entry numbers count from 1 and PlaceLessonInEntry from 0, so entry 3 is passed as 2.
            const bool placed = entry.entry == 0
                ? item->PlaceLesson(entry.period, entry.day, failureLog)
                : item->PlaceLessonInEntry(
                    static_cast<size_t>(entry.entry - 1), entry.period, entry.day, failureLog);
            if (!placed) {
                refuseWithFailureLog(entry.where, failureLog);
                continue;
            }
            // Set only after the lesson has been placed, so a refused lesson is never turned into
            // an assigned one here.
            if (entry.kind == LessonKind::Assigned)
                item->SetSlotState(entry.period, entry.day, SLOT_ASSIGNED);
            ++accepted.lessons;
        }
    }

    void marks(const std::vector<MarkEntry>& entries)
    {
        // The workspace lists every course item whose class exists; the
        // assign mark looks at that row count.
        int listedRows = 0;
        for (const auto& teacher : school_.teacherList)
            for (const auto& item : teacher->courseItems)
                if (item->schoolClass != nullptr)
                    ++listedRows;
        for (const MarkEntry& entry : entries) {
            CCourseItem* item = findItem(entry.teacher, entry.className, entry.subject);
            if (item == nullptr) {
                refuse(entry.where, "没有这一课程分配");
                continue;
            }
            // Only the calendar's slots take lessons; a reduced calendar
            // leaves the other marks of the week in place.
            const bool inside = entry.kind == MarkKind::Assigned
                ? school_.calendar.contains(entry.period, entry.day)
                : isGridSlot(entry.period, entry.day);
            if (!inside) {
                refuse(entry.where, "节次不在作息时间之内");
                continue;
            }
            // A fresh log for each mark, so a refusal carries only its own lines. Any outcome
            // other than Refused counts as accepted.
            std::string failureLog;
            if (ApplyMark(
                    *item, markCode(entry.kind), entry.period, entry.day, listedRows, failureLog, &school_)
                == MarkOutcome::Refused)
                refuseWithFailureLog(entry.where, failureLog);
            else
                ++accepted.marks;
        }
    }

    void cellTexts(const std::vector<CellTextEntry>& entries)
    {
        for (const CellTextEntry& entry : entries) {
            CCObGrade* grade = school_.FindClassByName(entry.className);
            if (grade == nullptr) {
                refuse(entry.where, "没有这个班级");
                continue;
            }
            if (!isGridSlot(entry.period, entry.day)) {
                refuse(entry.where, "节次不在一周之内");
                continue;
            }
            if (auto refusal = CheckGbkText(entry.text, kCellTextByteLimit)) {
                refuse(entry.where, refusal->text);
                continue;
            }
            // Replaces the text already there; when two entries name the same cell the later one
            // wins, and both are counted.
            grade->cellText(entry.period, entry.day) = entry.text;
            ++accepted.cellTexts;
        }
    }

    std::optional<std::string> text(const std::optional<TextEntry>& entry, int byteLimit)
    {
        // An absent entry and a refused one both give nullopt; only the refused one leaves a line
        // in refusals.
        if (!entry)
            return std::nullopt;
        if (auto refusal = CheckGbkText(entry->text, byteLimit)) {
            refuse(entry->where, refusal->text);
            return std::nullopt;
        }
        return entry->text;
    }

private:
    // A cell shows a subject and a teacher's name with a separator.
    static constexpr int kCellTextByteLimit = 2 * kNameByteLimit + 2;

    School& school_;

    void refuse(const std::string& where, const std::string& reason)
    {
        // Every reason recorded by this class passes through here, so each is cut to one line.
        refusals.push_back({ where, oneLine(reason) });
    }

    void refuseWithFailureLog(const std::string& where, const std::string& failureLog)
    {
        refuse(where, failureLog.empty() ? "无法安排" : failureLog);
    }

    CCourseItem* findItem(const std::string& teacher, const std::string& grade, const std::string& subject)
    {
        // Returns the first matching item, still owned by the teacher's record. Items without a
        // class are passed over, because lessons() uses schoolClass without checking it.
        CCObTeacher* record = school_.FindTeacherByName(teacher);
        if (record == nullptr)
            return nullptr;
        for (auto& item : record->courseItems)
            if (item->className == grade && item->subjectName == subject && item->schoolClass != nullptr)
                return item.get();
        return nullptr;
    }
};

// The groups taught together the school holds once the description's rules
// are checked and taken, worked out on a copy.
std::vector<TaughtTogether> groupsTaken(const SchoolDescription& description,
    const std::vector<bool>& allocationAccepted, const School& school,
    const std::vector<TaughtTogether>& before)
{
    School probe = copyOf(school);
    // The school passed in still holds the described groups provisionally; they are swapped for
    // the earlier ones so that each group is judged as new.
    probe.rules.together = before;
    // Dropped on purpose: the final applyRules call reports the rule refusals, and keeping these
    // would list them twice.
    std::vector<Refusal> ignored;
    applyRules(description, allocationAccepted, probe, ignored);
    return probe.rules.together;
}

} // namespace

ApplyReport applySchoolDescription(const SchoolDescription& description, CzorvexDoc& doc, ApplyMode mode)
{
    // The document is only read from here until edit() is called, so an early return leaves it
    // untouched.
    School school = copyOf(doc.school());
    // Set before anything else, since lessons and assigned marks are checked against it.
    if (description.calendar)
        school.calendar = *description.calendar;
    Applier applier(school);
    applier.refusals = description.unreadable;
    applier.names(description.teachers, NameKind::Teacher, applier.accepted.teachers);
    applier.names(description.classes, NameKind::Class, applier.accepted.classes);
    applier.names(description.subjects, NameKind::Subject, applier.accepted.subjects);
    // The school's week counts a group taught together once, so its members
    // are allocated with the described groups already in place; the groups are
    // taken for good only once checked, after the allocations.
    std::vector<TaughtTogether> groupsBefore = school.rules.together;
    for (const TogetherEntry& entry : description.together) {
        // The last value is the on/off switch, so a group described as off goes in switched off.
        TaughtTogether group { {}, {}, !entry.off };
        for (const AllocationNameEntry& member : entry.members)
            group.members.push_back({ member.teacher, member.className, member.subject, member.nth });
        school.rules.together.push_back(std::move(group));
    }
    applier.allocations(description.allocations);
    // Members of a group share their teacher's and class's cells, so the
    // lessons and marks go in beside the groups the rules will take: a lesson
    // let into a cell by a group refused afterwards would leave two lessons in
    // one cell.
    school.rules.together = groupsTaken(description, applier.allocationAccepted, school, groupsBefore);
    applier.lessons(description.lessons);
    applier.marks(description.marks);
    // Back to the groups held before the description, because applyRules adds the described ones
    // itself and would otherwise meet them already there.
    school.rules.together = std::move(groupsBefore);
    applier.cellTexts(description.cellTexts);
    applier.accepted.rules = applyRules(description, applier.allocationAccepted, school, applier.refusals);
    // The texts and the lessons now stand as a file would give them.
    settleCellTexts(school);
    // Checked before the mode is looked at, so a school name that is too long also stops an
    // AllOrNothing run.
    const auto schoolName = applier.text(description.schoolName, kSchoolNameByteLimit);
    const auto schoolYear = applier.text(description.schoolYear, kSchoolYearByteLimit);

    ApplyReport report;
    report.refusals = std::move(applier.refusals);
    report.accepted = applier.accepted;
    // The working copy is dropped here and changed stays false, but the report still carries the
    // counts and refusals.
    if (mode == ApplyMode::Preview || (mode == ApplyMode::AllOrNothing && !report.refusals.empty()))
        return report;
    CzorvexDoc::Edit edit = doc.edit();
    edit.replaceSchool(std::move(school));
    if (schoolName)
        edit.schoolName() = *schoolName;
    if (schoolYear)
        edit.schoolYear() = *schoolYear;
    report.changed = true;
    return report;
}

} // namespace zorvex::exchange
