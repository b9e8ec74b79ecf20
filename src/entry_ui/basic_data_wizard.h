#pragma once

#include "entry_ui/name_list_screen.h"
#include "model/document.h"

#include <QWizard>
#include <QWizardPage>

namespace zorvex {

class NameListEditor;
class Prompter;

// One page of the basic-data wizard: a name-list screen without "退出".
class NameListPage : public QWizardPage {
    Q_OBJECT

public:
    NameListPage(
        NameListScreenId screen, CzorvexDoc::Edit& edit, Prompter& prompter, QWidget* parent = nullptr);

    NameListEditor& editor() const { return *editor_; }

    // The template's size: the controls are placed, not laid out, so the
    // wizard learns the page's size from here.
    QSize sizeHint() const override { return templateSize_; }
    QSize minimumSizeHint() const override { return templateSize_; }

private:
    NameListEditor* editor_;
    QSize templateSize_;
};

// Teachers, template 153: the wizard's first page (Next only).
class CPropTeacher final : public NameListPage {
    Q_OBJECT
public:
    CPropTeacher(CzorvexDoc::Edit& edit, Prompter& prompter);
};

// Classes, template 154 (Back and Next).
class CPropGrade final : public NameListPage {
    Q_OBJECT
public:
    CPropGrade(CzorvexDoc::Edit& edit, Prompter& prompter);
};

// Subjects, template 155: the last page (Back and Finish).
class CPropCourse final : public NameListPage {
    Q_OBJECT
public:
    CPropCourse(CzorvexDoc::Edit& edit, Prompter& prompter);
};

// The basic-data wizard: teachers, classes, subjects in that order. Finish and
// Cancel both keep every name added or deleted on the way; each page's list is
// filled once and shows on Back what the page left.
class CPropInputSheet final : public QWizard {
    Q_OBJECT

public:
    static constexpr const char* kCaption = "录入本校教师、班级及开设课程";

    CPropInputSheet(CzorvexDoc::Edit& edit, Prompter& prompter, QWidget* parent = nullptr);

    CPropTeacher* teacherPage() const { return teacherPage_; }
    CPropGrade* gradePage() const { return gradePage_; }
    CPropCourse* coursePage() const { return coursePage_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CPropTeacher* teacherPage_;
    CPropGrade* gradePage_;
    CPropCourse* coursePage_;
};

} // namespace zorvex
