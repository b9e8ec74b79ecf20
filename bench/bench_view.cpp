// The timetable view's cost: one full paint of a large school's master page
// (on a page change or zoom, and the repaint with the shapes kept),
// and the PDF of every page of the sample school.
#include "placed_school.h"
#include "view/layout/page_layout.h"
#include "view/page_layer.h"
#include "view/render/page_export.h"
#include "view/render/page_renderer.h"

#include "model/document.h"
#include "view/render/font_setup.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace zorvex;

// The page drawn afresh (a page not shown before: every distinct text is
// shaped once), or, kept, again with the texts the window has already
// shaped (a repaint after a scroll step, a window raised or a lesson moved).
void masterPageFullPaint(benchmark::State& state, bool keepShapes)
{
    CzorvexDoc doc = bench::placedSchool(static_cast<int>(state.range(0)));
    QImage screen(1920, 1040, QImage::Format_ARGB32_Premultiplied);
    const layout::Rect page = layout::screenPageRect(screen.width(), screen.height());
    size_t texts = 0;
    render::ShapedTextCache shapes;
    for (auto _ : state) {
        screen.fill(Qt::white);
        QPainter painter(&screen);
        const layout::PageDrawing drawing = layout::layOutPage(doc, {}, page);
        render::renderPage(painter, drawing, nullptr, nullptr, keepShapes ? &shapes : nullptr);
        texts = drawing.texts.size();
    }
    state.counters["texts"] = static_cast<double>(texts);
}

void BM_MasterPageFullPaint(benchmark::State& state)
{
    masterPageFullPaint(state, false);
}
BENCHMARK(BM_MasterPageFullPaint)->Arg(8)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_MasterPageRepaint(benchmark::State& state)
{
    masterPageFullPaint(state, true);
}
BENCHMARK(BM_MasterPageRepaint)->Arg(8)->Arg(60)->Unit(benchmark::kMillisecond);

// The window's page after one lesson moved to another period and back: the
// kept layer draws only around the cells that changed.
void BM_MasterPageLessonMoved(benchmark::State& state)
{
    CzorvexDoc doc = bench::placedSchool(static_cast<int>(state.range(0)));
    const QSize size(1920, 1040);
    const layout::Rect page = layout::screenPageRect(size.width(), size.height());
    CCourseItem& item = *doc.school().teacherList.front()->courseItems.front();
    const Position placed = item.positions.front();
    const Position elsewhere { placed.period % doc.school().calendar.periodsPerDay + 1, placed.day };
    PageLayer layer;
    layer.update(layout::layOutPage(doc, {}, page), size, 1.0, {});
    bool moved = false;
    for (auto _ : state) {
        moved = !moved;
        item.positions.front() = moved ? elsewhere : placed;
        benchmark::DoNotOptimize(layer.update(layout::layOutPage(doc, {}, page), size, 1.0, {}));
    }
}
BENCHMARK(BM_MasterPageLessonMoved)->Arg(8)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_MasterPageLayoutOnly(benchmark::State& state)
{
    CzorvexDoc doc = bench::placedSchool(static_cast<int>(state.range(0)));
    const layout::Rect page = layout::screenPageRect(1920, 1040);
    for (auto _ : state)
        benchmark::DoNotOptimize(layout::layOutPage(doc, {}, page));
}
BENCHMARK(BM_MasterPageLayoutOnly)->Arg(60)->Unit(benchmark::kMillisecond);

// Every page of doc into one PDF, as zorvex-cli export --page all does.
void exportAllPages(benchmark::State& state, CzorvexDoc& doc)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("all.pdf"));
    const auto pages = render::allPages(doc);
    QString error;
    for (auto _ : state)
        if (!render::exportPdf(doc, pages, path, error))
            state.SkipWithError(qPrintable(error));
    state.counters["pages"] = static_cast<double>(pages.size());
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}

void BM_SampleSchoolAllPagesPdf(benchmark::State& state)
{
    const auto sample
        = std::filesystem::path(__FILE__).parent_path().parent_path() / "examples/sample-school.edu";
    CzorvexDoc doc;
    if (!doc.openFile(sample.string()).ok()) {
        state.SkipWithError("examples/sample-school.edu cannot be read");
        return;
    }
    exportAllPages(state, doc);
}
BENCHMARK(BM_SampleSchoolAllPagesPdf)->Unit(benchmark::kMillisecond);

// Every page of a large school in one PDF: the text recorded for the PDF's
// text maps grows with the glyphs drawn.
void BM_LargeSchoolAllPagesPdf(benchmark::State& state)
{
    CzorvexDoc doc = bench::placedSchool(static_cast<int>(state.range(0)));
    exportAllPages(state, doc);
}
BENCHMARK(BM_LargeSchoolAllPagesPdf)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    zorvex::installChineseFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
