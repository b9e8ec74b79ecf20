#pragma once

#include "model/entry_rules.h"

namespace zorvex {

// A rectangle of a dialog template, in dialog units.
struct TemplateRect {
    int x, y, width, height;
};

// Everything in which the six name-list screens differ: the registry, the
// texts, the control numbers and the template.
struct NameListScreen {
    NameKind kind;
    int templateId;
    const char* caption;
    const char* fieldLabel;
    int fieldId;
    int addButtonId;
    int listId;
    int iconId;
    int deleteCommandId;
    const char* deleteCommandText;
    const char* deleteQuestion;
    TemplateRect size; // x and y unused
    TemplateRect label;
    TemplateRect field;
    TemplateRect addButton;
    TemplateRect list;
};

enum class NameListScreenId {
    TeacherDialog,
    ClassDialog,
    SubjectDialog,
    TeacherPage,
    ClassPage,
    SubjectPage
};

const NameListScreen& nameListScreen(NameListScreenId id);

// The "退出" button of the standalone dialogs carries the OK button's number.
inline constexpr TemplateRect kQuitButtonRect { 198, 15, 50, 12 };

} // namespace zorvex
