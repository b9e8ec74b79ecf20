#pragma once

#include "framework/file_dialogs.h"

#include <QList>

namespace zorvex {

// For tests: answers the file dialogs from a script (cancel once it is used
// up) and keeps every request that was made.
class ScriptedFileDialogs final : public FileDialogs {
public:
    QString openFileName(QWidget*, const Request& request) override { return answer(request); }
    QString saveFileName(QWidget*, const Request& request) override { return answer(request); }

    void queueAnswer(const QString& path) { answers_.append(path); }
    const QList<Request>& requests() const { return requests_; }

private:
    QString answer(const Request& request)
    {
        requests_.append(request);
        return answers_.isEmpty() ? QString() : answers_.takeFirst();
    }

    QList<QString> answers_;
    QList<Request> requests_;
};

} // namespace zorvex
