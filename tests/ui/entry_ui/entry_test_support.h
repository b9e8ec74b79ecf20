#pragma once

#include "model/document.h"
#include "support/modal_windows.h"
#include "support/qt_controls.h"

#include <QTest>

#include <initializer_list>

namespace zorvex::testing {

// A school with those names, entered through the same rules as the screens.
void addNames(CzorvexDoc& doc, std::initializer_list<const char*> teachers,
    std::initializer_list<const char*> classes, std::initializer_list<const char*> subjects);
// Allocates and fails loudly when refused: fixtures must hold.
CCourseItem& allocate(
    CzorvexDoc& doc, const char* teacher, const char* schoolClass, const char* subject, int lessons);
// Places a lesson of the item, as the scheduler would.
void place(CzorvexDoc& doc, CCourseItem& item, int period, int day);

} // namespace zorvex::testing
