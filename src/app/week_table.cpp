/*
 * Shows a week as a grid of periods by days and turns mouse presses, drags and clicks into
 * signals, without deciding any rule itself. setWeek copies the cells, builds the items and drops
 * any pick. The owner answers lessonPicked by calling showPick with the fitting slots, and both
 * paths end in restyle, which recolours the cells from picked_ and fits_. A press, the moves after
 * it and the release share pressed_, pickedBeforePress_ and dragging_, which tell a drag, a first
 * click and a second click apart.
 */
#include "app/week_table.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>

namespace zorvex {
namespace {

const QColor kAssignedColor(0xFF, 0xE4, 0xB5);
const QColor kForbiddenColor(0xD8, 0xD8, 0xD8);
const QColor kAfternoonColor(0xF3, 0xF6, 0xFA);
const QColor kPickedColor(0xFF, 0xD2, 0x4D);
const QColor kMoveFitColor(0xBF, 0xEC, 0xBF);
const QColor kSwapFitColor(0xBF, 0xDC, 0xFF);
// Allowed, but the class's week gets worse: lighter than the picked lesson's
// amber, so the two are not taken for one another.
const QColor kWarnedFitColor(0xFF, 0xF4, 0x8F);
// Holds the cell's own tip apart from the tool tip shown, so styleCell can put a warning before it
// and later drop that warning again.
constexpr int kOwnTipRole = Qt::UserRole + 1;

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// What a cell says of itself, whatever is picked.
QString cellTip(const WeekCell& cell)
{
    // Placed and Assigned cells must carry an item, which is dereferenced here; the other kinds
    // are described without one.
    switch (cell.kind) {
    case WeekCell::Kind::Placed:
    case WeekCell::Kind::Assigned: {
        QString tip = qs(LessonName(*cell.item)) + QStringLiteral("，") + qs(cell.item->className);
        if (cell.kind == WeekCell::Kind::Assigned)
            tip += QStringLiteral("\n直接指定的课，移动前需确认");
        return tip;
    }
    case WeekCell::Kind::Forbidden: {
        QStringList lessons;
        for (const std::string& lesson : cell.forbiddenLessons)
            lessons << qs(lesson);
        return QStringLiteral("此节禁止安排") + lessons.join(QStringLiteral("、"));
    }
    case WeekCell::Kind::Empty:
        break;
    }
    return {};
}

QString periodHeader(int period, int morningPeriods)
{
    const QString label = qs(std::string(periodLabel(period)));
    // With 4 morning periods, period 1 gets the morning label and period 5 the afternoon one. With
    // 0 morning periods this test fails for period 1 and the next one matches, so the day starts
    // with the afternoon label.
    if (period == 1 && morningPeriods >= 1)
        return qs(std::string(kMorningLabel)) + QLatin1Char(' ') + label;
    if (period == morningPeriods + 1)
        return qs(std::string(kAfternoonLabel)) + QLatin1Char(' ') + label;
    return label;
}

} // namespace

WeekTable::WeekTable(QWidget* parent)
    : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);
    // Where the mouse is tells the owner which cell's reason to show.
    setMouseTracking(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
}

void WeekTable::setWeek(const std::vector<WeekCell>& cells, const Calendar& calendar)
{
    cells_ = cells;
    days_ = calendar.daysPerWeek;
    morningPeriods_ = calendar.morningPeriods;
    picked_.reset();
    fits_.clear();
    pressed_.reset();
    dragging_ = false;
    // Removes the items and the header labels but keeps the table's size, so the counts and both
    // label lists are set again below. The counts come first, because labels beyond them would be
    // dropped.
    clear();
    setRowCount(calendar.periodsPerDay);
    setColumnCount(calendar.daysPerWeek);
    QStringList days;
    for (int day = 1; day <= calendar.daysPerWeek; ++day)
        days << qs(std::string(weekdayLabel(day)));
    setHorizontalHeaderLabels(days);
    QStringList periods;
    for (int period = 1; period <= calendar.periodsPerDay; ++period)
        periods << periodHeader(period, calendar.morningPeriods);
    setVerticalHeaderLabels(periods);

    for (const WeekCell& cell : cells_) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        // Enabled only: the cell can be neither edited, selected nor dragged by Qt's own item
        // handling, which leaves the mouse to the handlers below.
        item->setFlags(Qt::ItemIsEnabled);
        switch (cell.kind) {
        case WeekCell::Kind::Placed:
        case WeekCell::Kind::Assigned: {
            QString subject = qs(cell.subject);
            if (cell.kind == WeekCell::Kind::Assigned)
                subject += QStringLiteral("（定）");
            item->setText(subject + QLatin1Char('\n') + qs(cell.counterpart));
            break;
        }
        case WeekCell::Kind::Forbidden:
            item->setText(QStringLiteral("禁排"));
            item->setForeground(Qt::darkGray);
            break;
        case WeekCell::Kind::Empty:
            break;
        }
        item->setData(kOwnTipRole, cellTip(cell));
        // Slots count periods and days from 1, rows and columns from 0. The table takes ownership
        // of the item.
        setItem(cell.slot.period - 1, cell.slot.day - 1, item);
    }
    restyle();
}

