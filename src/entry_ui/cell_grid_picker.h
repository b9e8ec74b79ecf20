#pragma once

#include "model/calendar.h"
#include "model/slot_grid.h"

#include <QTableWidget>

namespace zorvex {

// The school's week as a small day x period table whose cells are chosen by a
// click (a chosen cell shows "√"), for the cells of a 教研活动 or of a
// subject kept out. Only the calendar's days and periods are offered.
class CellGridPicker final : public QTableWidget {
    Q_OBJECT

public:
    CellGridPicker(const Calendar& calendar, QWidget* parent = nullptr);

    CellMask cells() const { return cells_; }
    // Cells off the calendar are not shown and not kept.
    void setCells(CellMask cells);
    void toggle(int period, int day);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void showCell(int period, int day);

    Calendar calendar_;
    CellMask cells_ = 0;
};

} // namespace zorvex
