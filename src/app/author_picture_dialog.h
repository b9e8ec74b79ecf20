#pragma once

#include <QDialog>
#include <QImage>

namespace zorvex {

// The author-profile picture (template 164): a window without caption or
// border, centred over its owner, showing the picture unscaled from the top
// left. A left click anywhere, Enter or Escape closes it.
class NotTitleDlg final : public QDialog {
    Q_OBJECT

public:
    explicit NotTitleDlg(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QImage picture_;
};

} // namespace zorvex
