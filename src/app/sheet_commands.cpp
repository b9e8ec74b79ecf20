/*
 * Carries out three menu commands: importing teaching tasks from a table file, exporting the
 * timetables, and saving the blank task template. The import reads rows into entries, applies them
 * to a copy of the school, shows the result in a dialog and hands the copy to the caller's change
 * function once it is accepted. The export and the template both get their file name from
 * confirmedTarget, write, and then report success or failure. The document itself is taken as
 * const throughout, so the change function is the one way to alter it.
 */
#include "app/sheet_commands.h"

#include "app/task_import_dialog.h"
#include "exchange/task_file.h"
#include "exchange/task_week.h"
#include "exchange/timetable_export.h"
#include "framework/document_controller.h"
#include "framework/file_dialogs.h"
#include "framework/prompter.h"
#include "model/document.h"
#include "view/render/saved_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <memory>

// Outside any namespace, as Q_INIT_RESOURCE needs.
static void initTemplates()
{
    Q_INIT_RESOURCE(templates);
}

namespace zorvex {
namespace {

// Takes the length from the string instead of searching for a terminating zero, and reads the
// bytes as UTF-8.
QString qs(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string localPath(const QString& path)
{
    // File names go out in the encoding Qt uses for the file system, which need not be the UTF-8
    // that qs assumes for text.
    return QFile::encodeName(path).toStdString();
}

// The folder of the open timetable, where the user most likely keeps the school's files.
QString startFolder(const CzorvexDoc& doc)
{
    // A timetable that has not been saved has no path, so the dialogs start in the home folder.
    return doc.path().empty() ? QDir::homePath() : QFileInfo(qs(doc.path())).absolutePath();
}

// Asks before replacing a file or folder; empty when the user gave up.
QString confirmedTarget(
    QWidget* parent, Prompter& prompter, FileDialogs& dialogs, FileDialogs::Request request)
{
    // Ends when the user cancels, picks a name not yet in use, or agrees to replace what is there.
    for (;;) {
        QString chosen = dialogs.saveFileName(parent, request);
        // A name typed without an extension gets the default before the existence test, so the
        // question concerns the real file: 课表 becomes 课表.xlsx.
        if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
            chosen += QLatin1Char('.') + request.defaultSuffix;
        // A CSV export writes a folder named without the extension, so that is what must be
        // tested: for 课表.csv the question is about 课表. The name is still returned with .csv,
        // because the export needs it to recognise the format.
        const bool csv = chosen.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
        const QString target = csv ? chosen.chopped(4) : chosen;
        if (chosen.isEmpty() || !QFileInfo::exists(target))
            return chosen;
        const QString question
            = QString::fromUtf8(DocumentController::kOverwritePrompt).arg(QDir::toNativeSeparators(target));
        if (prompter.ask(parent, { question, {}, Prompter::Buttons::YesNo, Prompter::Icon::Exclamation })
            == Prompter::Answer::Yes)
            return chosen;
        // Any answer but Yes reopens the dialog at the refused name, so the user can alter it
        // instead of starting over.
        request.initialPath = chosen;
    }
}

// A school's whole table takes seconds to read and list; meanwhile the
// pointer says the program is at work, not hung.
class BusyCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; the destructor
    // provides it on early returns and exceptions too.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore a second time and remove a cursor it had not set.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Before the rows are shown: the week they need, and whether to take it.
// Yes takes it, No imports into the week as it is (the rows that do not fit
// are then refused), Cancel gives up. A week no offer can reach is only said.
Prompter::Answer askAboutWeek(QWidget* parent, Prompter& prompter, const exchange::WeekShortfall& shortfall)
{
    const QString text = qs(exchange::shortfallText(shortfall));
    // Returning No lets the import go on with the week unchanged, just as if the user had declined
    // the offer.
    if (!shortfall.reachable) {
        prompter.inform(parent, text, QStringLiteral("导入教学任务"), Prompter::Icon::Exclamation);
        return Prompter::Answer::No;
    }
    const QString week = qs(exchange::weekText(shortfall.periodsPerDay, shortfall.daysPerWeek));
    return prompter.ask(parent,
        { text
                + QStringLiteral("\n\n要把作息时间改为%1再导入吗？\n改动在确认导入时一并生效，可以撤销。"
                                 "选“不改”则超出的行不能导入。")
                      .arg(week),
            QStringLiteral("导入教学任务"), Prompter::Buttons::YesNoCancel, Prompter::Icon::Question,
            QStringLiteral("改为%1").arg(week), QStringLiteral("不改") });
}

} // namespace

// Returns true only after change has been called; cancelling, an unreadable file or a result that
// adds nothing returns false and leaves the school untouched.
bool runImportTasksCommand(QWidget* parent, const CzorvexDoc& doc, Prompter& prompter, FileDialogs& dialogs,
    const SchoolChange& change)
{
    const QString path = dialogs.openFileName(parent,
        { QStringLiteral("导入教学任务"), startFolder(doc),
            QStringLiteral("表格文件 (*.xlsx *.xls *.csv);;所有文件 (*.*)"), {} });
    if (path.isEmpty())
        return false;
    exchange::TaskEntries entries;
    std::optional<std::string> problem;
    {
        // The inner block ends the busy cursor before a message box can open, so the user never
        // answers under a wait pointer.
        const BusyCursor busy;
        problem = exchange::readTaskFile(localPath(path), entries);
    }
    if (problem) {
        prompter.inform(parent, QStringLiteral("无法导入教学任务。\n\n%1").arg(qs(*problem)), {},
            Prompter::Icon::Exclamation);
        return false;
    }
    // The rules run on a copy: the school stays as it is until the user
    // confirms, and a week set for the import is taken with it, as one step.
    School copy = exchange::copySchool(doc.school());
    QString weekChange;
    if (const auto shortfall = exchange::findWeekShortfall(copy, entries)) {
        switch (askAboutWeek(parent, prompter, *shortfall)) {
        case Prompter::Answer::Yes:
            // Must come before applyTaskEntries, so that the rows are checked against the longer
            // week. Only the copy changes here.
            exchange::takeNeededWeek(copy, *shortfall);
            // Built after the week was taken, so the text names the calendar the copy now has; it
            // stays empty when the week is kept.
            weekChange
                = QStringLiteral("作息时间将改为%1，与导入一起生效。")
                      .arg(qs(exchange::weekText(copy.calendar.periodsPerDay, copy.calendar.daysPerWeek)));
            break;
        case Prompter::Answer::Cancel:
            // The copy is simply dropped, so nothing has to be undone.
            return false;
        default:
            break;
        }
    }
    exchange::TaskImportResult result;
    // Declared outside the block so that the dialog outlives it: filling the list happens under
    // the busy cursor, exec under the normal one.
    std::unique_ptr<TaskImportDialog> dialog;
    {
        const BusyCursor busy;
        result = exchange::applyTaskEntries(copy, entries);
        dialog = std::make_unique<TaskImportDialog>(QFileInfo(path).fileName(), result, weekChange, parent);
    }
    // Accepting is not enough: when no row adds anything, the copy is discarded along with any
    // week change made in it.
    if (dialog->exec() != QDialog::Accepted || !TaskImportDialog::addsAnything(result))
        return false;
    // The function holds a reference to the local copy and moves out of it, so change must run it
    // before returning, and no more than once.
    change([&copy](CzorvexDoc::Edit& edit) { edit.replaceSchool(std::move(copy)); });
    return true;
}

void runExportTimetablesCommand(
    QWidget* parent, const CzorvexDoc& doc, Prompter& prompter, FileDialogs& dialogs)
{
    // Checked before a file name is asked for. Classes alone decide: a school with teachers but no
    // classes is turned away as well.
    if (doc.school().classList.empty()) {
        prompter.inform(
            parent, QStringLiteral("还没有班级，没有课表可以导出。"), {}, Prompter::Icon::Exclamation);
        return;
    }
    // The suggested name is the school heading followed by 课表, or 课表 alone when there is no
    // heading.
    const QString name = doc.GetSchoolHeading().empty() ? QStringLiteral("课表")
                                                        : qs(doc.GetSchoolHeading()) + QStringLiteral("课表");
    const QString chosen = confirmedTarget(parent, prompter, dialogs,
        { QStringLiteral("导出课表"), QDir(startFolder(doc)).filePath(name + QStringLiteral(".xlsx")),
            QStringLiteral("Excel 工作簿 (*.xlsx);;CSV 文件，每张课表一个，放在同名文件夹中 (*.csv)"),
            QStringLiteral("xlsx") });
    if (chosen.isEmpty())
        return;
    // The same test and the same cut of four characters as in confirmedTarget; if the two
    // differed, the user would be asked about one target while another was written.
    const bool csv = chosen.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
    const QString target = csv ? chosen.chopped(4) : chosen;
    const std::string error = csv ? exchange::writeTimetableCsv(doc, localPath(target))
                                  : exchange::writeTimetableWorkbook(doc, localPath(target));
    // The writers report success as an empty string; anything else is the reason shown to the
    // user.
    if (!error.empty()) {
        prompter.inform(
            parent, QStringLiteral("课表未能导出。\n\n%1").arg(qs(error)), {}, Prompter::Icon::Exclamation);
        return;
    }
    // The 1 is the master table: 12 classes and 30 teachers make 43 pages.
    const size_t pages = 1 + doc.school().classList.size() + doc.school().teacherList.size();
    prompter.inform(parent,
        QStringLiteral("已导出总课表、%1 张班级课表和 %2 张教师课表（共 %3 张）%4：\n%5")
            .arg(doc.school().classList.size())
            .arg(doc.school().teacherList.size())
            .arg(pages)
            .arg(csv ? QStringLiteral("，每张一个 CSV 文件，在文件夹") : QStringLiteral("到工作簿"))
            .arg(QDir::toNativeSeparators(target)),
        {}, Prompter::Icon::Information);
}

void runSaveTaskTemplateCommand(QWidget* parent, Prompter& prompter, FileDialogs& dialogs)
{
    const QString chosen = confirmedTarget(parent, prompter, dialogs,
        { QStringLiteral("保存教学任务模板"),
            QDir(QDir::homePath()).filePath(QStringLiteral("教学任务模板.xlsx")),
            QStringLiteral("Excel 工作簿 (*.xlsx)"), QStringLiteral("xlsx") });
    if (chosen.isEmpty())
        return;
    // The window is a static library: its resources register on first use.
    initTemplates();
    QFile source(QStringLiteral(":/templates/teaching-tasks-template.xlsx"));
    QString reason;
    // Kept apart from the saving step so the message can give the right reason: the resource's own
    // error when it cannot be opened, or the one saveFileBytes filled in.
    const bool read = source.open(QIODevice::ReadOnly);
    // The order matters: when the template cannot be opened, saveFileBytes is not called and an
    // existing file of that name stays as it was.
    if (!read || !render::saveFileBytes(chosen, source.readAll(), reason)) {
        prompter.inform(parent,
            QStringLiteral("模板未能保存到 %1。\n\n%2")
                .arg(QDir::toNativeSeparators(chosen), read ? reason : source.errorString()),
            {}, Prompter::Icon::Exclamation);
        return;
    }
    prompter.inform(parent,
        QStringLiteral("教学任务模板已保存到：\n%1\n\n在表格程序中填好“教学任务”表（可另填“排课条件”表），\n"
                       "再用“文件 > 导入教学任务...”导入。")
            .arg(QDir::toNativeSeparators(chosen)),
        {}, Prompter::Icon::Information);
}

} // namespace zorvex
