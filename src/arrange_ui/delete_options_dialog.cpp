/*
 * Shows four check boxes and a warning in a fixed-size dialog whose data passes through two public
 * fields. The caller fills options and warningText, then calls exec, which copies them into the
 * widgets before the dialog runs. Confirming reaches accept, which copies the boxes back into
 * options; cancelling goes to reject, which writes nothing, so options keeps what the caller put
 * in.
 */
#include "arrange_ui/delete_options_dialog.h"

#include "arrange_ui/arrange_controls.h"
#include "arrange_ui/arrange_texts.h"
#include "framework/dialog_buttons.h"
#include "framework/dialog_units.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace zorvex {
namespace {

// The dialog becomes the box's parent, so Qt deletes the box with it; the rectangle is in dialog
// units, not pixels.
QCheckBox* checkBox(QDialog* dialog, const DialogUnits& units, int id, const char* text, QRect at)
{
    auto* box = new QCheckBox(QString::fromUtf8(text), dialog);
    box->setObjectName(QString::number(id));
    units.place(box, at.x(), at.y(), at.width(), at.height());
    return box;
}

} // namespace

CDeleteDlg::CDeleteDlg(QWidget* parent)
    : QDialog(parent)
    , warningText(QString::fromUtf8(arrange_text::kDeleteDefaultWarning))
{
    setObjectName(QString::number(DeleteOptionsControl::kDialog));
    setWindowTitle(QString::fromUtf8(arrange_text::kDeleteCaption));
    // The font has to be set before units is built from font(), because the dialog's size and the
    // position of every child below are derived from it.
    setFont(DialogUnits::templateFont());
    const DialogUnits units(font());
    setFixedSize(units.toPixels(202, 105));

    priority_ = checkBox(
        this, units, DeleteOptionsControl::kPriority, arrange_text::kDeletePriority, { 17, 13, 68, 10 });
    forbidden_ = checkBox(
        this, units, DeleteOptionsControl::kForbidden, arrange_text::kDeleteForbidden, { 17, 28, 68, 10 });
    assigned_ = checkBox(
        this, units, DeleteOptionsControl::kAssigned, arrange_text::kDeleteAssigned, { 98, 13, 96, 10 });
    placed_ = checkBox(
        this, units, DeleteOptionsControl::kPlaced, arrange_text::kDeletePlaced, { 98, 28, 96, 10 });

    warning_ = new QLabel(this);
    warning_->setObjectName(QString::number(DeleteOptionsControl::kWarning));
    warning_->setWordWrap(true);
    warning_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette red = warning_->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    warning_->setPalette(red);
    units.place(warning_, 17, 45, 166, 36);

    auto* ok = new QPushButton(QString::fromUtf8(arrange_text::kOk), this);
    ok->setObjectName(QString::number(DialogButton::kOk));
    ok->setDefault(true);
    units.place(ok, 93, 84, 50, 14);
    auto* cancel = new QPushButton(QString::fromUtf8(arrange_text::kCancel), this);
    cancel->setObjectName(QString::number(DialogButton::kCancel));
    units.place(cancel, 145, 84, 50, 14);
    connect(ok, &QPushButton::clicked, this, &CDeleteDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CDeleteDlg::reject);
}

void CDeleteDlg::showOptions()
{
    priority_->setChecked(options.deletePriority);
    forbidden_->setChecked(options.deleteForbidden);
    assigned_->setChecked(options.deleteAssigned);
    placed_->setChecked(options.deletePlaced);
    warning_->setText(warningText);
}

int CDeleteDlg::exec()
{
    // Refilled on each run, so a dialog opened again shows the current options and not ticks left
    // over from a cancelled run.
    showOptions();
    return QDialog::exec();
}

void CDeleteDlg::accept()
{
    // The boxes are read before QDialog::accept, which ends exec and emits accepted; a listener to
    // that signal would otherwise see the old choice.
    options.deletePriority = priority_->isChecked();
    options.deleteForbidden = forbidden_->isChecked();
    options.deleteAssigned = assigned_->isChecked();
    options.deletePlaced = placed_->isChecked();
    QDialog::accept();
}

} // namespace zorvex
