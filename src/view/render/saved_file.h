#pragma once

#include <QByteArray>
#include <QString>

namespace zorvex::render {

// Replaces path with bytes through the program's one atomic writer
// (model/save_file.h), so a failure leaves the file that was there. On
// failure reason is the cause in Qt's words, which the messages around it
// (the PDF and PNG export, the task template) were written to hold.
bool saveFileBytes(const QString& path, const QByteArray& bytes, QString& reason);

} // namespace zorvex::render
