#include "app/view_modify_dialog.h"

#include "app/app_controls.h"
#include "app/week_table.h"
#include "framework/dialog_units.h"
#include "framework/prompter.h"
#include "framework/school_changes.h"
#include "model/document.h"
#include "scheduling/week_cells.h"

#include <QCollator>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace zorvex {
namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// The button names the other timetable; its tip is the matching string resource.
const char* const kToClassText = "转到班级课表";
const char* const kToTeacherText = "转到教师课表";
const char* const kToClassTip = "点击这里可转换到班级课表查看";
const char* const kToTeacherTip = "点击这里可转换到教师课表查看";

const char* const kPickHint = "点一节课（或按住拖动），再点要去的格子。";
const char* const kColoursHint
    = "绿色：移到空节；蓝色：与该节的课互换；黄色：可以移动，但班级同一天科目重复或中间空节。";

// Names in the order a Chinese reader looks for them: by pinyin, with the
// numbers in class names in counting order, 初一 before 初二 and (2) before (10).
void sortNames(QStringList& names)
{
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setNumericMode(true);
    const auto key = [](QString name) {
        static const QString numerals = QStringLiteral("零一二三四五六七八九");
        for (QChar& c : name) {
            const qsizetype digit = numerals.indexOf(c);
            if (digit >= 0)
                c = QChar(char16_t(u'0' + digit));
        }
        return name;
    };
    std::sort(names.begin(), names.end(),
        [&](const QString& a, const QString& b) { return collator.compare(key(a), key(b)) < 0; });
}

} // namespace

