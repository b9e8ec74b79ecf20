#pragma once

#include <QWidget>

namespace zorvex {

class CzorvexDoc;

// Stands in the middle of the window until the timetable view is plugged in:
// shows the school's heading and its counts, read afresh on every paint.
class PlaceholderView final : public QWidget {
    Q_OBJECT

public:
    explicit PlaceholderView(const CzorvexDoc& doc, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CzorvexDoc& doc_;
};

} // namespace zorvex
