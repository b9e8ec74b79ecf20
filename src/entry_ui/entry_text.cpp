/*
 * Converts a refusal's text and caption to QString and shows them through the prompter.
 */
#include "entry_ui/entry_text.h"

#include "framework/prompter.h"

namespace zorvex {

void showRefusal(Prompter& prompter, QWidget* parent, const EntryMessage& refusal)
{
    prompter.inform(parent, toQt(refusal.text), toQt(refusal.caption));
}

} // namespace zorvex
