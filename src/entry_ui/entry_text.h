#pragma once

#include "model/entry_rules.h"

#include <QString>

#include <string>

class QWidget;

namespace zorvex {

class Prompter;

// The model speaks UTF-8 std::string, the widgets QString.
inline QString toQt(const std::string& text)
{
    return QString::fromStdString(text);
}
inline std::string toModel(const QString& text)
{
    return text.toStdString();
}

// Shows a refusal of the model's rules in an OK box owned by parent.
void showRefusal(Prompter& prompter, QWidget* parent, const EntryMessage& refusal);

} // namespace zorvex
