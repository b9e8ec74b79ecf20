/*
 * Keeps each message, then replies with the oldest queued answer or a default for the button set.
 */
#include "framework/recording_prompter.h"

namespace zorvex {

Prompter::Answer RecordingPrompter::ask(QWidget*, const Message& message)
{
    messages_.append(message);
    if (!answers_.isEmpty())
        return answers_.takeFirst();
    switch (message.buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    // This box has no Cancel, so No declines.
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    }
    return Answer::Ok;
}

} // namespace zorvex
