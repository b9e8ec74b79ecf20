/*
 * Lays out the school summary form in dialog units and moves its values between plain fields and
 * controls. What the caller sets rests in nameText, yearText and the index fields until the first
 * show, which copies them into the controls once. OK checks both texts, copies the controls back
 * into the fields and cancels the lessons outside the chosen calendar before the dialog closes.
 * The caller then reads the result from the two texts, GetCalendar and GetMorningPeriods.
 */
#include "entry_ui/school_summary_dialog.h"

#include "entry_ui/entry_controls.h"
#include "entry_ui/entry_text.h"
#include "entry_ui/gbk_byte_validator.h"
#include "framework/dialog_buttons.h"
#include "framework/dialog_units.h"
#include "framework/prompter.h"
#include "model/school_summary.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zorvex {
namespace {

constexpr const char* kGuidance = "        小学阶段一般每星期上5天课，每天上6节。其中上午占3节，下午占3节；"
                                  "中学阶段每星期上5天课，每天上7节。其中上午占4节，下午占3节。";

QLabel* addLabel(
    QWidget* parent, const DialogUnits& units, const char* text, int x, int y, int width, int height)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    units.place(label, x, y, width, height);
    return label;
}

// The id becomes the object name. The list stays empty until transferToControls fills it.
QComboBox* addChoice(QWidget* parent, const DialogUnits& units, int id, int x, int y)
{
    auto* choice = new QComboBox(parent);
    choice->setObjectName(QString::number(id));
    units.place(choice, x, y, 48, 13);
    return choice;
}

} // namespace

CSchoolSummary::CSchoolSummary(School& school, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , nameText(kDefaultSchoolName)
    , yearText(kDefaultSchoolYear)
    , school_(school)
    , prompter_(prompter)
{
    setObjectName(QString::number(SummaryControl::kDialog));
    setWindowTitle(QStringLiteral("学校概要"));
    // The font is set before the units are built, because they are constructed from the dialog's
    // own font and every size and position below depends on them.
    setFont(DialogUnits::templateFont());
    const DialogUnits units(font());
    setFixedSize(units.toPixels(247, 185));
    buildControls(units);
}

void CSchoolSummary::buildControls(const DialogUnits& units)
{
    // Created in template order, which is the tab order: OK first, so it has the focus.
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QString::number(DialogButton::kOk));
    ok->setDefault(true);
    units.place(ok, 24, 162, 50, 14);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QString::number(DialogButton::kCancel));
    // An auto-default button takes over as default when it gets the focus; switching that off
    // keeps OK as the default button.
    cancel->setAutoDefault(false);
    units.place(cancel, 108, 162, 50, 14);
    connect(ok, &QPushButton::clicked, this, &CSchoolSummary::accept);
    connect(cancel, &QPushButton::clicked, this, &CSchoolSummary::reject);
    ok->setFocus();

    addLabel(this, units, "学校名称：", 17, 17, 47, 10);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QString::number(SummaryControl::kSchoolName));
    // setValidator takes no ownership, so the edit is also passed as the validator's parent and
    // deletes it.
    nameEdit_->setValidator(new GbkByteValidator(kSchoolNameByteLimit, nameEdit_));
    units.place(nameEdit_, 61, 16, 172, 12);
    addLabel(this, units, "课表年度：", 17, 38, 47, 10);
    yearEdit_ = new QLineEdit(this);
    yearEdit_->setObjectName(QString::number(SummaryControl::kSchoolYear));
    yearEdit_->setValidator(new GbkByteValidator(kSchoolYearByteLimit, yearEdit_));
    units.place(yearEdit_, 61, 36, 172, 12);

    auto* separator = new QFrame(this);
    separator->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    units.place(separator, 3, 58, 236, 1);
    // Overrides the height that place() worked out, so the line is two pixels thick whatever the
    // font.
    separator->setFixedHeight(2);

    addLabel(this, units, "每周上课天数：", 18, 70, 60, 12);
    addLabel(this, units, "每天上课节数：", 18, 90, 60, 12);
    daysChoice_ = addChoice(this, units, SummaryControl::kDaysChoice, 75, 68);
    periodsChoice_ = addChoice(this, units, SummaryControl::kPeriodsChoice, 75, 88);

    auto* frame = new QGroupBox(QStringLiteral("参考说明："), this);
    units.place(frame, 18, 111, 215, 48);
    QLabel* guidance = addLabel(this, units, kGuidance, 30, 126, 194, 31);
    guidance->setWordWrap(true);
    guidance->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text is a sibling of the group box, not its child, and lies inside its rectangle (126 to
    // 157 within 111 to 159), so it must be stacked above it.
    guidance->raise();

    addLabel(this, units, "其中上午占：", 131, 90, 51, 12);
    morningChoice_ = addChoice(this, units, SummaryControl::kMorningChoice, 181, 88);
}

