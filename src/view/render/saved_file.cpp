/*
 * Hands the bytes to replaceFile and, when that fails, turns its stage and error number into a
 * sentence for the user.
 */
#include "view/render/saved_file.h"

#include "model/save_file.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>

namespace zorvex::render {

bool saveFileBytes(const QString& path, const QByteArray& bytes, QString& reason)
{
    // The size goes along with the pointer, since a PDF or PNG may hold zero bytes that would end
    // a C string early.
    const FileWriteOutcome outcome = replaceFile(
        QFile::encodeName(path).toStdString(), { bytes.constData(), static_cast<size_t>(bytes.size()) });
    // On success reason is left untouched.
    if (outcome.ok())
        return true;
    // Qt's translations know these sentences (context QSaveFile).
    if (outcome.stage == FileWriteOutcome::Stage::Refused && outcome.errorNumber == EISDIR)
        reason = QCoreApplication::translate("QSaveFile", "Filename refers to a directory");
    else if (outcome.stage == FileWriteOutcome::Stage::Refused)
        reason = QCoreApplication::translate("QSaveFile", "Existing file %1 is not writable").arg(path);
    else
        reason = qt_error_string(outcome.errorNumber);
    return false;
}

} // namespace zorvex::render
