#pragma once

#include "entry_ui/name_list_screen.h"
#include "model/document.h"

#include <QDialog>

class QPushButton;

namespace zorvex {

class NameListEditor;
class Prompter;

// A standalone name-list screen: the editor plus a "退出" button. Every button
// that closes it (退出, Escape, the close box) keeps all changes: they were
// made in the school as they happened.
class NameListDialog : public QDialog {
    Q_OBJECT

public:
    NameListDialog(NameListScreenId screen, CzorvexDoc::Edit& edit, Prompter& prompter, QWidget* parent);

    NameListEditor& editor() const { return *editor_; }

private:
    NameListEditor* editor_;
};

// The teacher names, template 147.
class CTeacherInputDlg final : public NameListDialog {
    Q_OBJECT
public:
    CTeacherInputDlg(CzorvexDoc::Edit& edit, Prompter& prompter, QWidget* parent = nullptr);
};

// The class names, template 140.
class CGradeInputDlg final : public NameListDialog {
    Q_OBJECT
public:
    CGradeInputDlg(CzorvexDoc::Edit& edit, Prompter& prompter, QWidget* parent = nullptr);
};

// The subject names, template 139.
class CCourseInputDlg final : public NameListDialog {
    Q_OBJECT
public:
    CCourseInputDlg(CzorvexDoc::Edit& edit, Prompter& prompter, QWidget* parent = nullptr);
};

} // namespace zorvex
