/*
 * Builds a fixed-size dialog around a NameListEditor from the screen record chosen by an id. The
 * three derived classes differ in that id alone. The editor works on the school directly, so the
 * dialog carries no result back.
 */
#include "entry_ui/name_list_dialogs.h"

#include "entry_ui/name_list_editor.h"
#include "framework/dialog_buttons.h"
#include "framework/dialog_units.h"

#include <QLineEdit>
#include <QPushButton>

namespace zorvex {

NameListDialog::NameListDialog(
    NameListScreenId screenId, CzorvexDoc::Edit& edit, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
{
    const NameListScreen& screen = nameListScreen(screenId);
    setObjectName(QString::number(screen.templateId));
    setWindowTitle(QString::fromUtf8(screen.caption));
    // The font must be set before units is built from it, since the dialog's size and the places
    // of its controls are all converted through units.
    setFont(DialogUnits::templateFont());
    const DialogUnits units(font());
    setFixedSize(units.toPixels(screen.size.width, screen.size.height));

    // The editor is a QObject child of the dialog, which deletes it.
    editor_ = new NameListEditor(screen, edit, prompter, this, units);
    editor_->addButton()->setDefault(true);

    auto* quit = new QPushButton(QStringLiteral("退出"), this);
    quit->setObjectName(QString::number(DialogButton::kOk));
    // Qt makes a dialog's push buttons auto-default, so without this Enter would close the screen
    // while the focus is on this button.
    quit->setAutoDefault(false);
    units.place(quit, kQuitButtonRect.x, kQuitButtonRect.y, kQuitButtonRect.width, kQuitButtonRect.height);
    connect(quit, &QPushButton::clicked, this, &QDialog::accept);

    editor_->field()->setFocus();
}

CTeacherInputDlg::CTeacherInputDlg(CzorvexDoc::Edit& edit, Prompter& prompter, QWidget* parent)
    : NameListDialog(NameListScreenId::TeacherDialog, edit, prompter, parent)
{
}

CGradeInputDlg::CGradeInputDlg(CzorvexDoc::Edit& edit, Prompter& prompter, QWidget* parent)
    : NameListDialog(NameListScreenId::ClassDialog, edit, prompter, parent)
{
}

CCourseInputDlg::CCourseInputDlg(CzorvexDoc::Edit& edit, Prompter& prompter, QWidget* parent)
    : NameListDialog(NameListScreenId::SubjectDialog, edit, prompter, parent)
{
}

} // namespace zorvex
