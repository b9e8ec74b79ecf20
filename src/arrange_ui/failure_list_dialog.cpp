#include "arrange_ui/failure_list_dialog.h"

#include "arrange_ui/arrange_controls.h"
#include "arrange_ui/arrange_texts.h"
#include "framework/dialog_units.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace zorvex {

DialogError::DialogError(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QString::number(FailureListControl::kDialog));
    setModal(false);
    setWindowTitle(QString::fromUtf8(arrange_text::kFailureListCaption));
    setFont(DialogUnits::templateFont());
    const DialogUnits units(font());
    resize(units.toPixels(251, 150));

    list_ = new QPlainTextEdit(this);
    list_->setObjectName(QString::number(FailureListControl::kList));
    list_->setReadOnly(true);
    list_->setLineWrapMode(QPlainTextEdit::NoWrap);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    units.place(list_, 7, 7, 237, 136);
}

void DialogError::showErrors()
{
    // The log's lines end in "\r\n"; the list wants plain line breaks.
    QString text = errorText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    list_->setPlainText(text);
    if (!isVisible())
        show();
}

QString DialogError::shownText() const
{
    return list_->toPlainText();
}

// Enter is OK here too, though the window has no button: it only hides.
void DialogError::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace zorvex
