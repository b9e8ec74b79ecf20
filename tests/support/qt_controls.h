#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QListWidget;
class QWidget;

namespace zorvex::testing {

// The control numbered id under parent; stops the program when it is
// missing, since every later step would only fail less clearly.
template <typename Control> Control* control(const QObject* parent, int id)
{
    auto* found = parent->findChild<Control*>(QString::number(id));
    if (found == nullptr)
        qFatal("control %d not found", id);
    return found;
}

// Clicks a row of a list as a user would (the list takes the focus).
void clickRow(QListWidget* list, int row);

// Types text into widget one character at a time, as a keyboard or an input
// method hands it over (QTest::keyClicks takes Latin-1 only).
void typeText(QWidget* widget, const QString& text);

// The labels of a list in order.
QStringList labels(const QListWidget* list);

} // namespace zorvex::testing
