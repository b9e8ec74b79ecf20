#pragma once

#include "exchange/task_import.h"

#include <QDialog>

namespace zorvex {

// The confirmation of a teaching-task import: what it will add (names,
// allocations, marks), any change of the week it makes (weekChange, a
// sentence; empty for none) and every refused row with its sheet, row and
// reason. 导入 (accept) takes the import, 取消 leaves the school as it was.
// When rows are refused, 取消 is the default button: Enter pressed once
// more than meant must not take a school with rows missing. When nothing
// would be added, only 关闭 is offered.
class TaskImportDialog final : public QDialog {
public:
    TaskImportDialog(const QString& fileName, const exchange::TaskImportResult& result,
        const QString& weekChange, QWidget* parent);

    // Something would be added: the import can be confirmed.
    static bool addsAnything(const exchange::TaskImportResult& result);
};

} // namespace zorvex
