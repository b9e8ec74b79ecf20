/*
 * Each helper queues a zero timer and returns at once, so it has to be called before the exec()
 * that blocks the test; the timer then fires inside that exec()'s event loop. What the callbacks
 * refer to must still exist at that point.
 */
#include "support/modal_windows.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>

namespace zorvex::testing {

namespace {

void closeIfOpen(QWidget* window)
{
    // A driver may already have accepted the dialog, and that result must not be followed by a
    // reject().
    if (!window->isVisible())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

} // namespace

void whenModalOpens(std::function<void(QWidget*)> driver)
{
    QTimer::singleShot(0, [driver = std::move(driver)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            qFatal("no modal window opened");
        driver(modal);
        closeIfOpen(modal);
    });
}

void closeNextModal(QString* seen)
{
    QTimer::singleShot(0, [seen] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            *seen = modal->objectName();
            closeIfOpen(modal);
        }
    });
}

void whenMenuOpens(std::function<void(QMenu*)> driver)
{
    QTimer::singleShot(0, [driver = std::move(driver)] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            driver(menu);
            menu->close();
        }
    });
}

} // namespace zorvex::testing
