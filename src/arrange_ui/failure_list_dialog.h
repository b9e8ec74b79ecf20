#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace zorvex {

// Dialog 169, the failure list: a modeless tool window over the arrangement
// dialog that lists the assignments refused by the last click. OK and Cancel
// (Enter, Escape, the close box) only hide it; its owner destroys it.
class DialogError final : public QDialog {
    Q_OBJECT

public:
    explicit DialogError(QWidget* parent);

    QString errorText;

    // Moves errorText into the list and shows the window if it is hidden.
    void showErrors();
    QString shownText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* list_;
};

} // namespace zorvex
