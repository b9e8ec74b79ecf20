/*
 * Turns commands into changes of two pieces of state, the page asked for (request_, pageCount_)
 * and its size in pixels (pageWidth_, pageHeight_), and paints from them. A change only schedules
 * a repaint; paintEvent then lays the page out from the document, brings pageLayer_ up to date and
 * copies the exposed part over the background. Sizing starts from a base, the viewport or the full
 * screen, to which sizePage applies zoomSteps_. Code that changes the size must update the scroll
 * bars too, as their range depends on both page and viewport.
 */
#include "view/timetable_view.h"

#include "view/layout/page_caption.h"

#include "framework/command_ids.h"
#include "framework/prompter.h"
#include "model/document.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function that has to be found in
// the global one.
static void initViewResources()
{
    Q_INIT_RESOURCE(view_resources);
}

namespace zorvex {

using layout::PageKind;

CzorvexView::CzorvexView(const CzorvexDoc& doc, Prompter& prompter, QWidget* parent)
    : QAbstractScrollArea(parent)
    , doc_(doc)
    , prompter_(prompter)
    , printer_(std::make_unique<QPrinter>())
{
    // The resources must be registered before the two pictures are loaded from them.
    initViewResources();
    emptyBackground_.load(QStringLiteral(":/view/160.png"));
    schoolBackground_.load(QStringLiteral(":/view/161.png"));
    setObjectName(QStringLiteral("CzorvexView"));
    updateScrollBars();
}

// Defined here, where QPrinter is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
CzorvexView::~CzorvexView() = default;

bool CzorvexView::hasClasses() const
{
    return !doc_.school().classList.empty();
}

// An id not listed answers false and emits nothing. A listed one emits commandStatesChanged even
// if it changed nothing, as when a zoom limit refuses the step, so most of the methods called here
// leave that signal to this one.
bool CzorvexView::handleCommand(int id)
{
    switch (id) {
    case CommandId::kMasterTimetable:
        showKind(PageKind::Master);
        break;
    case CommandId::kTeacherTimetable:
        showKind(PageKind::Teacher);
        break;
    case CommandId::kClassTimetable:
        showKind(PageKind::Class);
        break;
    case CommandId::kPreviousPage:
        previousPage();
        break;
    case CommandId::kNextPage:
        nextPage();
        break;
    case CommandId::kZoomIn:
        zoomIn();
        break;
    case CommandId::kZoomOut:
        zoomOut();
        break;
    case CommandId::kFitWindow:
        fitWindow();
        break;
    case CommandId::kFilePrint:
        printWithDialog();
        break;
    case CommandId::kFilePrintDirect:
        printDirect();
        break;
    case CommandId::kFilePrintPreview:
        printPreview();
        break;
    case CommandId::kPrintAllTeachers:
        printAll(PageKind::Teacher);
        break;
    case CommandId::kPrintAllClasses:
        printAll(PageKind::Class);
        break;
    case CommandId::kFilePrintSetup:
        pageSetup();
        break;
    default:
        return false;
    }
    Q_EMIT commandStatesChanged();
    return true;
}

// nullopt means the view has no say over the command. The paging and zoom conditions repeat the
// tests in previousPage, nextPage, zoomIn and zoomOut, so a change to one side needs the same
// change on the other.
std::optional<CommandState> CzorvexView::commandState(int id) const
{
    // Paging without classes does nothing (see previousPage), so it is grey.
    const bool paged = request_.kind != PageKind::Master && hasClasses();
    switch (id) {
    case CommandId::kMasterTimetable:
        return CommandState { true, request_.kind == PageKind::Master, true };
    case CommandId::kTeacherTimetable:
        return CommandState { true, request_.kind == PageKind::Teacher, true };
    case CommandId::kClassTimetable:
        return CommandState { true, request_.kind == PageKind::Class, true };
    case CommandId::kPreviousPage:
        return CommandState { paged && request_.index >= 1 };
    case CommandId::kNextPage:
        // With 3 pages, index 1 still has a next page (1 <= 1) and index 2 has none. With no pages
        // the right side is -2, which no index from 0 up satisfies.
        return CommandState { paged && request_.index <= pageCount_ - 2 };
    case CommandId::kZoomIn:
        return CommandState { pageWidth_ <= kZoomLimitHigh && pageHeight_ <= kZoomLimitHigh && hasClasses() };
    case CommandId::kZoomOut:
        return CommandState { pageWidth_ >= kZoomLimitLow && pageHeight_ >= kZoomLimitLow && hasClasses() };
    case CommandId::kFitWindow:
        return CommandState { hasClasses() };
    case CommandId::kFilePrint:
    case CommandId::kFilePrintDirect:
    case CommandId::kFilePrintPreview:
        return CommandState {};
    case CommandId::kPrintAllTeachers:
        return CommandState { hasClasses() && !doc_.school().teacherList.empty() };
    case CommandId::kPrintAllClasses:
        return CommandState { hasClasses() };
    case CommandId::kFilePrintSetup:
        // The master's page set-up is the view's; the others' the window's.
        return masterShown() ? std::optional(CommandState {}) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// Emits no signal; handleCommand and showPage do that once the page is settled.
void CzorvexView::showKind(PageKind kind)
{
    request_.kind = kind;
    switch (kind) {
    case PageKind::Master:
        pageCount_ = 0; // the index is kept for the next teacher or class page
        break;
    case PageKind::Teacher:
        pageCount_ = static_cast<int>(doc_.school().teacherList.size());
        request_.index = 0;
        break;
    case PageKind::Class:
        pageCount_ = static_cast<int>(doc_.school().classList.size());
        request_.index = 0;
        break;
    }
    repaintAll();
}

// showKind has already set the index to 0 for a teacher or class page, so an index out of range
// shows the first page.
void CzorvexView::showPage(PageKind kind, int index)
{
    showKind(kind);
    if (kind != PageKind::Master && index >= 0 && index < pageCount_)
        request_.index = index;
    repaintAll();
    Q_EMIT commandStatesChanged();
}

// The index does not wrap round: on the first page it stays put and the user gets a message.
void CzorvexView::previousPage()
{
    if (request_.kind == PageKind::Master || !hasClasses())
        return;
    if (request_.index > 0) {
        --request_.index;
        repaintAll();
        return;
    }
    prompter_.inform(
        this, QStringLiteral("已经到了第一页\n按鼠标右键可查看下一页!"), QStringLiteral("温馨提示"));
}

void CzorvexView::nextPage()
{
    if (request_.kind == PageKind::Master || !hasClasses())
        return;
    if (request_.index < pageCount_ - 1) {
        ++request_.index;
        repaintAll();
        return;
    }
    prompter_.inform(
        this, QStringLiteral("已经到了最后一页\n按鼠标左键可查看上一页!"), QStringLiteral("温馨提示"));
}

void CzorvexView::zoomIn()
{
    // The limit is tested before the step, so the last step may pass it.
    if (pageWidth_ > kZoomLimitHigh || pageHeight_ > kZoomLimitHigh) {
        prompter_.inform(this, QStringLiteral("已放至最大"));
        return;
    }
    // The width grows by the ratio's share of the step, cut to whole pixels: 800 x 600 has ratio
    // 1.333, so one step gives 933 x 700. aspectRatio_ is not recalculated here, so zooming out
    // takes off the same 133 and returns to exactly 800 x 600.
    pageWidth_ += static_cast<int>(aspectRatio_ * kZoomStep);
    pageHeight_ += kZoomStep;
    // From here a resize leaves the page size alone; otherwise resizeEvent would size the page
    // from the window again.
    followsWindow_ = false;
    ++zoomSteps_;
    updateScrollBars();
    repaintAll();
    Q_EMIT zoomStepsChanged(zoomSteps_);
}

// Back to the page the window starts with, however far it was zoomed: the
// whole page in view, following the window's size again.
void CzorvexView::fitWindow()
{
    // Cleared before sizePage, which would otherwise apply the old steps to the fitted size.
    zoomSteps_ = 0;
    followsWindow_ = true;
    sizePage(fittedPageSize());
    repaintAll();
    Q_EMIT zoomStepsChanged(zoomSteps_);
    Q_EMIT commandStatesChanged();
}

// The mirror of zoomIn, with the limit again tested before the step: a page 200 high may still
// shrink to 100, and only the next call is refused.
void CzorvexView::zoomOut()
{
    if (pageWidth_ < kZoomLimitLow || pageHeight_ < kZoomLimitLow) {
        prompter_.inform(this, QStringLiteral("已缩至最小"));
        return;
    }
    pageWidth_ -= static_cast<int>(aspectRatio_ * kZoomStep);
    pageHeight_ -= kZoomStep;
    followsWindow_ = false;
    --zoomSteps_;
    updateScrollBars();
    repaintAll();
    Q_EMIT zoomStepsChanged(zoomSteps_);
}

QSize CzorvexView::fullScreenClientSize() const
{
    if (fullScreenOverride_)
        return *fullScreenOverride_;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return { 800, 600 };
    // A maximised window's client area: the work area less the caption.
    const QSize available = screen->availableSize();
    return { available.width(), available.height() - style()->pixelMetric(QStyle::PM_TitleBarHeight) };
}

// The page drawn on screen starts 20 pixels in from the left and runs to its
// full width, so a table that fills it (a class's or a teacher's) ends on the
// page's last pixel column; fitted to the window, that column is kept the
// same 20 pixels in from the right, and the table's right border shows.
QSize CzorvexView::fittedPageSize() const
{
    return viewport()->size() - QSize(kFittedRightMargin, 0);
}

void CzorvexView::sizePage(QSize base)
{
    // At least 1 each way, so the ratio below never divides by zero, even for a viewport with no
    // height or one narrower than the margin.
    pageWidth_ = std::max(1, base.width());
    pageHeight_ = std::max(1, base.height());
    // The ratio is taken from the base, before any step. A base of 1200 x 800 with zoomSteps_ 2
    // has ratio 1.5 and becomes 1350 x 900, then 1500 x 1000.
    aspectRatio_ = static_cast<double>(pageWidth_) / pageHeight_;
    // The same steps the zoom commands take, each within the same limits.
    for (int step = 0; step < zoomSteps_ && pageWidth_ <= kZoomLimitHigh && pageHeight_ <= kZoomLimitHigh;
         ++step) {
        pageWidth_ += static_cast<int>(aspectRatio_ * kZoomStep);
        pageHeight_ += kZoomStep;
    }
    // At most one of the two loops runs, depending on the sign of zoomSteps_. Steps beyond a limit
    // are skipped but zoomSteps_ keeps its value, so a later call with another base can apply
    // them.
    for (int step = 0; step > zoomSteps_ && pageWidth_ >= kZoomLimitLow && pageHeight_ >= kZoomLimitLow;
         --step) {
        pageWidth_ -= static_cast<int>(aspectRatio_ * kZoomStep);
        pageHeight_ -= kZoomStep;
    }
    updateScrollBars();
}

void CzorvexView::initialUpdate()
{
    // The fitted page keeps zoomSteps_, so the zoom carries over to the next document; the
    // full-screen start drops it first, because sizePage would apply it.
    if (fitsWindow_) {
        followsWindow_ = true;
        sizePage(fittedPageSize());
    } else {
        zoomSteps_ = 0;
        sizePage(fullScreenClientSize());
    }
    pageCount_ = 0;
    request_.index = 0;
    request_.kind = PageKind::Master;
    updateScrollBars();
    repaintAll();
    Q_EMIT commandStatesChanged();
}

// A page 1500 wide in a viewport 1000 wide scrolls from 0 to 500, with a page step of 150 and a
// single step of 15. A page that fits gets the range 0 to 0. The steps are held at 1 or more
// because the integer divisions give 0 for small pages.
void CzorvexView::updateScrollBars()
{
    const QSize client = viewport()->size();
    const struct {
        QScrollBar* bar;
        int extent;
        int client;
    } axes[] = { { horizontalScrollBar(), pageWidth_, client.width() },
        { verticalScrollBar(), pageHeight_, client.height() } };
    for (const auto& axis : axes) {
        const int pageStep = std::max(1, axis.extent / 10);
        axis.bar->setRange(0, std::max(0, axis.extent - axis.client));
        axis.bar->setPageStep(pageStep);
        axis.bar->setSingleStep(std::max(1, pageStep / 10));
    }
}

void CzorvexView::repaintAll()
{
    viewport()->update();
}

void CzorvexView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (followsWindow_)
        sizePage(fittedPageSize());
    // Needed even when the page keeps its size, since the range also depends on the viewport.
    updateScrollBars();
}

void CzorvexView::scrollContentsBy(int, int)
{
    // The background is fixed to the window, so the whole view is put
    // together again; of the page, only the strip scrolled in is drawn.
    repaintAll();
}

void CzorvexView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QPixmap& picture = hasClasses() ? schoolBackground_ : emptyBackground_;
    const QRect client = viewport()->rect();
    // In a window smaller than the picture, its top left part is drawn unscaled; along a side
    // where the window is larger, the picture's whole extent is stretched to fill it.
    const QRect source(
        0, 0, std::min(picture.width(), client.width()), std::min(picture.height(), client.height()));
    painter.drawPixmap(client, picture, source);

    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Kept after the paint because mousePressEvent compares its page rectangle with the window to
    // decide whether a drag may start.
    lastDrawing_ = layout::layOutPage(doc_, request_, layout::screenPageRect(pageWidth_, pageHeight_));
    const qreal ratio = viewport()->devicePixelRatioF();
    const QImage& layer = pageLayer_.update(lastDrawing_, client.size(), ratio, scroll);
    // The layer is addressed in device pixels and the event in logical ones, so the source is
    // scaled: at ratio 1.5, an exposed corner at (10, 20) is read from (15, 30).
    const QRect exposed = event->rect();
    painter.drawImage(
        exposed, layer, QRectF(QPointF(exposed.topLeft()) * ratio, QSizeF(exposed.size()) * ratio));
    // Drawn last, so that it lies over both the background and the page.
    if (!hasClasses())
        paintStartHint(painter);
}

QString CzorvexView::startHint() const
{
    if (hasClasses())
        return {};
    return QStringLiteral("从这里开始：\n"
                          "1. 菜单“学校基本情况 > 基本情况”：录入教师、班级和科目；\n"
                          "2. “学校基本情况 > 学校概要”：填写学校名称、学年和每天的节数；\n"
                          "3. “课程安排 > 分配课程”：安排每位教师任教的班级、科目和每周节数；\n"
                          "4. “课程安排 > 编排课程”：按“自动编排”排出课表；\n"
                          "5. 在“打印课表”菜单中查看、预览和打印总表、教师课表和班级课表。");
}

void CzorvexView::paintStartHint(QPainter& painter)
{
    const QString hint = startHint();
    QFont font = this->font();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // One line height serves as margin. The text is measured in the viewport less that margin, and
    // the box is then grown by it, which leaves room for the frame inside the view.
    const int margin = metrics.height();
    const QRect available = viewport()->rect().adjusted(margin, margin, -margin, -margin);
    QRect box
        = metrics.boundingRect(available, Qt::TextWordWrap, hint).adjusted(-margin, -margin, margin, margin);
    // The box is moved before anything is drawn, and the text rectangle is derived from it by
    // taking the margin off again: text measuring 300 x 120 with margin 20 gets a box of 340 x 160
    // and is drawn in its inner 300 x 120.
    box.moveCenter(viewport()->rect().center());
    painter.setPen(QColor(0, 0, 128));
    painter.setBrush(QColor(255, 255, 240, 230));
    painter.drawRoundedRect(box, 6, 6);
    painter.drawText(box.adjusted(margin, margin, -margin, -margin), Qt::TextWordWrap, hint);
}

// Built on each call from the document and request_, so it names the new page even before the
// repaint has happened.
QString CzorvexView::pageCaption() const
{
    return QString::fromStdString(layout::pageCaption(doc_, request_));
}

} // namespace zorvex
