/*
 * Shows a Message as a modal QMessageBox and maps the button pressed back to an Answer. The button
 * set must be chosen before the custom words are applied, because the Yes and No buttons exist
 * only once it is.
 */
#include "framework/prompter.h"

#include <QMessageBox>
#include <QPushButton>

namespace zorvex {

Prompter::Answer MessageBoxPrompter::ask(QWidget* parent, const Message& message)
{
    QMessageBox box(parent);
    box.setWindowTitle(message.caption.isEmpty() ? QString::fromUtf8(kApplicationTitle) : message.caption);
    box.setText(message.text);
    switch (message.icon) {
    case Icon::None:
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    // QMessageBox has no separate exclamation icon, so both share one.
    case Icon::Warning:
    case Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (message.buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // button() gives null when the box has no Yes, so yesText on an Ok or OkCancel message is
    // ignored.
    if (!message.yesText.isEmpty() && box.button(QMessageBox::Yes) != nullptr)
        box.button(QMessageBox::Yes)->setText(message.yesText);
    if (!message.noText.isEmpty() && box.button(QMessageBox::No) != nullptr)
        box.button(QMessageBox::No)->setText(message.noText);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Any result besides Ok, Yes and No counts as Cancel, so it is not mistaken for consent.
    default:
        return Answer::Cancel;
    }
}

} // namespace zorvex
