#pragma once

#include <QString>

class QWidget;

namespace zorvex {

// Every message box of the program goes through a Prompter, so tests can
// answer them from a script and see what was shown.
class Prompter {
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Icon { None, Information, Warning, Question, Exclamation };
    enum class Answer { Ok, Cancel, Yes, No };

    struct Message {
        QString text;
        QString caption; // empty: the application's title
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        // Where set, the Yes and No buttons say these words ("恢复", "放弃").
        QString yesText = {};
        QString noText = {};
    };

    static constexpr const char* kApplicationTitle = "朗序排课王";

    virtual ~Prompter() = default;
    virtual Answer ask(QWidget* parent, const Message& message) = 0;

    // Shorthand for an OK box, captioned with the application's title unless named.
    void inform(QWidget* parent, const QString& text, const QString& caption = {}, Icon icon = Icon::None)
    {
        ask(parent, Message { text, caption, Buttons::Ok, icon });
    }
};

// The real one: a modal QMessageBox.
class MessageBoxPrompter final : public Prompter {
public:
    Answer ask(QWidget* parent, const Message& message) override;
};

} // namespace zorvex
