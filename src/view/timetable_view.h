#pragma once

#include "framework/command_target.h"
#include "view/layout/page_layout.h"
#include "view/master_print_settings.h"
#include "view/page_layer.h"

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QPoint>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;
class QSettings;

namespace zorvex {

class CzorvexDoc;
class Prompter;

// The one view of the window: shows the master timetable or one teacher's or
// one class's page, pages through them, zooms, pans with the left button and
// prints the page shown. It keeps no copy of the timetable; every paint lays
// the page out afresh from the document.
class CzorvexView : public QAbstractScrollArea, public CommandTarget {
    Q_OBJECT

public:
    static constexpr int kZoomLimitHigh = 3600;
    static constexpr int kZoomLimitLow = 200;
    static constexpr int kZoomStep = 100;
    // The room a page fitted to the window leaves at its right.
    static constexpr int kFittedRightMargin = 20;

    // doc and prompter must outlive the view.
    CzorvexView(const CzorvexDoc& doc, Prompter& prompter, QWidget* parent = nullptr);
    ~CzorvexView() override;

    bool handleCommand(int id) override;
    std::optional<CommandState> commandState(int id) const override;

    // After every New and Open: the master page at the full-screen client
    // size, course items relinked. showTeachers and the pan state stay.
    void initialUpdate();
    // Tests pin the full-screen client size the initial update starts from.
    void setFullScreenClientSize(std::optional<QSize> size) { fullScreenOverride_ = size; }

    // The window's way: every initial update fits the page to the view, then
    // applies the zoom steps, and the page follows the view's size until the
    // user zooms. Otherwise the page starts at the full-screen size.
    void setFitsWindow(bool fits) { fitsWindow_ = fits; }
    // Zoom steps from the starting size (+ in, - out); kept across opens when
    // the page fits the window, so the window can remember them.
    int zoomSteps() const { return zoomSteps_; }
    void setZoomSteps(int steps) { zoomSteps_ = steps; }
    // The hint drawn on an empty school's view; empty once a class exists.
    QString startHint() const;

    // The printer every print, preview and page set-up of the window shares;
    // owned by the view.
    QPrinter& printer() { return *printer_; }
    const CzorvexDoc& document() const { return doc_; }
    // Where print preview keeps whether it shows one page or two side by
    // side, and the master's print choices; borrowed. The choices are read
    // from it now and written back whenever the user changes them. Without
    // it the preview shows one page and the master prints as by default.
    void setPrintSettings(QSettings* settings);
    const MasterPrintSettings& masterPrint() const { return master_; }
    void setMasterPrint(const MasterPrintSettings& master);
    // What a print of the page shown holds: the master as its choices say,
    // or the one teacher's or class's page.
    std::vector<layout::PageRequest> pagesToPrint() const;

    layout::PageKind pageKind() const { return request_.kind; }
    int pageIndex() const { return request_.index; }
    int pageCount() const { return pageCount_; }
    QSize pageSize() const { return { pageWidth_, pageHeight_ }; }
    double aspectRatio() const { return aspectRatio_; }
    bool showTeachers() const { return request_.showTeachers; }
    bool isDragging() const { return dragging_; }
    const layout::PageRequest& currentPage() const { return request_; }
    // "总课表", "教师 张伟 3/20", …
    QString pageCaption() const;
    // Shows the teacher's or class's page at index (the master ignores it).
    void showPage(layout::PageKind kind, int index);
    // The layout of the last paint (page rectangle and grid values).
    const layout::PageDrawing& lastDrawing() const { return lastDrawing_; }

Q_SIGNALS:
    // Page kind, index or zoom changed: the window refreshes its command states.
    void commandStatesChanged();
    // The user zoomed in or out.
    void zoomStepsChanged(int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    const CzorvexDoc& doc_;
    Prompter& prompter_;
    std::unique_ptr<QPrinter> printer_;
    std::optional<QSize> fullScreenOverride_;
    bool fitsWindow_ = false;
    bool followsWindow_ = false;
    int zoomSteps_ = 0;
    QSettings* printSettings_ = nullptr;
    MasterPrintSettings master_;

    layout::PageRequest request_;
    int pageCount_ = 0;
    int pageWidth_ = 800;
    int pageHeight_ = 600;
    double aspectRatio_ = 1.33;
    bool dragging_ = false;
    QPoint dragStart_;
    QPoint lastMovePoint_;
    layout::PageDrawing lastDrawing_;
    PageLayer pageLayer_;
    QPixmap emptyBackground_;
    QPixmap schoolBackground_;

    bool hasClasses() const;
    void showKind(layout::PageKind kind);
    void previousPage();
    void nextPage();
    void zoomIn();
    void zoomOut();
    void fitWindow();
    bool masterShown() const;
    void printWithDialog();
    void printDirect();
    void printPreview();
    // Qt's page set-up with the master's choices, while the master is shown.
    void pageSetup();
    // Every teacher's or class's page as one job, through the print dialog.
    void printAll(layout::PageKind kind);
    void printShown(QPrinter& printer);
    // Runs a print command, on the master with the master's orientation.
    void withMasterOrientation(const std::function<void()>& run);
    void updateScrollBars();
    void repaintAll();
    QSize fullScreenClientSize() const;
    QSize fittedPageSize() const;
    // The page at base size, zoomSteps_ steps larger or smaller.
    void sizePage(QSize base);
    void paintStartHint(QPainter& painter);
    void panBy(const QPoint& point);
    void endPan();
};

} // namespace zorvex