ViewModifyDialog::ViewModifyDialog(SchoolChanges& changes, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , changes_(changes)
    , school_(changes.document().school())
    , prompter_(prompter)
{
    setObjectName(QString::number(ViewModifyControl::kDialog));
    setWindowTitle(QStringLiteral("查改课程——在此查看、修改课程"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildLayout();

    connect(switchButton_, &QPushButton::clicked, this, &ViewModifyDialog::switchTimetable);
    connect(list_, &QListWidget::currentRowChanged, this, &ViewModifyDialog::showSelectedWeek);
    connect(table_, &WeekTable::lessonPicked, this, &ViewModifyDialog::pickLesson);
    connect(table_, &WeekTable::pickCleared, this, &ViewModifyDialog::letGoOfPick);
    connect(table_, &WeekTable::slotHovered, this, &ViewModifyDialog::showMoveHint);
    connect(table_, &WeekTable::moveRequested, this, &ViewModifyDialog::requestMove);
    // The window's 撤销 and 重做 keys, which its menu cannot take while this
    // dialog is modal.
    for (const QKeySequence& keys :
        { QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace) })
        connect(new QShortcut(keys, this), &QShortcut::activated, &changes_, &SchoolChanges::undo);
    for (const QKeySequence& keys :
        { QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) })
        connect(new QShortcut(keys, this), &QShortcut::activated, &changes_, &SchoolChanges::redo);
    connect(&changes_, &SchoolChanges::changed, this,
        [this](SchoolChanges::Kind kind) { schoolChanged(kind == SchoolChanges::Kind::Replaced); });
    fillList();
}

void ViewModifyDialog::buildLayout()
{
    const QFont dialogFont = DialogUnits::templateFont();
    setFont(dialogFont);
    const DialogUnits units(dialogFont);
    // The template's size and room under the week for the colours' meaning.
    setFixedSize(units.toPixels(405, 198));

    switchButton_ = new QPushButton(this);
    switchButton_->setObjectName(QString::number(ViewModifyControl::kSwitchButton));
    switchButton_->setAutoDefault(false);
    units.place(switchButton_, 11, 9, 64, 14);

    list_ = new QListWidget(this);
    list_->setObjectName(QString::number(ViewModifyControl::kList));
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    units.place(list_, 11, 27, 64, 145);

    table_ = new WeekTable(this);
    table_->setObjectName(QString::number(ViewModifyControl::kWeekTable));
    units.place(table_, 81, 7, 317, 166);

    moveHint_ = new QLabel(QString::fromUtf8(kPickHint), this);
    moveHint_->setObjectName(QString::number(ViewModifyControl::kMoveHint));
    // Two lines: a move can make two classes' weeks worse.
    moveHint_->setWordWrap(true);
    moveHint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    units.place(moveHint_, 81, 176, 317, 18);
}

void ViewModifyDialog::switchTimetable()
{
    timetable_ = timetable_ == Timetable::Class ? Timetable::Teacher : Timetable::Class;
    fillList();
}

void ViewModifyDialog::fillList()
{
    const bool classes = timetable_ == Timetable::Class;
    switchButton_->setText(QString::fromUtf8(classes ? kToTeacherText : kToClassText));
    switchButton_->setToolTip(QString::fromUtf8(classes ? kToTeacherTip : kToClassTip));

    QStringList names;
    if (classes) {
        for (const auto& grade : school_.classList)
            names << qs(grade->name);
    } else {
        for (const auto& teacher : school_.teacherList)
            names << qs(teacher->name);
    }
    sortNames(names);

    const QSignalBlocker quiet(list_);
    list_->clear();
    list_->addItems(names);
    list_->setCurrentRow(list_->count() > 0 ? 0 : -1);
    showSelectedWeek();
}

void ViewModifyDialog::showSelectedWeek()
{
    const QListWidgetItem* current = list_->currentItem();
    std::vector<WeekCell> cells;
    if (current != nullptr) {
        const std::string name = current->text().toStdString();
        if (timetable_ == Timetable::Class) {
            cells = ClassWeek(school_, name);
        } else if (const CCObTeacher* teacher = school_.FindTeacherByName(name)) {
            cells = TeacherWeek(school_, *teacher);
        }
    }
    table_->setWeek(cells, school_.calendar);
    showMoveHint({});
}

void ViewModifyDialog::letGoOfPick()
{
    table_->clearPick();
    showMoveHint({});
}

CCourseItem* ViewModifyDialog::lessonAt(Position slot) const
{
    const QListWidgetItem* current = list_->currentItem();
    if (current == nullptr)
        return nullptr;
    const std::string name = current->text().toStdString();
    if (timetable_ == Timetable::Class)
        return FindClassLesson(school_, name, slot);
    const CCObTeacher* teacher = school_.FindTeacherByName(name);
    return teacher != nullptr ? FindTeacherLesson(*teacher, slot) : nullptr;
}

void ViewModifyDialog::pickLesson(Position slot)
{
    CCourseItem* item = lessonAt(slot);
    if (item == nullptr)
        return;
    table_->showPick(slot, FittingMoves(school_, timetable_, *item, slot));
    showMoveHint({});
}

// With a lesson picked: the yellow cell's reason under the mouse, else what
// the colours mean; without one, how to move a lesson.
void ViewModifyDialog::showMoveHint(Position hovered)
{
    QString hint = QString::fromUtf8(table_->picked() ? kColoursHint : kPickHint);
    if (const QString warning = table_->fitWarning(hovered); !warning.isEmpty())
        hint = QStringLiteral("黄色：可以移到这里，但") + warning;
    moveHint_->setText(hint);
}

void ViewModifyDialog::requestMove(Position from, Position to)
{
    CCourseItem* item = lessonAt(from);
    letGoOfPick();
    if (item == nullptr)
        return;
    const MoveCheck check = CheckMove(school_, timetable_, *item, from, to);
    if (!check.ok()) {
        prompter_.inform(this, qs(check.refusal), {}, Prompter::Icon::Exclamation);
        return;
    }
    if (check.move->movesAssignedLesson() && !confirmAssigned(*check.move))
        return;
    // The move changes the school through the records it names, so inside the edit.
    std::string failureLog;
    changes_.apply(QStringLiteral("移动课程"),
        [&check, &failureLog](CzorvexDoc::Edit&) { ApplyMove(*check.move, failureLog); });
    reportFailureLog(failureLog);
}

bool ViewModifyDialog::confirmAssigned(const LessonMove& move)
{
    const QString text = qs(move.assignedLessonNames()) + QStringLiteral("是直接指定的课，确定要移动吗？");
    const Prompter::Message question { text, {}, Prompter::Buttons::YesNo, Prompter::Icon::Question };
    return prompter_.ask(this, question) == Prompter::Answer::Yes;
}

void ViewModifyDialog::reportFailureLog(const std::string& failureLog)
{
    // The placement operations write no line when the checks passed; a line
    // means the school was inconsistent before, so the user hears of it.
    if (!failureLog.empty())
        prompter_.inform(this, qs(failureLog), {}, Prompter::Icon::Exclamation);
}

// After an undo or redo the names may differ (the step may have been made in
// another screen): the list is filled afresh, on the same name where it is
// still there.
void ViewModifyDialog::schoolChanged(bool restored)
{
    letGoOfPick();
    if (!restored) {
        showSelectedWeek();
        return;
    }
    const QString shown = list_->currentItem() != nullptr ? list_->currentItem()->text() : QString();
    fillList();
    if (const auto found = list_->findItems(shown, Qt::MatchExactly); !found.isEmpty())
        list_->setCurrentItem(found.first());
}

} // namespace zorvex
