/*
 * Paints a centred summary of the document on a white background. The widget keeps a reference, so
 * the document must outlive it, and nothing here watches for changes: new figures appear at the
 * next repaint.
 */
#include "app/placeholder_view.h"

#include "model/document.h"

#include <QPainter>

namespace zorvex {

PlaceholderView::PlaceholderView(const CzorvexDoc& doc, QWidget* parent)
    : QWidget(parent)
    , doc_(doc)
{
    // A plain child widget does not fill its own background by default; with this on, Qt paints
    // the Window colour set below before paintEvent runs.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void PlaceholderView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const School& school = doc_.school;
    const QString heading = QString::fromStdString(doc_.GetSchoolHeading());
    const QString text = QStringLiteral("%1\n\n教师 %2 人，班级 %3 个，科目 %4 门\n每天 %5 节，每周 %6 天")
                             .arg(heading.isEmpty() ? QStringLiteral("（未命名学校）") : heading)
                             .arg(school.teacherList.size())
                             .arg(school.classList.size())
                             .arg(school.subjectList.size())
                             .arg(school.calendar.periodsPerDay)
                             .arg(school.calendar.daysPerWeek);
    painter.setPen(Qt::darkGray);
    painter.drawText(rect(), Qt::AlignCenter, text);
}

} // namespace zorvex
