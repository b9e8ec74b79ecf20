#pragma once

#include <QListWidget>

namespace zorvex {

// A single-choice name list that tells its owner about a right-button press.
// The press leaves the selection alone, so the owner works with the entry the
// user picked before.
class SuperList final : public QListWidget {
    Q_OBJECT

public:
    explicit SuperList(QWidget* parent = nullptr);

Q_SIGNALS:
    // Emitted synchronously, before anything else happens to the press.
    void rightButtonPressed(zorvex::SuperList* sender);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace zorvex
