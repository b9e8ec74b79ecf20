#pragma once

#include "scheduling/mark_deletion.h"

#include <QDialog>

class QCheckBox;
class QLabel;

namespace zorvex {

// Dialog 168: which kinds of mark to delete, under a red warning. Starts with
// only the scheduler's lessons checked; the caller hands in the choice it
// remembers and reads options back only when the user confirmed ("确定").
class CDeleteDlg final : public QDialog {
    Q_OBJECT

public:
    explicit CDeleteDlg(QWidget* parent = nullptr);

    // The choice and the warning are shown when the dialog opens.
    DeleteMarkOptions options;
    QString warningText;

    int exec() override;

protected:
    void accept() override;

private:
    QCheckBox* priority_;
    QCheckBox* forbidden_;
    QCheckBox* assigned_;
    QCheckBox* placed_;
    QLabel* warning_;

    void showOptions();
};

} // namespace zorvex
