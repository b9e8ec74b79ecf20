#pragma once

#include "framework/prompter.h"

#include <QList>

namespace zorvex {

// For tests: records every message and answers from a script. With the script
// used up it answers the box's natural default (Ok, or Cancel when there is one).
class RecordingPrompter final : public Prompter {
public:
    Answer ask(QWidget* parent, const Message& message) override;

    void queueAnswer(Answer answer) { answers_.append(answer); }
    const QList<Message>& messages() const { return messages_; }
    QString lastText() const { return messages_.isEmpty() ? QString() : messages_.last().text; }
    void clear()
    {
        messages_.clear();
        answers_.clear();
    }

private:
    QList<Message> messages_;
    QList<Answer> answers_;
};

} // namespace zorvex
