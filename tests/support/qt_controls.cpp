/*
 * Drives widgets through synthetic QTest events and reads list labels back for comparison.
 */
#include "support/qt_controls.h"

#include <QListWidget>
#include <QTest>

namespace zorvex::testing {

void clickRow(QListWidget* list, int row)
{
    // Scrolled into view first, because visualItemRect gives viewport coordinates and the click
    // must fall inside the viewport.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void typeText(QWidget* widget, const QString& text)
{
    // Split by code point, so a surrogate pair stays in one event.
    for (char32_t codePoint : text.toUcs4())
        QTest::sendKeyEvent(
            QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&codePoint, 1), Qt::NoModifier);
}

QStringList labels(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

} // namespace zorvex::testing
