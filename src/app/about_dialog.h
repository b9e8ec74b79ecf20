#pragma once

#include <QDialog>

namespace zorvex {

// The About box (template 100): icon, name and version, copyright, OK.
class CAboutDlg final : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace zorvex
