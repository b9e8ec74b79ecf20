#include "framework/file_dialogs.h"

#include <QFileDialog>

namespace zorvex {

namespace {

// "CSV 文件 (*.csv)" -> "csv"; empty when the filter has no single suffix.
QString suffixOf(const QString& filter)
{
    const qsizetype open = filter.lastIndexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    if (open < 0 || close <= open)
        return {};
    const QString pattern = filter.mid(open + 1, close - open - 1).trimmed();
    if (!pattern.startsWith(QLatin1String("*.")) || pattern.contains(u' ') || pattern.count(u'*') != 1)
        return {};
    return pattern.mid(2);
}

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
        // A name typed without a suffix takes the chosen type's, not always
        // the first type's: "分页课表" with the CSV type chosen is 分页课表.csv.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            if (const QString suffix = suffixOf(filter); !suffix.isEmpty())
                dialog.setDefaultSuffix(suffix);
        });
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
