#include "entry_ui/basic_data_wizard.h"

#include "entry_ui/name_list_editor.h"
#include "framework/dialog_units.h"

#include <QLineEdit>

namespace zorvex {

NameListPage::NameListPage(
    NameListScreenId screenId, CzorvexDoc::Edit& edit, Prompter& prompter, QWidget* parent)
    : QWizardPage(parent)
{
    const NameListScreen& screen = nameListScreen(screenId);
    setObjectName(QString::number(screen.templateId));
    setWindowTitle(QString::fromUtf8(screen.caption));
    setFont(DialogUnits::templateFont());
    const DialogUnits units(font());
    templateSize_ = units.toPixels(screen.size.width, screen.size.height);
    setMinimumSize(templateSize_);
    editor_ = new NameListEditor(screen, edit, prompter, this, units);
}

CPropTeacher::CPropTeacher(CzorvexDoc::Edit& edit, Prompter& prompter)
    : NameListPage(NameListScreenId::TeacherPage, edit, prompter)
{
}

CPropGrade::CPropGrade(CzorvexDoc::Edit& edit, Prompter& prompter)
    : NameListPage(NameListScreenId::ClassPage, edit, prompter)
{
}

CPropCourse::CPropCourse(CzorvexDoc::Edit& edit, Prompter& prompter)
    : NameListPage(NameListScreenId::SubjectPage, edit, prompter)
{
}

CPropInputSheet::CPropInputSheet(CzorvexDoc::Edit& edit, Prompter& prompter, QWidget* parent)
    : QWizard(parent)
    , teacherPage_(new CPropTeacher(edit, prompter))
    , gradePage_(new CPropGrade(edit, prompter))
    , coursePage_(new CPropCourse(edit, prompter))
{
    setWindowTitle(QString::fromUtf8(kCaption));
    setWizardStyle(QWizard::ClassicStyle);
    setOptions(QWizard::NoDefaultButton);
    addPage(teacherPage_);
    addPage(gradePage_);
    addPage(coursePage_);
    setButtonText(QWizard::BackButton, QStringLiteral("< 上一步(&B)"));
    setButtonText(QWizard::NextButton, QStringLiteral("下一步(&N) >"));
    setButtonText(QWizard::FinishButton, QStringLiteral("完成"));
    setButtonText(QWizard::CancelButton, QStringLiteral("取消"));
    // Typing starts on every page without a click into the field.
    connect(this, &QWizard::currentIdChanged, this, [this] {
        if (auto* page = qobject_cast<NameListPage*>(currentPage()))
            page->editor().field()->setFocus();
    });
}

void CPropInputSheet::showEvent(QShowEvent* event)
{
    QWizard::showEvent(event);
    // The wizard learns a page's size only when it lays the page out again, which
    // it does on turning a page; without this the first page opens cut short and
    // the sheet grows on Next. Setting the title format lays it out.
    setTitleFormat(titleFormat());
    resize(size().expandedTo(minimumSize()));
}

} // namespace zorvex
