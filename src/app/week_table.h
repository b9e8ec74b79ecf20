#pragma once

#include "scheduling/move_warnings.h"
#include "scheduling/week_cells.h"

#include <QTableWidget>

#include <optional>
#include <vector>

namespace zorvex {

// One class's or teacher's week in the view/modify dialog: periods as rows
// (the first morning and the first afternoon period say so), days as columns.
// It turns the mouse into picks and moves and leaves the rules to its owner:
// press on a lesson picks it; dragging it to another cell, or clicking that
// cell next, asks for the move; clicking the picked lesson again lets it go.
// The cells a picked lesson fits are green (a move) or blue (a swap), and
// yellow where the move would make a class's week worse, the reason in the
// cell's tip.
class WeekTable final : public QTableWidget {
    Q_OBJECT

public:
    explicit WeekTable(QWidget* parent = nullptr);

    // Shows the cells (the calendar's, period by period); forgets any pick.
    void setWeek(const std::vector<WeekCell>& cells, const Calendar& calendar);
    // Marks the picked lesson and the cells where it would fit.
    void showPick(Position picked, const std::vector<FittingMove>& fits);
    void clearPick();
    std::optional<Position> picked() const { return picked_; }
    bool fits(Position slot) const;
    // What moving the picked lesson there would make worse; empty for a cell
    // that fits without a warning, or does not fit.
    QString fitWarning(Position slot) const;

    // Where a slot lies in the viewport (tests and tools click there).
    QRect slotRect(Position slot) const;
    std::optional<Position> slotAt(const QPoint& viewportPos) const;

Q_SIGNALS:
    void lessonPicked(zorvex::Position slot);
    void pickCleared();
    void moveRequested(zorvex::Position from, zorvex::Position to);
    // The mouse went over another cell, or off the cells ({0, 0}).
    void slotHovered(zorvex::Position slot);

protected:
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const WeekCell* cellAt(Position slot) const;
    const FittingMove* fitAt(Position slot) const;
    void restyle();
    void styleCell(const WeekCell& cell);
    void hover(Position slot);

    std::vector<WeekCell> cells_;
    int days_ = 0;
    int morningPeriods_ = 0;
    std::optional<Position> picked_;
    std::vector<FittingMove> fits_;
    Position hovered_;
    // The press that may become a drag, and whether the lesson was already
    // picked before it (a second click on it lets it go).
    std::optional<Position> pressed_;
    QPoint pressPos_;
    bool pickedBeforePress_ = false;
    bool dragging_ = false;
};

} // namespace zorvex
