/*
 * Builds the form for one kind of timetable rule, loads a stored rule into it and reads the
 * widgets back as a rule value. The constructor collects the allocations first, since
 * buildFields() makes the choices from them, and fill() in turn needs the widgets to exist. A
 * position in allocations_ is also the row in the combo box or check list made from it, so neither
 * may be sorted or filtered on its own. Widgets that belong to other kinds stay null, which is why
 * the code that uses them goes by the kind first. On OK, accept() hands the result of rule() to
 * CheckRule() and closes only when nothing is refused.
 */
#include "entry_ui/rule_editor_dialog.h"

#include "entry_ui/cell_grid_picker.h"
#include "entry_ui/entry_controls.h"
#include "entry_ui/entry_text.h"
#include "entry_ui/gbk_byte_validator.h"
#include "framework/dialog_buttons.h"
#include "framework/dialog_units.h"
#include "framework/prompter.h"
#include "model/rule_entry_checks.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace zorvex {
namespace {

// Stores the control number as the object name and returns the same pointer with its own type, so
// that a widget can be created, numbered and assigned in one expression.
template <typename Widget> Widget* numbered(Widget* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// Looks the item up for its weekly lessons; a name that finds no item is shown with 0. nth is not
// part of the label, so two items of one teacher, class and subject with equal lessons read alike
// and differ only by their row.
QString allocationLabel(const School& school, const AllocationName& name)
{
    const CCourseItem* item = FindAllocation(school, name);
    return QStringLiteral("%1 %2 %3（每周 %4 节）")
        .arg(toQt(name.teacher), toQt(name.schoolClass), toQt(name.subject))
        .arg(item != nullptr ? item->LessonsPerWeek() : 0);
}

// The names are read back from the row texts, so the result is in list order and relies on
// toModel() undoing the toQt() that filled the rows.
std::vector<std::string> checkedNames(const QListWidget* list)
{
    std::vector<std::string> names;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked)
            names.push_back(toModel(list->item(row)->text()));
    return names;
}

// Sets each row, ticked or not, so that no earlier tick survives. A name that has no row leaves no
// trace in the list, and checkedNames() will not return it.
void checkNames(QListWidget* list, const std::vector<std::string>& names)
{
    for (int row = 0; row < list->count(); ++row) {
        const std::string name = toModel(list->item(row)->text());
        const bool checked = std::find(names.begin(), names.end(), name) != names.end();
        list->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

} // namespace

QString RuleKindTitle(RuleKind kind)
{
    switch (kind) {
    case RuleKind::Doubles:
        return QStringLiteral("连堂");
    case RuleKind::Together:
        return QStringLiteral("合班/同时上课");
    case RuleKind::Venue:
        return QStringLiteral("场地");
    case RuleKind::VenueUse:
        return QStringLiteral("场地使用");
    case RuleKind::TeacherLimit:
        return QStringLiteral("教师限制");
    case RuleKind::Meeting:
        return QStringLiteral("教研活动");
    case RuleKind::SubjectTime:
        return QStringLiteral("科目时段");
    }
    // The switch has no default, which lets compilers that check enum switches report a kind
    // missing from it. This line serves a value outside the listed cases.
    return {};
}

QString NothingToChooseFor(const School& school, RuleKind kind)
{
    const int allocations = school.CourseItemCount();
    switch (kind) {
    case RuleKind::Doubles:
    case RuleKind::VenueUse:
        if (allocations == 0)
            return QStringLiteral("还没有课程分配：请先在“分配课程”中安排教师任教的班级和科目");
        // Comes after the test for allocations, so when both are missing the user first hears
        // about the allocations.
        if (kind == RuleKind::VenueUse && school.rules.venues.empty())
            return QStringLiteral("还没有场地：请先在“场地”一类中增加场地");
        return {};
    case RuleKind::Together:
        // A group needs two members, so a school with a single allocation is turned away like one
        // with none.
        if (allocations < 2)
            return QStringLiteral("同时上课至少要有两项课程分配：请先在“分配课程”中安排");
        return {};
    // A venue refers to nothing else in the school, so it can be entered even into an empty one.
    case RuleKind::Venue:
        return {};
    case RuleKind::TeacherLimit:
        return school.teacherList.empty() ? QStringLiteral("还没有教师：请先录入教师") : QString();
    case RuleKind::Meeting:
        // Either list is enough, because a meeting is held by a subject's teachers or by a named
        // group; the text appears only when both are empty.
        return school.subjectList.empty() && school.teacherList.empty()
            ? QStringLiteral("还没有科目和教师：请先开设科目、录入教师")
            : QString();
    case RuleKind::SubjectTime:
        return school.subjectList.empty() ? QStringLiteral("还没有科目：请先开设科目") : QString();
    }
    return {};
}

// A given `editing` must be of the same kind as `kind`: buildFields() creates the widgets for
// `kind`, while fill() goes by the rule found at `editing`. The school and the prompter are kept
// by reference and must outlive the dialog.
RuleEditorDialog::RuleEditorDialog(
    const School& school, RuleKind kind, std::optional<RuleRef> editing, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , school_(school)
    , kind_(kind)
    , editing_(editing)
    , prompter_(prompter)
{
    setObjectName(QString::number(RuleEditControl::kDialog));
    setWindowTitle((editing ? QStringLiteral("修改") : QStringLiteral("增加")) + RuleKindTitle(kind)
        + QStringLiteral("规则"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(DialogUnits::templateFont());
    for (const auto& teacher : school.teacherList) {
        for (const auto& item : teacher->courseItems) {
            // nth starts at 0 and becomes the number of equal names already collected: of three
            // twins the first gets 0, the next 1 and the last 2. The name is appended only
            // afterwards, so it does not count itself.
            AllocationName name { teacher->name, item->className, item->subjectName, 0 };
            // A teacher may have two items of one class and subject (a file
            // written elsewhere): nth tells them apart.
            name.nth = static_cast<int>(
                std::count_if(allocations_.begin(), allocations_.end(), [&](const AllocationName& other) {
                    return other.teacher == name.teacher && other.schoolClass == name.schoolClass
                        && other.subject == name.subject;
                }));
            allocations_.push_back(name);
        }
    }
    buildFields();
    // fill() calls showMeetingWho() itself. A new meeting needs the call here, because
    // buildFields() ticks bySubject_ before connecting its signal, and the group fields would
    // otherwise start out enabled.
    if (editing)
        fill(RuleAt(school.rules, *editing));
    else if (kind == RuleKind::Meeting)
        showMeetingWho();
}

// Row n offers allocations_[n]; chosenAllocation() depends on this to turn the current index back
// into a name, nth included.
QComboBox* RuleEditorDialog::allocationChoice()
{
    auto* choice = numbered(new QComboBox(this), RuleEditControl::kAllocationChoice);
    for (const AllocationName& name : allocations_)
        choice->addItem(allocationLabel(school_, name));
    return choice;
}

// Each venue row carries the name both as text and as data. The extra first row shows words but
// has an empty string as its data, so a reader that must allow for "no venue" has to use the data.
QComboBox* RuleEditorDialog::venueChoice(bool offerNone)
{
    auto* choice = numbered(new QComboBox(this), RuleEditControl::kVenueChoice);
    if (offerNone)
        choice->addItem(QStringLiteral("（不用场地）"), QString());
    for (const Venue& venue : school_.rules.venues)
        choice->addItem(toQt(venue.name), toQt(venue.name));
    return choice;
}

QListWidget* RuleEditorDialog::checkList(int id, const std::vector<std::string>& names)
{
    auto* list = numbered(new QListWidget(this), id);
    for (const std::string& name : names) {
        // Constructing the item with the list appends it and makes the list its owner.
        auto* item = new QListWidgetItem(toQt(name), list);
        // Without ItemIsSelectable a row can be ticked but not selected, so the ticks are the only
        // choice the list holds.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return list;
}

void RuleEditorDialog::buildFields()
{
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    std::vector<std::string> teachers;
    for (const auto& teacher : school_.teacherList)
        teachers.push_back(teacher->name);
    std::vector<std::string> classes;
    for (const auto& schoolClass : school_.classList)
        classes.push_back(schoolClass->name);
    const auto subjectChoice = [this] {
        auto* choice = numbered(new QComboBox(this), RuleEditControl::kSubjectChoice);
        for (const std::string& subject : school_.subjectList)
            choice->addItem(toQt(subject));
        return choice;
    };
    // A spin box shows its special text at the minimum, so the value 0 reads as “不限” and rule()
    // returns 0 for a limit that is not set.
    const auto limitBox = [this](int id) {
        auto* box = numbered(new QSpinBox(this), id);
        box->setRange(0, kMaxPeriods);
        box->setSpecialValueText(QStringLiteral("不限"));
        box->setSuffix(QStringLiteral(" 节"));
        return box;
    };

    switch (kind_) {
    case RuleKind::Doubles:
        allocationChoice_ = allocationChoice();
        count_ = numbered(new QSpinBox(this), RuleEditControl::kDoublesCount);
        // Each double takes two lessons, so half the weekly maximum is the most that can fit. The
        // division rounds down: a maximum of 7 would allow 3.
        count_->setRange(1, kMaxLessonsPerWeek / 2);
        count_->setSuffix(QStringLiteral(" 次"));
        form->addRow(QStringLiteral("课程分配："), allocationChoice_);
        form->addRow(QStringLiteral("每周连堂："), count_);
        form->addRow(new QLabel(QStringLiteral("连堂是同一天相连的两节课，同在上午或同在下午。"), this));
        break;
    case RuleKind::Together: {
        std::vector<std::string> labels;
        // Built in the order of allocations_, because fill() and rule() go by the row and not by
        // the text. The labels pass through toModel() since checkList() takes model strings and
        // converts them back.
        for (const AllocationName& name : allocations_)
            labels.push_back(toModel(allocationLabel(school_, name)));
        members_ = checkList(RuleEditControl::kMemberList, labels);
        members_->setMinimumSize(320, 160);
        // A group may do without a venue, so the empty choice is offered and, being the first row,
        // is the initial one.
        venueChoice_ = venueChoice(true);
        form->addRow(
            new QLabel(QStringLiteral("勾选在相同节次一起上课的课程分配（至少两项，每周节数相同）："), this));
        form->addRow(members_);
        form->addRow(QStringLiteral("使用场地："), venueChoice_);
        break;
    }
    case RuleKind::Venue:
        venueName_ = numbered(new QLineEdit(this), RuleEditControl::kVenueName);
        // setValidator() does not take ownership, so the line edit is made the validator's parent
        // and deletes it.
        venueName_->setValidator(new GbkByteValidator(kNameByteLimit, venueName_));
        capacity_ = numbered(new QSpinBox(this), RuleEditControl::kCapacity);
        capacity_->setRange(1, kMaxVenueCapacity);
        capacity_->setSuffix(QStringLiteral(" 节课"));
        form->addRow(QStringLiteral("场地名称："), venueName_);
        form->addRow(QStringLiteral("同一节最多容纳："), capacity_);
        break;
    case RuleKind::VenueUse:
        allocationChoice_ = allocationChoice();
        // A venue use always names a venue, so there is no empty row. RulesDialog asks
        // NothingToChooseFor() before it opens the editor for a new rule, which keeps this box
        // from being empty then.
        venueChoice_ = venueChoice(false);
        form->addRow(QStringLiteral("课程分配："), allocationChoice_);
        form->addRow(QStringLiteral("上课场地："), venueChoice_);
        break;
    case RuleKind::TeacherLimit:
        teacherChoice_ = numbered(new QComboBox(this), RuleEditControl::kTeacherChoice);
        for (const std::string& teacher : teachers)
            teacherChoice_->addItem(toQt(teacher));
        maxPerDay_ = limitBox(RuleEditControl::kMaxPerDay);
        maxInARow_ = limitBox(RuleEditControl::kMaxInARow);
        form->addRow(QStringLiteral("教师："), teacherChoice_);
        form->addRow(QStringLiteral("每天最多上："), maxPerDay_);
        form->addRow(QStringLiteral("最多连上："), maxInARow_);
        form->addRow(new QLabel(QStringLiteral("午休把上午和下午隔开，不算连上。"), this));
        break;
    case RuleKind::Meeting: {
        bySubject_
            = numbered(new QRadioButton(QStringLiteral("科目教研组"), this), RuleEditControl::kBySubject);
        byGroup_ = numbered(new QRadioButton(QStringLiteral("教师组"), this), RuleEditControl::kByGroup);
        auto* who = new QButtonGroup(this);
        who->addButton(bySubject_);
        who->addButton(byGroup_);
        bySubject_->setChecked(true);
        subjectChoice_ = subjectChoice();
        groupName_ = numbered(new QLineEdit(this), RuleEditControl::kGroupName);
        groupName_->setValidator(new GbkByteValidator(kNameByteLimit, groupName_));
        teacherList_ = checkList(RuleEditControl::kTeacherList, teachers);
        teacherList_->setFixedHeight(90);
        cells_ = numbered(new CellGridPicker(school_.calendar, this), RuleEditControl::kCellGrid);
        form->addRow(bySubject_, subjectChoice_);
        form->addRow(byGroup_, groupName_);
        form->addRow(QStringLiteral("组内教师："), teacherList_);
        form->addRow(
            new QLabel(QStringLiteral("活动时间（点击选定节次，任教该科的教师在这些节次不排课）："), this));
        form->addRow(cells_);
        // The button group is exclusive, so picking byGroup_ also toggles bySubject_ off, and this
        // one connection notices a change in either direction.
        connect(bySubject_, &QRadioButton::toggled, this, &RuleEditorDialog::showMeetingWho);
        break;
    }
    case RuleKind::SubjectTime: {
        subjectChoice_ = subjectChoice();
        classList_ = checkList(RuleEditControl::kClassList, classes);
        classList_->setFixedHeight(90);
        preferMorning_ = numbered(
            new QRadioButton(QStringLiteral("尽量排在上午"), this), RuleEditControl::kPreferMorning);
        keepOut_ = numbered(
            new QRadioButton(QStringLiteral("不排在下面选定的节次"), this), RuleEditControl::kKeepOut);
        auto* how = new QButtonGroup(this);
        how->addButton(preferMorning_);
        how->addButton(keepOut_);
        preferMorning_->setChecked(true);
        cells_ = numbered(new CellGridPicker(school_.calendar, this), RuleEditControl::kCellGrid);
        form->addRow(QStringLiteral("科目："), subjectChoice_);
        form->addRow(QStringLiteral("班级（不选为全部班级）："), classList_);
        form->addRow(preferMorning_);
        form->addRow(keepOut_);
        form->addRow(cells_);
        connect(keepOut_, &QRadioButton::toggled, this, &RuleEditorDialog::showSubjectTimeKind);
        // The default was ticked before the connection was made, so no signal has told the grid
        // about it. With preferMorning_ ticked, this call starts the grid disabled.
        showSubjectTimeKind();
        break;
    }
    }
    // Only meetings and subject times have a grid; for the other kinds the pointer is still null
    // here. The grid may widen with the form but keeps its height.
    if (cells_ != nullptr)
        cells_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    enabled_ = numbered(new QCheckBox(QStringLiteral("启用此规则"), this), RuleEditControl::kEnabled);
    // A new rule starts enabled; for a stored one fill() puts its own state here later.
    enabled_->setChecked(true);
    form->addRow(enabled_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QString::number(DialogButton::kOk));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QString::number(DialogButton::kCancel));
    // OK leads to the overridden accept(), where the rule is checked, while cancelling goes
    // straight to QDialog::reject() and checks nothing.
    connect(buttons, &QDialogButtonBox::accepted, this, &RuleEditorDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Disables the side that is not chosen without clearing it, so its entries are still there when
// the user switches back. rule() reads just the chosen side.
void RuleEditorDialog::showMeetingWho()
{
    const bool bySubject = bySubject_->isChecked();
    subjectChoice_->setEnabled(bySubject);
    groupName_->setEnabled(!bySubject);
    teacherList_->setEnabled(!bySubject);
}

// A preference for the morning uses no cells, so the grid takes input only while keepOut_ is
// ticked. Whatever it still holds in the other case is left out by rule().
void RuleEditorDialog::showSubjectTimeKind()
{
    cells_->setEnabled(keepOut_->isChecked());
}

// An empty combo box has the index -1, which gives a default-constructed name instead of an access
// outside the list; accept() then passes that name to CheckRule() like any other.
AllocationName RuleEditorDialog::chosenAllocation() const
{
    const int index = allocationChoice_->currentIndex();
    return index >= 0 ? allocations_.at(static_cast<size_t>(index)) : AllocationName {};
}

// Runs once, after buildFields(), and switches on the kind of the rule itself. An allocation or
// name that the choices do not offer leaves its combo box on the row it had, which at this point
// is the first.
void RuleEditorDialog::fill(const AnyRule& rule)
{
    const auto chooseAllocation = [this](const AllocationName& name) {
        const auto found = std::find(allocations_.begin(), allocations_.end(), name);
        if (found != allocations_.end())
            allocationChoice_->setCurrentIndex(static_cast<int>(found - allocations_.begin()));
    };
    // By default findText() compares the whole text, case included, so a name that is merely part
    // of another does not match it.
    const auto chooseText = [](QComboBox* choice, const std::string& text) {
        const int index = choice->findText(toQt(text));
        if (index >= 0)
            choice->setCurrentIndex(index);
    };
    switch (KindOf(rule)) {
    case RuleKind::Doubles: {
        const auto& doubles = std::get<DoublePeriods>(rule);
        chooseAllocation(doubles.allocation);
        count_->setValue(doubles.count);
        enabled_->setChecked(doubles.enabled);
        break;
    }
    case RuleKind::Together: {
        const auto& group = std::get<TaughtTogether>(rule);
        // Goes through the allocations rather than the members, so that each row is set either
        // way. The same index serves the list row and the allocation.
        for (size_t index = 0; index < allocations_.size(); ++index) {
            const bool member = std::find(group.members.begin(), group.members.end(), allocations_[index])
                != group.members.end();
            members_->item(static_cast<int>(index))->setCheckState(member ? Qt::Checked : Qt::Unchecked);
        }
        // findData() gives -1 for a venue that is not offered; max() turns that into 0, the row
        // for no venue.
        venueChoice_->setCurrentIndex(std::max(0, venueChoice_->findData(toQt(group.venue))));
        enabled_->setChecked(group.enabled);
        break;
    }
    case RuleKind::Venue: {
        const auto& venue = std::get<Venue>(rule);
        venueName_->setText(toQt(venue.name));
        capacity_->setValue(venue.capacity);
        enabled_->setChecked(venue.enabled);
        break;
    }
    case RuleKind::VenueUse: {
        const auto& use = std::get<VenueUse>(rule);
        chooseAllocation(use.allocation);
        chooseText(venueChoice_, use.venue);
        enabled_->setChecked(use.enabled);
        break;
    }
    case RuleKind::TeacherLimit: {
        const auto& limit = std::get<TeacherLimit>(rule);
        chooseText(teacherChoice_, limit.teacher);
        maxPerDay_->setValue(limit.maxPerDay);
        maxInARow_->setValue(limit.maxInARow);
        enabled_->setChecked(limit.enabled);
        break;
    }
    case RuleKind::Meeting: {
        // An empty subject is what marks a meeting of a named teacher group, and rule() writes it
        // that way. The radio button therefore follows from the subject alone.
        const auto& meeting = std::get<SubjectMeeting>(rule);
        (meeting.subject.empty() ? byGroup_ : bySubject_)->setChecked(true);
        chooseText(subjectChoice_, meeting.subject);
        groupName_->setText(toQt(meeting.groupName));
        checkNames(teacherList_, meeting.teachers);
        cells_->setCells(meeting.cells);
        enabled_->setChecked(meeting.enabled);
        // Called directly because toggled() comes only on a change: for a subject meeting
        // bySubject_ is already ticked, no signal follows, and the group fields would stay
        // enabled.
        showMeetingWho();
        break;
    }
    case RuleKind::SubjectTime: {
        const auto& time = std::get<SubjectTime>(rule);
        chooseText(subjectChoice_, time.subject);
        checkNames(classList_, time.classes);
        (time.kind == SubjectTimeKind::KeepOut ? keepOut_ : preferMorning_)->setChecked(true);
        cells_->setCells(time.cells);
        enabled_->setChecked(time.enabled);
        showSubjectTimeKind();
        break;
    }
    }
}

// Reads the widgets afresh at each call and checks nothing, so it also works on unfinished
// entries. It can still be called after exec() has returned, as long as the dialog object lives.
AnyRule RuleEditorDialog::rule() const
{
    const bool enabled = enabled_->isChecked();
    switch (kind_) {
    case RuleKind::Doubles:
        return DoublePeriods { chosenAllocation(), count_->value(), enabled };
    case RuleKind::Together: {
        // Takes the data rather than the text, because the row for no venue shows words that must
        // not end up as a venue name.
        TaughtTogether group { {}, toModel(venueChoice_->currentData().toString()), enabled };
        for (size_t index = 0; index < allocations_.size(); ++index)
            if (members_->item(static_cast<int>(index))->checkState() == Qt::Checked)
                group.members.push_back(allocations_[index]);
        return group;
    }
    case RuleKind::Venue:
        return Venue { toModel(venueName_->text()), capacity_->value(), enabled };
    case RuleKind::VenueUse:
        // The text will do here, since this box has no extra row and each text is a venue name.
        return VenueUse { chosenAllocation(), toModel(venueChoice_->currentText()), enabled };
    case RuleKind::TeacherLimit:
        return TeacherLimit { toModel(teacherChoice_->currentText()), maxPerDay_->value(),
            maxInARow_->value(), enabled };
    case RuleKind::Meeting: {
        SubjectMeeting meeting;
        // Only the chosen side is stored. A subject meeting thus carries no group name or
        // teachers, and a group meeting keeps the empty subject by which fill() recognises it.
        if (bySubject_->isChecked()) {
            meeting.subject = toModel(subjectChoice_->currentText());
        } else {
            meeting.groupName = toModel(groupName_->text());
            meeting.teachers = checkedNames(teacherList_);
        }
        meeting.cells = cells_->cells();
        meeting.enabled = enabled;
        return meeting;
    }
    case RuleKind::SubjectTime: {
        // Cells picked before the user went back to preferMorning_ are dropped in favour of an
        // empty mask. With no class ticked the list of classes is empty, which the form's label
        // describes as all classes.
        const bool keptOut = keepOut_->isChecked();
        return SubjectTime { toModel(subjectChoice_->currentText()), checkedNames(classList_),
            keptOut ? SubjectTimeKind::KeepOut : SubjectTimeKind::PreferMorning,
            keptOut ? cells_->cells() : CellMask { 0 }, enabled };
    }
    }
    return DoublePeriods {};
}

void RuleEditorDialog::accept()
{
    // The optional holds the reason for a refusal and is empty when the rule passes. editing_ goes
    // along to tell the check which stored rule is being replaced; for a new rule it is empty.
    if (auto refusal = CheckRule(school_, rule(), editing_))
        return prompter_.inform(this, toQt(*refusal), windowTitle(), Prompter::Icon::Warning);
    QDialog::accept();
}

} // namespace zorvex
