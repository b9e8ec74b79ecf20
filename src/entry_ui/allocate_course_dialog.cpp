/*
 * Lets the user tie a teacher, a class, a subject and a weekly lesson count together, and shows
 * the resulting allocations as rows of a table. The handlers share one path: read names from the
 * lists or from row text, convert them with toModel, call a model function on the shared School,
 * and touch the table once the model has accepted. Refusals and questions go through the Prompter
 * and leave the rows as they were. The doubles and group columns are worked out from the school's
 * rules, so they are recomputed for the whole table after a change to an existing row. The
 * constructor builds the widgets first and fills them afterwards, because the filling code writes
 * into them.
 */
#include "entry_ui/allocate_course_dialog.h"

#include "entry_ui/entry_controls.h"
#include "entry_ui/entry_text.h"
#include "entry_ui/right_click_list.h"
#include "framework/command_ids.h"
#include "framework/dialog_units.h"
#include "framework/prompter.h"
#include "model/allocation_changes.h"
#include "model/allocation_list.h"
#include "model/allocation_rules.h"
#include "model/document.h"
#include "model/rules_taken_by_deletion.h"
#include "model/teacher_report.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace zorvex {
namespace {

// Shown until the first selection or lesson choice; from then on updateHint replaces it with text
// built from the current picks, and nothing puts it back.
constexpr const char* kInitialHint
    = "        请在左边列表框内依次选择教师姓名、任教班级、任教科目、每周节数，然后按增加按钮分配课程。\n"
      "        注：各教师均可任教多个班级和担任多门课程。";

// The order here has to match the cells built in makeRow, the header labels and the column widths,
// since rows are read back by these indexes.
enum Column { TeacherColumn, ClassColumn, SubjectColumn, LessonsColumn, DoublesColumn, TogetherColumn };
constexpr int kColumnCount = 6;
// Below the allocation list: the row of the 连堂 and 合班 controls.
constexpr int kRuleRowY = 189;

// Returns a null QString when nothing is selected; callers test isNull to tell that from a name.
// If several items are selected, the first one reported counts.
QString selectedText(const QListWidget* list)
{
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// A row is tied to its allocation only by its three names.
AllocationName nameOfRow(const QTreeWidgetItem* row)
{
    // The last member stays 0: the lessons cell is display text and is not parsed back.
    // Comparisons such as the one in rowsOf therefore use the three names alone.
    return { toModel(row->text(TeacherColumn)), toModel(row->text(ClassColumn)),
        toModel(row->text(SubjectColumn)), 0 };
}

} // namespace

// Keeps a reference to the edit's school and to the prompter, so both must outlive the dialog.
// Changes go straight into that school.
CAllocateCourseDlg::CAllocateCourseDlg(CzorvexDoc::Edit& edit, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , school_(edit.school())
    , prompter_(prompter)
{
    // Object names hold the control's number as text, so a widget can be looked up by its id with
    // findChild.
    setObjectName(QString::number(AllocateControl::kDialog));
    setWindowTitle(QStringLiteral("分配课程 [安排教师任教科目、班级及课时数]"));
    // The font must be set before the units are made from it: every position and size below is
    // converted from dialog units using that font.
    setFont(DialogUnits::templateFont());
    const DialogUnits units(font());
    // Wider than the template by the 连堂 and 合班 columns, taller by the row
    // of their controls.
    setFixedSize(units.toPixels(400, 209));
    // buildControls has to come before buildPopup, which connects to allocationList_. It also
    // connects the table's selection signal to showRulesOfSelectedRow, which uses the doubles
    // drop-down that buildRuleControls creates; the table has no rows until the last call, so no
    // row can be selected before the drop-down exists.
    buildControls(units);
    buildRuleControls(units);
    buildPopup();
    fillChoices();
    fillAllocationList();
}

// Widgets get fixed rectangles in dialog units rather than a layout, so moving or widening one
// means checking its neighbours by hand. All are children of the dialog, which deletes them.
void CAllocateCourseDlg::buildControls(const DialogUnits& units)
{
    const struct {
        const char* text;
        int x;
    } headings[] = { { "教师姓名", 15 }, { "任教班级", 76 }, { "任教科目", 135 }, { "每周节数", 188 } };
    for (const auto& heading : headings) {
        auto* label = new QLabel(QString::fromUtf8(heading.text), this);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        units.place(label, heading.x, 13, 43, 10);
    }

    teacherList_ = new SuperList(this);
    teacherList_->setObjectName(QString::number(AllocateControl::kTeacherList));
    units.place(teacherList_, 11, 25, 52, 87);
    classList_ = new SuperList(this);
    classList_->setObjectName(QString::number(AllocateControl::kClassList));
    units.place(classList_, 71, 25, 52, 87);
    subjectList_ = new QListWidget(this);
    subjectList_->setObjectName(QString::number(AllocateControl::kSubjectList));
    subjectList_->setSelectionMode(QAbstractItemView::SingleSelection);
    units.place(subjectList_, 131, 25, 52, 87);

    lessonsChoice_ = new QComboBox(this);
    lessonsChoice_->setObjectName(QString::number(AllocateControl::kLessonsChoice));
    lessonsChoice_->setMaxVisibleItems(10);
    units.place(lessonsChoice_, 195, 25, 54, 12);

    auto* add = new QPushButton(QStringLiteral("增  加"), this);
    add->setObjectName(QString::number(AllocateControl::kAddButton));
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
    // press it. Turning this off keeps a stray Enter from adding an allocation.
    add->setAutoDefault(false);
    units.place(add, 336, 23, 57, 14);

    // Not in the template: between the hint and the allocation list, as the
    // correction belongs to the row chosen below. The buttons and the hint
    // keep to the right edge of the dialog, which is wider than the template.
    auto* change = new QPushButton(QStringLiteral("修改节数"), this);
    change->setObjectName(QString::number(AllocateControl::kChangeLessonsButton));
    change->setAutoDefault(false);
    change->setToolTip(QStringLiteral("在下面的列表中选定一项，在“每周节数”中选好新的节数，再按此按钮"));
    units.place(change, 336, 111, 57, 13);
    connect(change, &QPushButton::clicked, this, &CAllocateCourseDlg::changeLessonsOfSelectedRow);

    auto* hintFrame = new QGroupBox(QStringLiteral("选择提示"), this);
    units.place(hintFrame, 194, 45, 199, 66);
    // The label is a sibling of the frame, not its child, so its coordinates are the dialog's: 204
    // to 384 across lies within the frame's 194 to 393. Raising it below keeps it drawn above the
    // frame that covers the same area.
    hint_ = new QLabel(QString::fromUtf8(kInitialHint), this);
    hint_->setObjectName(QString::number(AllocateControl::kHint));
    hint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hint_->setWordWrap(true);
    units.place(hint_, 204, 56, 180, 51);
    hint_->raise();

    allocationList_ = new QTreeWidget(this);
    allocationList_->setObjectName(QString::number(AllocateControl::kAllocationList));
    allocationList_->setRootIsDecorated(false);
    allocationList_->setItemsExpandable(false);
    allocationList_->setAllColumnsShowFocus(true);
    // Several rows can be selected for deleting, grouping and ungrouping. Handlers that work on
    // one row therefore check the selection size themselves.
    allocationList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Without this policy the table would not emit customContextMenuRequested, and the menu from
    // buildPopup would never open.
    allocationList_->setContextMenuPolicy(Qt::CustomContextMenu);
    allocationList_->setHeaderLabels(
        { QStringLiteral("教师姓名"), QStringLiteral("任教班级"), QStringLiteral("任教科目"),
            QStringLiteral("周节数"), QStringLiteral("连堂"), QStringLiteral("合班/同时上课") });
    allocationList_->header()->setDefaultAlignment(Qt::AlignCenter);
    // The partners take what the other columns leave; a long list of them scrolls.
    allocationList_->header()->setStretchLastSection(true);
    // One width for each column but the last, five for six columns. The loop reads kColumnCount -
    // 1 entries, so a new column needs a new width here or the loop runs past the array.
    const int widths[] = { 80, 80, 80, 70, 84 };
    for (int column = 0; column < kColumnCount - 1; ++column)
        allocationList_->setColumnWidth(column, widths[column]);
    units.place(allocationList_, 7, 125, 386, 59);

    connect(add, &QPushButton::clicked, this, &CAllocateCourseDlg::addAllocation);
    // The casts give the braced list a single element type; two SuperList pointers beside a
    // QListWidget pointer would not deduce.
    for (QListWidget* list :
        { static_cast<QListWidget*>(teacherList_), static_cast<QListWidget*>(classList_), subjectList_ })
        connect(list, &QListWidget::itemSelectionChanged, this, &CAllocateCourseDlg::updateHint);
    // activated is emitted when the user picks an entry, not when code sets the index, so
    // fillChoices can select the first entry without wiping the initial hint.
    connect(lessonsChoice_, &QComboBox::activated, this, &CAllocateCourseDlg::updateHint);
    connect(allocationList_, &QTreeWidget::itemSelectionChanged, this,
        &CAllocateCourseDlg::showRulesOfSelectedRow);
    // Both lists share one slot, which receives the list as its argument and compares pointers to
    // choose between the teacher and the class report.
    connect(teacherList_, &SuperList::rightButtonPressed, this, &CAllocateCourseDlg::showReportOf);
    connect(classList_, &SuperList::rightButtonPressed, this, &CAllocateCourseDlg::showReportOf);
}

// Builds the row below the table. Each button is one entry of a local array that carries its id,
// texts, position and handler, so adding a button means adding an entry and finding room for it.
void CAllocateCourseDlg::buildRuleControls(const DialogUnits& units)
{
    auto* label = new QLabel(QStringLiteral("连堂次数"), this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    units.place(label, 7, kRuleRowY + 1, 36, 12);
    // Entries start at 0 and rise by one, so an entry's index is the number of doubles itself.
    // setDoublesOfSelectedRow and showRulesOfSelectedRow both pass the index on unconverted, so
    // nothing may be put before the 0.
    doublesChoice_ = new QComboBox(this);
    doublesChoice_->setObjectName(QString::number(AllocateControl::kDoublesChoice));
    // Up to half the most lessons a week; the allocation's own lessons bound it when set.
    for (int doubles = 0; doubles <= kMaxLessonsPerWeek / 2; ++doubles)
        doublesChoice_->addItem(QString::number(doubles));
    doublesChoice_->setToolTip(QStringLiteral("每周有几次两节连上的课（同一天上午或下午的相邻两节）"));
    units.place(doublesChoice_, 46, kRuleRowY, 30, 12);

    const struct {
        int id;
        const char* text;
        const char* tip;
        int x;
        void (CAllocateCourseDlg::*handler)();
    } buttons[] = {
        { AllocateControl::kSetDoublesButton, "设置连堂",
            "在下面的列表中选定一项，选好连堂次数，再按此按钮；同时上课的各项一同改变", 80,
            &CAllocateCourseDlg::setDoublesOfSelectedRow },
        { AllocateControl::kTeachTogetherButton, "合班上课",
            "在下面的列表中按住 Ctrl 键选定两项或多项（每周节数相同），再按此按钮，"
            "它们将排在同一时间：一位教师同时教几个班，或几位教师同时上课",
            273, &CAllocateCourseDlg::teachSelectedRowsTogether },
        { AllocateControl::kLeaveGroupButton, "取消合班", "把下面列表中选定的各项移出它们的合班（同时上课）",
            336, &CAllocateCourseDlg::takeSelectedRowsOutOfGroups },
    };
    for (const auto& button : buttons) {
        auto* push = new QPushButton(QString::fromUtf8(button.text), this);
        push->setObjectName(QString::number(button.id));
        push->setAutoDefault(false);
        push->setToolTip(QString::fromUtf8(button.tip));
        // Starting one unit above the drop-down and being two units taller, the button spans 188
        // to 202 against 189 to 201, so both share the same middle line. The table ends at 184 and
        // the dialog at 209, which leaves room on both sides.
        units.place(push, button.x, kRuleRowY - 1, 57, 14);
        connect(push, &QPushButton::clicked, this, button.handler);
    }
}

// The menu is built once and reused. Its commands act on the table's selection at the moment they
// are triggered, not on the row under the pointer.
void CAllocateCourseDlg::buildPopup()
{
    popup_ = new QMenu(this);
    popup_->setObjectName(QString::number(kEntryPopupMenu));
    const struct {
        int id;
        const char* text;
        void (CAllocateCourseDlg::*handler)();
    } commands[] = { { CommandId::kTeacherAllocationReport, "相关教师分配情况",
                         &CAllocateCourseDlg::showTeacherOfSelectedRow },
        { CommandId::kClassAllocationReport, "相关班级分配情况",
            &CAllocateCourseDlg::showClassOfSelectedRow },
        { CommandId::kDeleteAllocations, "删除该项(组)课程分配",
            &CAllocateCourseDlg::deleteSelectedAllocations } };
    for (const auto& command : commands) {
        QAction* action = popup_->addAction(QString::fromUtf8(command.text));
        action->setObjectName(QString::number(command.id));
        connect(action, &QAction::triggered, this, command.handler);
    }
    // For a scroll area the signal's position is in viewport coordinates. Mapping it through the
    // table itself instead would open the menu too high, by the height of the header.
    connect(allocationList_, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& position) { popup_->exec(allocationList_->viewport()->mapToGlobal(position)); });
}

// Appends without clearing, so it is meant to run once, from the constructor; a second run would
// list every name twice.
void CAllocateCourseDlg::fillChoices()
{
    const School& school = school_;
    for (const auto& teacher : school.teacherList)
        teacherList_->addItem(toQt(teacher->name));
    for (const auto& schoolClass : school.classList)
        classList_->addItem(toQt(schoolClass->name));
    for (const auto& subject : school.subjectList)
        subjectList_->addItem(toQt(subject));
    // The choices begin at 1, so entry 0 stands for one lesson. lessonsPerWeek depends on this
    // offset.
    for (int lessons = 1; lessons <= kMaxLessonsPerWeek; ++lessons)
        lessonsChoice_->addItem(QString::number(lessons));
    lessonsChoice_->setCurrentIndex(0);
}

// The caller supplies the lessons text because rows present at opening and rows added later are
// worded by different functions. The item is returned without an owner; the caller must put it
// into the table, which then owns it.
QTreeWidgetItem* CAllocateCourseDlg::makeRow(const AllocationRow& row, const QString& lessonsText) const
{
    const AllocationName name { row.teacherName, row.className, row.subjectName, 0 };
    const School& school = school_;
    auto* item = new QTreeWidgetItem({ toQt(row.teacherName), toQt(row.className), toQt(row.subjectName),
        lessonsText, toQt(DoublesWords(school.rules, name)), toQt(TogetherWords(school.rules, name)) });
    // Stops before the last column, which keeps its default alignment because its text can be
    // long.
    for (int column = 0; column < TogetherColumn; ++column)
        item->setTextAlignment(column, Qt::AlignCenter);
    // The tooltip repeats the cell's text, so that a list of partners cut off by the column can
    // still be read.
    item->setToolTip(TogetherColumn, item->text(TogetherColumn));
    return item;
}

// Rows appear in the order the model returns them. As in fillChoices nothing is cleared first, so
// a repeated call would duplicate the rows.
void CAllocateCourseDlg::fillAllocationList()
{
    for (const AllocationRow& row : AllocationRowsAtOpening(school_))
        allocationList_->addTopLevelItem(makeRow(row, toQt(LessonsCellAtOpening(row.lessonsPerWeek))));
}

// Turns the drop-down's index back into a count: index 4 is the fifth entry, "5". It relies on the
// entries running from 1 without gaps.
int CAllocateCourseDlg::lessonsPerWeek() const
{
    return lessonsChoice_->currentIndex() + 1;
}

// Because old names are kept, the hint can still mention a teacher whose selection has since been
// cleared. For that reason addAllocation reads the lists afresh instead of using these members.
void CAllocateCourseDlg::updateHint()
{
    // A list without a selection keeps the name last seen in it.
    if (const QString teacher = selectedText(teacherList_); !teacher.isNull())
        selectedTeacher_ = toModel(teacher);
    if (const QString schoolClass = selectedText(classList_); !schoolClass.isNull())
        selectedClass_ = toModel(schoolClass);
    if (const QString subject = selectedText(subjectList_); !subject.isNull())
        selectedSubject_ = toModel(subject);
    hint_->setText(
        toQt(AllocationHint(selectedTeacher_, selectedClass_, selectedSubject_, lessonsPerWeek())));
}

// All three names must be selected at this moment; the first one missing, in the order teacher,
// class, subject, is reported and nothing changes. The selections stay as they are afterwards, so
// the next allocation can vary just one of them.
void CAllocateCourseDlg::addAllocation()
{
    const QString teacher = selectedText(teacherList_);
    const QString schoolClass = selectedText(classList_);
    const QString subject = selectedText(subjectList_);
    if (teacher.isNull())
        return prompter_.inform(this, QStringLiteral("未选择教师姓名"));
    if (schoolClass.isNull())
        return prompter_.inform(this, QStringLiteral("未选班级名称"));
    if (subject.isNull())
        return prompter_.inform(this, QStringLiteral("未选择课程名称"));
    // Stored before the model is asked, so the members follow the lists even if the allocation is
    // refused.
    selectedTeacher_ = toModel(teacher);
    selectedClass_ = toModel(schoolClass);
    selectedSubject_ = toModel(subject);
    const int lessons = lessonsPerWeek();
    // A returned value is a refusal to show. Without one the school already holds the allocation,
    // and the table has to follow.
    if (auto refusal = AllocateCourse(school_, selectedTeacher_, selectedClass_, selectedSubject_, lessons))
        return showRefusal(prompter_, this, *refusal);

    // Asked after the school has accepted the allocation but with the row count from before the
    // insertion. Moving this call above AllocateCourse would give it a different state of the
    // school.
    const int position = AllocationInsertPosition(school_, allocationList_->topLevelItemCount());
    const AllocationRow row { selectedTeacher_, selectedClass_, selectedSubject_, lessons };
    QTreeWidgetItem* added = makeRow(row, toQt(LessonsCellAdded(lessons)));
    allocationList_->insertTopLevelItem(position, added);
    // In a long list the new row would land out of sight, and the add would
    // seem to have done nothing.
    allocationList_->scrollToItem(added);
    lastInsertedRow_ = position;
}

// Works in up to two calls to the model. The first is made without consent and may already carry
// out the change; if it reports NeedsConsent the user is asked, and Cancel returns with the row
// untouched.
void CAllocateCourseDlg::changeLessonsOfSelectedRow()
{
    const auto selected = allocationList_->selectedItems();
    if (selected.size() != 1)
        return prompter_.inform(
            this, QStringLiteral("请先在下面的列表中选定一项课程分配，再修改它的每周节数"));
    QTreeWidgetItem* row = selected.first();
    const std::string teacher = toModel(row->text(TeacherColumn));
    const std::string schoolClass = toModel(row->text(ClassColumn));
    const std::string subject = toModel(row->text(SubjectColumn));
    const int lessons = lessonsPerWeek();
    LessonCountChange change = ChangeLessonCount(school_, teacher, schoolClass, subject, lessons);
    if (change.status == LessonCountChange::Status::NeedsConsent) {
        const Prompter::Message question { toQt(LessonCountQuestion(
                                               change, teacher, schoolClass, subject, lessons)),
            QStringLiteral("修改节数"), Prompter::Buttons::OkCancel, Prompter::Icon::Warning };
        if (prompter_.ask(this, question) != Prompter::Answer::Ok)
            return;
        // The second result replaces the first, so a refusal after consent is still caught below,
        // and alongWith comes from the call that made the change.
        change = ChangeLessonCount(school_, teacher, schoolClass, subject, lessons, true);
    }
    if (change.status == LessonCountChange::Status::Refused)
        return showRefusal(prompter_, this, change.message);
    row->setText(LessonsColumn, toQt(LessonsCellAdded(lessons)));
    // The members changed along with this one are known by name only, so their rows are searched
    // for. Skipping this would leave old counts on display, as refreshRuleColumns does not rewrite
    // the lessons column.
    for (const AllocationName& mate : change.alongWith)
        for (QTreeWidgetItem* mateRow : rowsOf(mate))
            mateRow->setText(LessonsColumn, toQt(LessonsCellAdded(lessons)));
    refreshRuleColumns();
}

void CAllocateCourseDlg::setDoublesOfSelectedRow()
{
    const auto selected = allocationList_->selectedItems();
    if (selected.size() != 1)
        return prompter_.inform(
            this, QStringLiteral("请先在下面的列表中选定一项课程分配，再设置它的连堂次数"));
    // The drop-down offers more doubles than a short allocation can hold, so the bound is left to
    // SetDoubles, whose refusal is shown as it comes.
    if (auto refusal = SetDoubles(school_, nameOfRow(selected.first()), doublesChoice_->currentIndex()))
        return showRefusal(prompter_, this, *refusal);
    // Every row is refreshed, not just the selected one, because the other members of a group take
    // on the same doubles.
    refreshRuleColumns();
}

void CAllocateCourseDlg::teachSelectedRowsTogether()
{
    // Used for the count alone; the names are gathered by walking the table, since the selection's
    // own order need not follow the rows.
    const auto selected = allocationList_->selectedItems();
    if (selected.size() < 2)
        return prompter_.inform(this,
            QStringLiteral("请在下面的列表中按住 Ctrl 键选定要同时上课的两项或多项课程分配，再按“合班上课”"));
    // If row 5 was clicked before row 2, the names still go to TeachTogether as row 2, then row 5.
    std::vector<AllocationName> names;
    // In the list's order, which is the order the administrator sees them in.
    for (int index = 0; index < allocationList_->topLevelItemCount(); ++index)
        if (allocationList_->topLevelItem(index)->isSelected())
            names.push_back(nameOfRow(allocationList_->topLevelItem(index)));
    if (auto refusal = TeachTogether(school_, names))
        return showRefusal(prompter_, this, *refusal);
    refreshRuleColumns();
}

// Handles each selected row on its own, so a selection may mix grouped and ungrouped allocations.
// The message that nothing was grouped appears only if no row left a group.
void CAllocateCourseDlg::takeSelectedRowsOutOfGroups()
{
    const auto selected = allocationList_->selectedItems();
    if (selected.isEmpty())
        return prompter_.inform(this, QStringLiteral("请先在下面的列表中选定要取消合班的课程分配"));
    bool left = false;
    // The call stands before "|| left" on purpose: with the operands swapped, the first success
    // would short-circuit the rest, and the later rows would stay in their groups.
    for (const QTreeWidgetItem* row : selected)
        left = LeaveGroups(school_, nameOfRow(row)) || left;
    if (!left)
        return prompter_.inform(this, QStringLiteral("所选的课程分配没有合班，也没有和其他课程同时上课"));
    refreshRuleColumns();
}

// Copies the selected allocation's doubles into the drop-down, so pressing the button without
// another choice sets the same number again. With no row or several rows selected the drop-down
// keeps its value.
void CAllocateCourseDlg::showRulesOfSelectedRow()
{
    const auto selected = allocationList_->selectedItems();
    if (selected.size() != 1)
        return;
    const School& school = school_;
    doublesChoice_->setCurrentIndex(DoublesOf(school.rules, nameOfRow(selected.first())));
}

// Finds each row's rules again by its names and rewrites the last two columns and the tooltip. The
// names and the lessons column are not touched, so a caller that changed the lessons must update
// that cell itself.
void CAllocateCourseDlg::refreshRuleColumns()
{
    const School& school = school_;
    for (int index = 0; index < allocationList_->topLevelItemCount(); ++index) {
        QTreeWidgetItem* row = allocationList_->topLevelItem(index);
        const AllocationName name = nameOfRow(row);
        row->setText(DoublesColumn, toQt(DoublesWords(school.rules, name)));
        row->setText(TogetherColumn, toQt(TogetherWords(school.rules, name)));
        row->setToolTip(TogetherColumn, row->text(TogetherColumn));
    }
    // Setting cell text does not change the selection, so no signal would bring the drop-down up
    // to date; it is done here.
    showRulesOfSelectedRow();
}

// Compares every row's names with the given ones and ignores the lesson count. The result is empty
// if no row matches; the rows in it still belong to the table.
QList<QTreeWidgetItem*> CAllocateCourseDlg::rowsOf(const AllocationName& name) const
{
    QList<QTreeWidgetItem*> found;
    for (int index = 0; index < allocationList_->topLevelItemCount(); ++index) {
        QTreeWidgetItem* row = allocationList_->topLevelItem(index);
        const AllocationName rowName = nameOfRow(row);
        if (rowName.teacher == name.teacher && rowName.schoolClass == name.schoolClass
            && rowName.subject == name.subject)
            found.push_back(row);
    }
    return found;
}

// Works in two passes over the selection: the first collects names so the question can tell which
// rules would go too, the second deletes after the user agreed. With nothing selected it returns
// without a message.
void CAllocateCourseDlg::deleteSelectedAllocations()
{
    if (allocationList_->selectedItems().isEmpty())
        return;
    std::vector<AllocationName> allocations;
    for (const QTreeWidgetItem* row : allocationList_->selectedItems())
        allocations.push_back({ toModel(row->text(TeacherColumn)), toModel(row->text(ClassColumn)),
            toModel(row->text(SubjectColumn)), 0 });
    const School& school = school_;
    // Must be worked out before anything is deleted, while the rules concerned are still in the
    // school. An empty result adds no paragraph to the question.
    const std::string rulesWords
        = DeletionRulesWords(school.rules, RulesTakenByDeletingAllocations(school.rules, allocations));
    QString text = QStringLiteral("删除的数据将不可以恢复\n 你确定要删除这些排课条件标记吗?");
    if (!rulesWords.empty())
        text += QStringLiteral("\n\n") + toQt(rulesWords);
    const Prompter::Message question { text, QStringLiteral("删除确认"), Prompter::Buttons::OkCancel,
        Prompter::Icon::Warning };
    if (prompter_.ask(this, question) == Prompter::Answer::Ok) {
        // Runs from the last row to the first, because taking a row out shifts those after it.
        // With rows 1 and 3 selected, row 3 goes first and row 1 keeps its index; counting upwards
        // would skip the row following each deletion.
        for (int index = allocationList_->topLevelItemCount() - 1; index >= 0; --index) {
            QTreeWidgetItem* row = allocationList_->topLevelItem(index);
            if (!row->isSelected())
                continue;
            // The names must be read from the row before it is destroyed below.
            DeleteAllocation(school_, toModel(row->text(TeacherColumn)), toModel(row->text(ClassColumn)),
                toModel(row->text(SubjectColumn)));
            // takeTopLevelItem hands the item over to the caller, so it has to be deleted here or
            // it would leak.
            delete allocationList_->takeTopLevelItem(index);
        }
        // A group left with one member went with the deletion.
        refreshRuleColumns();
    }
    // Also reached after Cancel, where it just asks for a repaint. The dialog may have been
    // created without a parent, hence the test.
    if (parentWidget() != nullptr)
        parentWidget()->update();
}

// Returns the row if exactly one is selected. Otherwise it tells the user itself and returns null,
// so the callers can skip their work without a message of their own.
QTreeWidgetItem* CAllocateCourseDlg::singleSelectedRow()
{
    const auto selected = allocationList_->selectedItems();
    if (selected.size() == 1)
        return selected.first();
    prompter_.inform(
        this, QStringLiteral("请用鼠标点击具体的一项进行查看"), QStringLiteral("查看指定教师资料"));
    return nullptr;
}

void CAllocateCourseDlg::showTeacherOfSelectedRow()
{
    if (QTreeWidgetItem* row = singleSelectedRow())
        showTeacherReport(toModel(row->text(TeacherColumn)));
}

void CAllocateCourseDlg::showClassOfSelectedRow()
{
    if (QTreeWidgetItem* row = singleSelectedRow())
        showClassReport(toModel(row->text(ClassColumn)));
}

// Any list other than teacherList_ is taken for the class list, which holds because just these two
// are connected. Connecting a third list would need another branch.
void CAllocateCourseDlg::showReportOf(SuperList* list)
{
    const QString name = selectedText(list);
    if (name.isNull())
        return;
    if (list == teacherList_)
        showTeacherReport(toModel(name));
    else
        showClassReport(toModel(name));
}

// An empty report means there is nothing to show, and no box appears. The answer from ask is
// ignored, as OK is the sole button.
void CAllocateCourseDlg::showTeacherReport(const std::string& teacherName)
{
    const std::string report = ShowTeacherReport(school_, teacherName);
    if (report.empty())
        return;
    prompter_.ask(this,
        Prompter::Message { toQt(report), QString(), Prompter::Buttons::Ok, Prompter::Icon::Exclamation });
}

void CAllocateCourseDlg::showClassReport(const std::string& className)
{
    prompter_.inform(this, toQt(ShowClassReport(school_, className)));
}

} // namespace zorvex