void CSchoolSummary::SetCalendar(int periodsPerDay, int daysPerWeek)
{
    if (auto refusal = CheckOfferedCalendar(periodsPerDay, daysPerWeek))
        return showRefusal(prompter_, this, *refusal);
    // The fields hold list indexes, not counts: 7 periods and 5 days become 1 and 0, and
    // GetCalendar adds 6 and 5 back.
    periodsIndex_ = periodsPerDay - kFewestPeriodsOffered;
    daysIndex_ = daysPerWeek - kFewestDaysOffered;
}

bool CSchoolSummary::SetMorningPeriods(int count)
{
    // The limit is the school's calendar in force, not the one last passed to SetCalendar.
    if (auto refusal = CheckMorningPeriods(count, school_.calendar.periodsPerDay)) {
        showRefusal(prompter_, this, *refusal);
        return false;
    }
    morningValue_ = count;
    return true;
}

void CSchoolSummary::showEvent(QShowEvent* event)
{
    fillControlsOnce();
    QDialog::showEvent(event);
}

void CSchoolSummary::fillControlsOnce()
{
    // The caller sets the values between construction and showing.
    if (controlsFilled_)
        return;
    // A second fill would append the days and periods to their lists again and connect the refill
    // twice.
    controlsFilled_ = true;
    transferToControls();
}

void CSchoolSummary::transferToControls()
{
    nameEdit_->setText(toQt(nameText));
    yearEdit_->setText(toQt(yearText));
    for (int days = kFewestDaysOffered; days <= kMostDaysOffered; ++days)
        daysChoice_->addItem(QString::number(days) + QStringLiteral("天"));
    for (int periods = kFewestPeriodsOffered; periods <= kMostPeriodsOffered; ++periods)
        periodsChoice_->addItem(QString::number(periods) + QStringLiteral("节"));
    daysChoice_->setCurrentIndex(daysIndex_);
    periodsChoice_->setCurrentIndex(periodsIndex_);
    refillMorningChoices(school_.calendar.periodsPerDay);
    // Connected only after the lists are filled and selected, so the setup itself triggers no
    // refill; from here on each change of the periods does.
    connect(periodsChoice_, &QComboBox::currentIndexChanged, this,
        [this](int index) { refillMorningChoices(index + kFewestPeriodsOffered); });
}

void CSchoolSummary::refillMorningChoices(int periodsPerDay)
{
    morningChoice_->clear();
    for (const std::string& choice : MorningPeriodChoices(periodsPerDay))
        morningChoice_->addItem(toQt(choice));
    // The school's morning count in force, not an earlier pick in this list;
    // when the day became too short for it nothing is selected.
    const int morning = school_.calendar.morningPeriods;
    // Index n stands for n + 1 morning periods: 4 selects index 3, while 7 in a day of 6 gives -1.
    morningChoice_->setCurrentIndex(morning >= 1 && morning <= periodsPerDay ? morning - 1 : -1);
}

bool CSchoolSummary::transferFromControls()
{
    // accept() can be called on a dialog that was never shown; without this the empty controls
    // would overwrite the caller's values.
    fillControlsOnce();
    const std::string name = toModel(nameEdit_->text());
    const std::string year = toModel(yearEdit_->text());
    const std::pair<QLineEdit*, std::optional<EntryMessage>> checks[]
        = { { nameEdit_, CheckGbkText(name, kSchoolNameByteLimit) },
              { yearEdit_, CheckGbkText(year, kSchoolYearByteLimit) } };
    for (const auto& [edit, refusal] : checks) {
        if (refusal) {
            showRefusal(prompter_, this, *refusal);
            edit->setFocus();
            return false;
        }
    }
    // Stored only after both texts have passed, so a refusal leaves every field as it was.
    nameText = name;
    yearText = year;
    daysIndex_ = daysChoice_->currentIndex();
    periodsIndex_ = periodsChoice_->currentIndex();
    return true;
}

void CSchoolSummary::accept()
{
    if (!transferFromControls())
        return;
    // With nothing selected the index is -1 and the count becomes 0.
    morningValue_ = morningChoice_->currentIndex() + 1;
    // GetCalendar works from the indexes that transferFromControls has just stored, so it must
    // come after it.
    const auto [periodsPerDay, daysPerWeek] = GetCalendar();
    CancelLessonsOutside(school_, periodsPerDay, daysPerWeek);
    QDialog::accept();
}

} // namespace zorvex
