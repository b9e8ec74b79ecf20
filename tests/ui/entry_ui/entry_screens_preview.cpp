// Renders every data-entry screen of a small sample school to PNG files, so a
// change of layout can be looked at without a display:
//   QT_QPA_PLATFORM=offscreen entry_screens_preview <folder>
#include "entry_test_support.h"

#include "entry_ui/allocate_course_dialog.h"
#include "entry_ui/basic_data_wizard.h"
#include "entry_ui/name_list_dialogs.h"
#include "entry_ui/school_summary_dialog.h"
#include "framework/recording_prompter.h"
#include "model/allocation_rules.h"
#include "view/render/font_setup.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// Fills a document with a few teachers, classes, subjects and allocations, then builds the entry
// dialogs on it one after another and writes a picture of each. No dialog is run modally: save()
// shows it, lets pending layout and paint events through, and grabs it as it stands. Whatever a
// picture should contain must therefore be set before save() is called, and the target folder must
// already exist.
void save(QWidget& screen, const QDir& folder, const QString& name)
{
    screen.show();
    QApplication::processEvents();
    screen.grab().save(folder.filePath(name + ".png"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installChineseFonts();
    // Without an argument the pictures go to the current directory.
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    CzorvexDoc doc;
    addNames(doc, { "张老师", "李老师", "欧阳明月老师", "Wang Lin" }, { "一年级一班", "一年级二班", "三班" },
        { "语文", "数学", "英语", "体育" });
    allocate(doc, "张老师", "一年级一班", "语文", 7);
    allocate(doc, "张老师", "一年级二班", "语文", 7);
    allocate(doc, "李老师", "一年级一班", "数学", 6);
    allocate(doc, "欧阳明月老师", "三班", "英语", 4);
    allocate(doc, "欧阳明月老师", "一年级一班", "体育", 2);
    allocate(doc, "欧阳明月老师", "一年级二班", "体育", 2);
    RecordingPrompter prompter;

    // One edit serves all the dialogs below, so it must outlive them. Locals are destroyed in
    // reverse order, which takes the dialogs first, then the edit, then the document. The
    // allocations above go through the document itself and are finished before it opens.
    CzorvexDoc::Edit edit = doc.edit();
    // A 合班 and a double, for the allocation list's 连堂 and 合班 columns.
    TeachTogether(edit.school(),
        { { "欧阳明月老师", "一年级一班", "体育", 0 }, { "欧阳明月老师", "一年级二班", "体育", 0 } });
    SetDoubles(edit.school(), { "张老师", "一年级一班", "语文", 0 }, 2);
    CTeacherInputDlg teachers(edit, prompter);
    // Selects the second teacher so that the picture also shows how a selected row looks.
    teachers.findChild<QListWidget*>()->item(1)->setSelected(true);
    save(teachers, folder, "147_teachers");
    CGradeInputDlg classes(edit, prompter);
    save(classes, folder, "140_classes");
    CCourseInputDlg subjects(edit, prompter);
    save(subjects, folder, "139_subjects");

    // One sheet gives three pictures: next() turns the page between them, so each save() has to
    // come before the following next().
    CPropInputSheet sheet(edit, prompter);
    save(sheet, folder, "wizard_teachers");
    sheet.next();
    save(sheet, folder, "wizard_classes");
    sheet.next();
    save(sheet, folder, "wizard_subjects");

    CAllocateCourseDlg allocation(edit, prompter);
    save(allocation, folder, "144_allocation");

    CSchoolSummary summary(edit.school(), prompter);
    summary.SetCalendar(6, 5);
    summary.SetMorningPeriods(3);
    save(summary, folder, "152_summary");
    return 0;
}
