/*
 * Shows a picture in a frameless window that acts as its own close button. The constructor loads
 * the image and fixes the size, showEvent places the window over its owner just before it appears,
 * and the mouse and key handlers accept the dialog or leave the event to QDialog, which handles
 * Escape.
 */
#include "app/author_picture_dialog.h"

#include "app/app_controls.h"
#include "app/pictures.h"
#include "framework/dialog_units.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zorvex {

NotTitleDlg::NotTitleDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , picture_(authorPicture())
{
    setObjectName(QString::number(AuthorPictureControl::kDialog));
    const DialogUnits units(DialogUnits::templateFont());
    setFixedSize(units.toPixels(470, 326));
}

void NotTitleDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The image is drawn unscaled, so whatever area it leaves free shows the window colour.
    painter.fillRect(rect(), palette().window());
    painter.drawImage(0, 0, picture_);
}

void NotTitleDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        accept();
    else
        QDialog::mousePressEvent(event);
}

void NotTitleDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        accept();
    else
        QDialog::keyPressEvent(event);
}

void NotTitleDlg::showEvent(QShowEvent* event)
{
    if (QWidget* owner = parentWidget()) {
        const QRect ownerFrame = owner->window()->frameGeometry();
        // rect() starts at 0,0, so its centre is the offset from corner to middle. For an owner
        // centred at 500,400 and a 200 by 100 dialog, the corner goes to 401,351.
        move(ownerFrame.center() - rect().center());
    }
    QDialog::showEvent(event);
}

} // namespace zorvex
