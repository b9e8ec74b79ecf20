#pragma once

#include <QObject>

class QComboBox;
class QToolBar;

namespace zorvex {

class CzorvexView;

// Two choices on the toolbar beside the paging arrows: which kind of page
// (总表 / 教师 / 班级) and which teacher or class. The window calls
// followView whenever the page or the school may have changed; a pick shows
// the chosen page.
class PagePicker final : public QObject {
    Q_OBJECT

public:
    // Places the choices before the toolbar's zoom-in button; the view must
    // outlive the picker, which belongs to the toolbar.
    PagePicker(QToolBar& toolBar, CzorvexView& view);

    QComboBox* kindChoice() const { return kind_; }
    QComboBox* pageChoice() const { return page_; }

    // Brings both choices in line with the page the view shows.
    void followView();

private:
    CzorvexView& view_;
    QComboBox* kind_ = nullptr;
    QComboBox* page_ = nullptr;

    void kindChosen(int index);
    void pageChosen(int index);
};

} // namespace zorvex
