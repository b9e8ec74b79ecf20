/*
 * Offers the master timetable's paging and class arrangement in two combo boxes and converts them
 * to and from a layout::MasterPrint. The item order carries the meaning: the constructor fills the
 * lists, and choice and setChoice rely on the indexes. A change in either box is passed on as
 * choiceChanged, while a note built from the school's class groups tells how the grades divide.
 */
#include "view/master_print_choice_box.h"

#include "view/view_controls.h"

#include "model/school.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zorvex {
namespace {

QString number(int id)
{
    return QString::number(id);
}

} // namespace

MasterPrintChoiceBox::MasterPrintChoiceBox(const School& school, bool compact, QWidget* parent)
    : QWidget(parent)
    , pages_(new QComboBox(this))
    , arrangement_(new QComboBox(this))
{
    setObjectName(number(MasterPrintControl::kChoiceBox));
    setWindowTitle(QStringLiteral("课程总表"));
    pages_->setObjectName(number(MasterPrintControl::kPagesChoice));
    pages_->addItems({ QStringLiteral("全校印在一页"), QStringLiteral("每个年级一页") });
    arrangement_->setObjectName(number(MasterPrintControl::kArrangementChoice));
    arrangement_->addItems(
        { QStringLiteral("每班一列（各天分栏）"), QStringLiteral("每班一行（各节横排）") });
    const QString note = gradesNote(school);
    auto* noteLabel = new QLabel(note, this);
    noteLabel->setObjectName(number(MasterPrintControl::kGradesNote));
    noteLabel->setWordWrap(true);
    if (compact) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(6, 0, 6, 0);
        row->addWidget(new QLabel(QStringLiteral("总表："), this));
        row->addWidget(pages_);
        row->addWidget(arrangement_);
        // The label is in no layout here, so left visible it could lie over the row; the pages box
        // carries the note instead.
        noteLabel->hide();
        pages_->setToolTip(note);
    } else {
        // Framed and named, as it shares Qt's dialogs with the paper's settings.
        auto* group = new QGroupBox(QStringLiteral("课程总表"), this);
        auto* form = new QFormLayout(group);
        form->addRow(QStringLiteral("分页："), pages_);
        form->addRow(QStringLiteral("班级排列："), arrangement_);
        form->addRow(noteLabel);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(group);
    }
    // Connected after the lists are filled, as adding the first items moves an index from -1 to 0
    // and would emit choiceChanged.
    for (QComboBox* box : { pages_, arrangement_ })
        connect(box, &QComboBox::currentIndexChanged, this, &MasterPrintChoiceBox::choiceChanged);
}

layout::MasterPrint MasterPrintChoiceBox::choice() const
{
    return { pages_->currentIndex() == 1,
        arrangement_->currentIndex() == 1 ? layout::MasterArrangement::ClassRows
                                          : layout::MasterArrangement::ClassColumns };
}

// Emits choiceChanged once for each box whose index changes, so a listener can see the new paging
// with the old arrangement in between. Setting the current choice again emits nothing.
void MasterPrintChoiceBox::setChoice(const layout::MasterPrint& choice)
{
    pages_->setCurrentIndex(choice.gradePerPage ? 1 : 0);
    arrangement_->setCurrentIndex(choice.arrangement == layout::MasterArrangement::ClassRows ? 1 : 0);
}

QString MasterPrintChoiceBox::gradesNote(const School& school)
{
    const std::vector<layout::ClassGroup> groups = layout::gradeGroupsOf(school);
    QStringList grades;
    int ungraded = 0;
    for (const layout::ClassGroup& group : groups) {
        if (group.grade.empty())
            ungraded = static_cast<int>(group.classes.size());
        else
            grades << QString::fromStdString(group.grade);
    }
    if (grades.isEmpty())
        return QStringLiteral(
            "班级名称中看不出年级（如“初一(1)班”中的“初一”），按年级分页时全校仍印在一页上。");
    // The grade names go in with the last arg, and the ungraded count is put into its own text
    // before that is appended, so a %1 in a name stays as it is.
    QString note = QStringLiteral("按班级名称分为 %1 个年级：%2").arg(grades.size()).arg(grades.join(u'、'));
    if (ungraded > 0)
        note += QStringLiteral("；名称中看不出年级的 %1 个班合印一页（其他班级）").arg(ungraded);
    return note + QStringLiteral("。");
}

} // namespace zorvex
