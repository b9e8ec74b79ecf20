#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace zorvex {

// Dialog 169, the failure list: a modeless tool window over the arrangement
// dialog that lists the assignments refused by the last click, or what the
// last scheduling step did. OK and Cancel
// (Enter, Escape, the close box) only hide it; its owner destroys it.
class DialogError final : public QDialog {
    Q_OBJECT

public:
    explicit DialogError(QWidget* parent);

    QString errorText;

    // Moves errorText into the list and shows the window if it is hidden.
    void showErrors();
    // The same for the report of a scheduling step, under the caption given;
    // its lines wrap, as it is read rather than scanned.
    void showReport(const QString& caption);
    QString shownText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* list_;

    // Whether it has been placed beside its owner, which it does once: where
    // the user then moves it, it stays.
    bool placed_ = false;

    void showText(bool wrap);
    void placeBesideParent();
};

} // namespace zorvex
