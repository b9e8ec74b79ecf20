/*
 * Turns the result of a teaching-task import into a dialog the user can accept or reject. The
 * constructor does all the work: it has addedText write the additions as plain text, lists the
 * refused rows below them and picks the buttons, with addsAnything deciding which of these parts
 * appear. Nothing here touches the school; the answer leaves only through accept and reject. The
 * result is copied into text while the dialog is built, so it need not outlive the constructor.
 */
#include "app/task_import_dialog.h"

#include "app/app_controls.h"
#include "framework/dialog_buttons.h"
#include "model/calendar.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorvex {
namespace {

// Takes the names as UTF-8 and passes the length, so the conversion does not depend on a
// terminating zero.
QString qs(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A blank name in a mark row stands for every teacher, class or subject.
QString anyIfEmpty(const std::string& name, const char* every)
{
    return name.empty() ? QString::fromUtf8(every) : qs(name);
}

QString joined(const std::vector<std::string>& names)
{
    QStringList list;
    for (const std::string& name : names)
        list << qs(name);
    return list.join(QStringLiteral("、"));
}

// Writes one section per kind of addition and leaves out the empty ones. Each name list takes a
// single line, while allocations, rules and marks get a counted heading with one indented line per
// entry.
QString addedText(const exchange::TaskImportResult& result)
{
    QStringList lines;
    auto names = [&lines](const char* word, const char* unit, const std::vector<std::string>& list) {
        // Unit and names go in together in the last arg call, so a name that itself contains
        // something like %1 is not taken for a place marker. Two teachers A and B give "新增教师 2
        // 名：A、B".
        if (!list.empty())
            lines << QStringLiteral("新增%1 %2 %3：%4")
                         .arg(QString::fromUtf8(word))
                         .arg(list.size())
                         .arg(QString::fromUtf8(unit), joined(list));
    };
    names("教师", "名", result.teachers);
    names("班级", "个", result.classes);
    names("科目", "门", result.subjects);
    if (!result.allocations.empty()) {
        lines << QString() << QStringLiteral("教学任务 %1 项：").arg(result.allocations.size());
        for (const auto& allocation : result.allocations)
            lines << QStringLiteral("    %1　%2　%3　每周 %4 节")
                         .arg(qs(allocation.teacher), qs(allocation.className), qs(allocation.subject))
                         .arg(allocation.lessons);
    }
    if (!result.rules.empty()) {
        lines << QString() << QStringLiteral("排课规则 %1 条：").arg(result.rules.size());
        for (const std::string& rule : result.rules)
            lines << QStringLiteral("    ") + qs(rule);
    }
    if (!result.marks.empty()) {
        // Indexed by the mark's code, which must lie in 0 to 9: 3 shows 优先, 6 shows 禁止, 9 shows
        // 指定, and the other codes show no word.
        static const char* const kConditions[] = { "", "", "", "优先", "", "", "禁止", "", "", "指定" };
        lines << QString() << QStringLiteral("排课条件 %1 条：").arg(result.marks.size());
        for (const auto& mark : result.marks)
            lines << QStringLiteral("    %1　%2　%3　%4 %5　%6（%7 处）")
                         .arg(anyIfEmpty(mark.teacher, "全部教师"), anyIfEmpty(mark.className, "全部班级"),
                             anyIfEmpty(mark.subject, "全部科目"), qs(exchange::daysText(mark.days)),
                             qs(exchange::periodsText(mark.periods)),
                             QString::fromUtf8(kConditions[mark.code]))
                         .arg(mark.cells);
    }
    return lines.join(QLatin1Char('\n'));
}

// The box belongs to its parent. Without wrapping, each entry keeps to one line and long ones
// scroll sideways, so lines and rows stay in step.
QPlainTextEdit* listBox(int id, const QString& text, QWidget* parent)
{
    auto* box = new QPlainTextEdit(text, parent);
    box->setObjectName(QString::number(id));
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    return box;
}

} // namespace

// Refused rows do not count: a result holding nothing but refusals answers false, and the dialog
// then offers no way to accept it.
bool TaskImportDialog::addsAnything(const exchange::TaskImportResult& result)
{
    return !result.teachers.empty() || !result.classes.empty() || !result.subjects.empty()
        || !result.allocations.empty() || !result.marks.empty() || !result.rules.empty();
}

TaskImportDialog::TaskImportDialog(const QString& fileName, const exchange::TaskImportResult& result,
    const QString& weekChange, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QString::number(TaskImportControl::kDialog));
    setWindowTitle(QStringLiteral("导入教学任务"));
    auto* layout = new QVBoxLayout(this);
    const bool adds = addsAnything(result);
    QString summary = adds ? QStringLiteral("将从“%1”导入以下内容。确认后才会改动课表。").arg(fileName)
                           : QStringLiteral("“%1”中没有可以导入的内容，课表不会改动。").arg(fileName);
    // Left out when nothing is added, since the summary then says that the timetable will not
    // change.
    if (adds && !weekChange.isEmpty())
        summary += QLatin1Char('\n') + weekChange;
    auto* label = new QLabel(summary, this);
    label->setObjectName(QString::number(TaskImportControl::kSummary));
    label->setWordWrap(true);
    layout->addWidget(label);
    // The stretch factors 3 here and 2 for the refused list share the spare height 3:2 when both
    // are shown; a list on its own takes all of it.
    if (adds)
        layout->addWidget(listBox(TaskImportControl::kAddedList, addedText(result), this), 3);
    // The heading says that the rows will be skipped only if an import can follow; with nothing to
    // add, that part is left empty.
    if (!result.refused.empty()) {
        layout->addWidget(new QLabel(QStringLiteral("以下 %1 行不能导入%2：")
                                         .arg(result.refused.size())
                                         .arg(adds ? QStringLiteral("，将被跳过") : QString()),
            this));
        QStringList lines;
        for (const auto& refusal : result.refused)
            lines << qs(exchange::refusalLine(refusal));
        layout->addWidget(listBox(TaskImportControl::kRefusedList, lines.join(QLatin1Char('\n')), this), 2);
    }
    auto* buttons = new QDialogButtonBox(this);
    if (adds) {
        QPushButton* take = buttons->addButton(QStringLiteral("导入"), QDialogButtonBox::AcceptRole);
        take->setObjectName(QString::number(DialogButton::kOk));
        QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
        cancel->setObjectName(QString::number(DialogButton::kCancel));
        // Without refusals no default is set here, and the button box makes its first accept
        // button, 导入, the default when shown. With refusals that has to be overridden explicitly.
        if (!result.refused.empty()) {
            // Neither the default nor the default while focused: Enter only
            // cancels, and 导入 is a click (or Space on it) that means it.
            take->setAutoDefault(false);
            cancel->setDefault(true);
            cancel->setFocus();
        }
    } else {
        // The reject role makes 关闭 end the dialog just as 取消 does, so a caller has no third
        // outcome to handle.
        buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole)
            ->setObjectName(QString::number(DialogButton::kCancel));
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 480);
}

} // namespace zorvex
