#pragma once

#include "view/layout/master_print.h"

#include <QWidget>

class QComboBox;

namespace zorvex {

class School;

// The master's print choices as the print dialog, page set-up and print
// preview offer them: the whole school on one page or a grade each, a class
// a column or a row. It says which grades the class names give, so the
// administrator sees how the pages will split before printing. Compact, it
// is one line for the preview's toolbar and the note is its tooltip.
class MasterPrintChoiceBox final : public QWidget {
    Q_OBJECT

public:
    MasterPrintChoiceBox(const School& school, bool compact, QWidget* parent = nullptr);

    layout::MasterPrint choice() const;
    void setChoice(const layout::MasterPrint& choice);

    // What the box says of the school's grades, e.g. "按班级名称分为 3 个年级：初一、初二、初三".
    static QString gradesNote(const School& school);

Q_SIGNALS:
    void choiceChanged();

private:
    QComboBox* pages_;
    QComboBox* arrangement_;
};

} // namespace zorvex
