/*
 * Shows a week as a clickable grid, periods down and days across, in which each click switches one
 * cell on or off. The bit mask cells_ holds the choice and the tick marks merely mirror it:
 * setCells replaces the mask and toggle flips one bit, and both then call showCell for the cells
 * concerned. Periods and days count from 1, while the table's rows and columns count from 0.
 */
#include "entry_ui/cell_grid_picker.h"

#include <QHeaderView>

namespace zorvex {

CellGridPicker::CellGridPicker(const Calendar& calendar, QWidget* parent)
    : QTableWidget(calendar.periodsPerDay, calendar.daysPerWeek, parent)
    , calendar_(calendar)
{
    // Editing, selection and focus are switched off, so a click has no effect on the grid besides
    // the toggle connected below.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    QStringList days;
    for (int day = 1; day <= calendar.daysPerWeek; ++day)
        days << QString::fromUtf8(weekdayLabel(day).data(), static_cast<int>(weekdayLabel(day).size()));
    setHorizontalHeaderLabels(days);
    QStringList periods;
    for (int period = 1; period <= calendar.periodsPerDay; ++period)
        periods << QString::fromUtf8(
            periodLabel(period).data(), static_cast<int>(periodLabel(period).size()));
    setVerticalHeaderLabels(periods);
    // Cells big enough to hit, the whole week in view without scrolling.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setMinimumSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("星期一")) + 12);
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 8);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int period = 1; period <= calendar.periodsPerDay; ++period)
        for (int day = 1; day <= calendar.daysPerWeek; ++day) {
            // Every cell needs its own item: item() returns null for a cell never set, and
            // showCell uses the result unchecked. setItem passes ownership to the table.
            auto* item = new QTableWidgetItem();
            item->setTextAlignment(Qt::AlignCenter);
            // The afternoon a shade darker, as the pages set it apart.
            if (period > calendar.morningPeriods)
                item->setBackground(palette().alternateBase());
            setItem(period - 1, day - 1, item);
        }
    // A click on row 0, column 2 becomes period 1, day 3.
    connect(
        this, &QTableWidget::cellClicked, this, [this](int row, int column) { toggle(row + 1, column + 1); });
}

// Header, cells at their minimum size and the frame on both sides. It reads the minimum section
// sizes set in the constructor, so changing those changes the hint too.
QSize CellGridPicker::sizeHint() const
{
    const int width = verticalHeader()->sizeHint().width()
        + columnCount() * horizontalHeader()->minimumSectionSize() + 2 * frameWidth();
    const int height = horizontalHeader()->sizeHint().height()
        + rowCount() * verticalHeader()->minimumSectionSize() + 2 * frameWidth();
    return { width, height };
}

QSize CellGridPicker::minimumSizeHint() const
{
    return sizeHint();
}

// Copies bits for cells inside the calendar only; others in the argument are dropped. Every cell
// is redrawn, which clears ticks from the earlier choice.
void CellGridPicker::setCells(CellMask cells)
{
    cells_ = 0;
    for (int period = 1; period <= calendar_.periodsPerDay; ++period)
        for (int day = 1; day <= calendar_.daysPerWeek; ++day) {
            cells_ |= cells & cellBit(cellIndex(period, day));
            showCell(period, day);
        }
}

void CellGridPicker::toggle(int period, int day)
{
    if (!calendar_.contains(period, day))
        return;
    // Exclusive-or flips this one bit, so a second click undoes the first.
    cells_ ^= cellBit(cellIndex(period, day));
    showCell(period, day);
}

void CellGridPicker::showCell(int period, int day)
{
    const bool chosen = (cells_ & cellBit(cellIndex(period, day))) != 0;
    item(period - 1, day - 1)->setText(chosen ? QStringLiteral("√") : QString());
}

} // namespace zorvex
