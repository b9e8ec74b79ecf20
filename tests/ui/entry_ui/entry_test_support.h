#pragma once

#include "model/document.h"

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QListWidget;

namespace zorvex::testing {

// The control numbered id under parent; fails the test when it is missing.
template <typename Control> Control* control(const QObject* parent, int id)
{
    auto* found = parent->findChild<Control*>(QString::number(id));
    if (found == nullptr)
        qFatal("control %d not found", id);
    return found;
}

// A school with those names, entered through the same rules as the screens.
void addNames(CzorvexDoc& doc, std::initializer_list<const char*> teachers,
    std::initializer_list<const char*> classes, std::initializer_list<const char*> subjects);
// Allocates and fails loudly when refused: fixtures must hold.
CCourseItem& allocate(
    CzorvexDoc& doc, const char* teacher, const char* schoolClass, const char* subject, int lessons);
// Places a lesson of the item, as the scheduler would.
void place(CzorvexDoc& doc, CCourseItem& item, int period, int day);

// Types text into widget one character at a time, as a keyboard or an input
// method hands it over (QTest::keyClicks takes Latin-1 only).
void typeText(QWidget* widget, const QString& text);

// The labels of a list in order.
QStringList labels(const QListWidget* list);
// Clicks row of a list as a user would.
void clickRow(QListWidget* list, int row);

// Runs driver on the modal window the next exec() opens; the window is
// closed afterwards if the driver left it open.
void whenModalOpens(std::function<void(QWidget*)> driver);

} // namespace zorvex::testing
