#include "arrange_ui/failure_list_dialog.h"

#include "arrange_ui/arrange_controls.h"
#include "arrange_ui/arrange_texts.h"
#include "framework/dialog_units.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>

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
    setWindowTitle(QString::fromUtf8(arrange_text::kFailureListCaption));
    showText(false);
}

void DialogError::showReport(const QString& caption)
{
    setWindowTitle(caption);
    showText(true);
}

void DialogError::showText(bool wrap)
{
    // The log's lines end in "\r\n"; the list wants plain line breaks.
    QString text = errorText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    list_->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    list_->setPlainText(text);
    if (!isVisible()) {
        show();
        if (!placed_)
            placeBesideParent();
    }
}

// Over the middle of the workspace it would hide the buttons its report
// points to (补排, 均衡优化) and the tree a refusal is about: it stands
// beside the workspace where the screen has room, else over the bottom of its
// lists on the left, away from the buttons and the tree.
void DialogError::placeBesideParent()
{
    placed_ = true;
    const QWidget* owner = parentWidget();
    if (owner == nullptr || owner->screen() == nullptr)
        return;
    const QRect screen = owner->screen()->availableGeometry();
    const QRect beside = owner->frameGeometry();
    const QSize size = frameGeometry().size();
    constexpr int kSpacing = 8;
    for (const int x : { beside.right() + 1 + kSpacing, beside.left() - kSpacing - size.width() }) {
        const QRect at(QPoint(x, beside.top()), size);
        if (screen.contains(at)) {
            move(at.topLeft());
            return;
        }
    }
    const QRect overLists(QPoint(beside.left() + kSpacing, beside.bottom() - kSpacing - size.height()), size);
    if (screen.contains(overLists))
        move(overLists.topLeft());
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