void WeekTable::styleCell(const WeekCell& cell)
{
    // A cell whose slot lies outside the table has no item and is left alone.
    QTableWidgetItem* item = this->item(cell.slot.period - 1, cell.slot.day - 1);
    if (item == nullptr)
        return;
    QBrush brush;
    // The tip of its own, made when the week was set: after undo the cell's
    // records may be gone before the week is set afresh.
    QString tip = item->data(kOwnTipRole).toString();
    // The picked cell never counts as its own target. Without a pick, picked_ equals no slot, and
    // fits_ is empty.
    const FittingMove* fit = picked_ == cell.slot ? nullptr : fitAt(cell.slot);
    if (fit != nullptr && !fit->warning.empty()) {
        const QString warning = QStringLiteral("可以移到这里，但") + qs(fit->warning);
        tip = tip.isEmpty() ? warning : warning + QLatin1Char('\n') + tip;
    }
    item->setToolTip(tip);
    // The first match wins: the pick, then a fit (warning before swap before plain move), then
    // what the cell is, and last the afternoon shade. If none applies the brush stays empty, which
    // wipes the colour left by an earlier pick.
    if (picked_ == cell.slot)
        brush = kPickedColor;
    else if (fit != nullptr)
        brush = !fit->warning.empty() ? kWarnedFitColor : fit->swap ? kSwapFitColor : kMoveFitColor;
    else if (cell.kind == WeekCell::Kind::Assigned)
        brush = kAssignedColor;
    else if (cell.kind == WeekCell::Kind::Forbidden)
        brush = QBrush(kForbiddenColor, Qt::BDiagPattern);
    else if (cell.slot.period > morningPeriods_)
        brush = kAfternoonColor;
    item->setBackground(brush);
}

void WeekTable::restyle()
{
    for (const WeekCell& cell : cells_)
        styleCell(cell);
}

void WeekTable::showPick(Position picked, const std::vector<FittingMove>& fits)
{
    picked_ = picked;
    fits_ = fits;
    restyle();
}

void WeekTable::clearPick()
{
    // pressed_ may still be set here; the release that follows then finds no pick and emits
    // nothing.
    picked_.reset();
    fits_.clear();
    dragging_ = false;
    unsetCursor();
    restyle();
}

bool WeekTable::fits(Position slot) const
{
    return fitAt(slot) != nullptr;
}

QString WeekTable::fitWarning(Position slot) const
{
    const FittingMove* fit = fitAt(slot);
    return fit != nullptr ? qs(fit->warning) : QString();
}

// The pointer leads into fits_ and holds only until the next setWeek, showPick or clearPick.
const FittingMove* WeekTable::fitAt(Position slot) const
{
    const auto found
        = std::find_if(fits_.begin(), fits_.end(), [&](const FittingMove& fit) { return fit.slot == slot; });
    return found == fits_.end() ? nullptr : &*found;
}

const WeekCell* WeekTable::cellAt(Position slot) const
{
    const auto found
        = std::find_if(cells_.begin(), cells_.end(), [&](const WeekCell& c) { return c.slot == slot; });
    return found == cells_.end() ? nullptr : &*found;
}

QRect WeekTable::slotRect(Position slot) const
{
    // A slot without an item gives an empty rectangle.
    QTableWidgetItem* item = this->item(slot.period - 1, slot.day - 1);
    return item == nullptr ? QRect() : visualItemRect(item);
}

std::optional<Position> WeekTable::slotAt(const QPoint& viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid())
        return std::nullopt;
    return Position { index.row() + 1, index.column() + 1 };
}

void WeekTable::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const std::optional<Position> slot = slotAt(event->position().toPoint());
    if (!slot)
        return;
    // Returns before pressed_ is set, so the release of this click does nothing more.
    if (picked_ && *slot != *picked_) {
        // The second click of "pick, then the target".
        Q_EMIT moveRequested(*picked_, *slot);
        return;
    }
    pressed_ = slot;
    pressPos_ = event->position().toPoint();
    // Must be read before lessonPicked goes out: the owner may call showPick while handling it,
    // and then a first click would look like a second one and let the lesson go on release.
    pickedBeforePress_ = picked_.has_value();
    const WeekCell* cell = cellAt(*slot);
    if (!picked_ && cell != nullptr && cell->item != nullptr)
        Q_EMIT lessonPicked(*slot);
}

void WeekTable::hover(Position slot)
{
    // The mouse sends many moves within one cell; the signal goes out only when the slot changes.
    if (slot == hovered_)
        return;
    hovered_ = slot;
    Q_EMIT slotHovered(slot);
}

void WeekTable::leaveEvent(QEvent* event)
{
    hover({});
    QTableWidget::leaveEvent(event);
}

void WeekTable::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Comes before the early return, so hovering is reported with no button held too.
    hover(slotAt(pos).value_or(Position {}));
    // Only a press on the picked lesson itself can turn into a drag.
    if (!pressed_ || !picked_ || *pressed_ != *picked_)
        return;
    // The distance is the sum of both axes: with a start distance of 10, a shift of 6 right and 4
    // down begins the drag, while a smaller tremble stays a click.
    if (!dragging_ && (pos - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
        dragging_ = true;
        setCursor(Qt::ClosedHandCursor);
    }
}

void WeekTable::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    const Position pressed = *pressed_;
    // The press and drag state is cleared before any signal, since the owner may set a new week
    // while handling it.
    pressed_.reset();
    if (dragging_) {
        dragging_ = false;
        unsetCursor();
        const std::optional<Position> target = slotAt(event->position().toPoint());
        // A drop on the lesson's own cell or outside the cells asks for nothing, and the lesson
        // stays picked.
        if (picked_ && target && *target != *picked_)
            Q_EMIT moveRequested(*picked_, *target);
        return;
    }
    if (pickedBeforePress_ && picked_ == pressed)
        Q_EMIT pickCleared();
}

} // namespace zorvex
