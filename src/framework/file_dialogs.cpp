#include "framework/file_dialogs.h"

#include <QFileDialog>

namespace zorvex {

namespace {

QString runDialog(QWidget* parent, const FileDialogs::Request& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, request.caption, request.initialPath, request.filters);
    dialog.setAcceptMode(mode);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (mode == QFileDialog::AcceptOpen) {
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
        // The overwrite question goes through the Prompter like every other box.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString QtFileDialogs::openFileName(QWidget* parent, const Request& request)
{
    return runDialog(parent, request, QFileDialog::AcceptOpen);
}

QString QtFileDialogs::saveFileName(QWidget* parent, const Request& request)
{
    return runDialog(parent, request, QFileDialog::AcceptSave);
}

} // namespace zorvex
