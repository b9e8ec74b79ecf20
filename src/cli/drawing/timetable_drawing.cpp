/*
 * Turns export options into drawn pages. drawTimetables() parses the PNG size, loads the school,
 * resolves the page names and checks the page count, and only then starts Qt and calls the
 * renderer, so a wrong option or an unreadable file costs no Qt start-up. The helpers write their
 * own message to err and return nullopt, which the caller turns into kExitFailure.
 */
#include "cli/drawing/timetable_drawing.h"

#include "cli/cli_support.h"
#include "view/render/page_export.h"

#include "view/render/font_setup.h"

#include <QGuiApplication>

#include <charconv>
#include <memory>
#include <optional>
#include <ostream>

namespace zorvex::cli {
namespace {

using layout::PageKind;
using layout::PageRequest;

// The pages a --page value names, or nullopt after telling err why not.
std::optional<std::vector<PageRequest>> pagesNamed(
    const ExportOptions& options, const CzorvexDoc& doc, std::ostream& err)
{
    const std::string& pageName = options.page;
    const layout::MasterPrint master { options.gradePages,
        options.classRows ? layout::MasterArrangement::ClassRows : layout::MasterArrangement::ClassColumns };
    if (pageName == "master")
        return render::masterPages(doc, master);
    if (pageName == "all")
        return render::allPages(doc, master);
    const auto colon = pageName.find(':');
    const std::string kind = pageName.substr(0, colon);
    // Without a colon, kind is the whole value, so a bare "teacher" would pass the name test; the
    // npos check is what refuses it.
    if (colon == std::string::npos || (kind != "teacher" && kind != "class")) {
        err << "--page: expected master, teacher:N, class:N or all, not \"" << pageName << "\"\n";
        return std::nullopt;
    }
    const bool teacher = kind == "teacher";
    const size_t count = teacher ? doc.school().teacherList.size() : doc.school().classList.size();
    int number = 0;
    const char* first = pageName.data() + colon + 1;
    const char* last = pageName.data() + pageName.size();
    const auto [end, status] = std::from_chars(first, last, number);
    // The whole rest must be one number: "teacher:3x" stops before last, and "teacher:" has no
    // digits. Testing number < 1 first keeps a negative value from becoming a huge size_t in the
    // cast.
    if (status != std::errc() || end != last || first == last || number < 1
        || static_cast<size_t>(number) > count) {
        err << "--page " << pageName << ": the school has " << count << (teacher ? " teachers" : " classes")
            << "; N counts from 1\n";
        return std::nullopt;
    }
    // Page requests count from 0: "class:3" in a school of 12 classes becomes index 2.
    return std::vector<PageRequest> { { teacher ? PageKind::Teacher : PageKind::Class, number - 1, false } };
}

std::optional<QSize> sizeNamed(const std::string& text, std::ostream& err)
{
    // Up to 20000 pixels a side: a wall poster, and a bitmap that still fits in memory.
    constexpr int kLargest = 20000;
    int width = 0;
    int height = 0;
    const auto x = text.find('x');
    if (x != std::string::npos) {
        const char* end = text.data() + text.size();
        const auto w = std::from_chars(text.data(), text.data() + x, width);
        const auto h = std::from_chars(text.data() + x + 1, end, height);
        // Both numbers must use up their side of the first x. "1600x1200" gives 1600 by 1200,
        // while "800x600x2" stops at the second x and "x600" has no width, so both are refused.
        if (w.ec == std::errc() && w.ptr == text.data() + x && h.ec == std::errc() && h.ptr == end
            && width >= 1 && height >= 1 && width <= kLargest && height <= kLargest)
            return QSize(width, height);
    }
    err << "--size: expected WxH, each 1 to " << kLargest << " pixels, not \"" << text << "\"\n";
    return std::nullopt;
}

// The drawing needs a QGuiApplication; the command line never needs a display.
void ensureGuiApplication()
{
    // An application that already exists is used as it is; neither the platform nor the fonts are
    // touched then.
    if (QCoreApplication::instance())
        return;
    // The platform plugin is chosen while QGuiApplication is constructed, so the variable has to
    // be set before that. A value the user has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv, so they are static and declared before
    // it, which lets them outlive it.
    static int argc = 1;
    static char name[] = "zorvex-cli";
    static char* argv[] = { name, nullptr };
    static auto application = std::make_unique<QGuiApplication>(argc, argv);
    installChineseFonts();
}

} // namespace

int drawTimetables(const ExportOptions& options, std::ostream& out, std::ostream& err)
{
    std::optional<QSize> size;
    // Only a PNG needs a size; for a PDF the option is not looked at and size stays empty.
    if (!options.png.empty() && !(size = sizeNamed(options.size, err)))
        return kExitFailure;
    CzorvexDoc doc;
    if (!loadSchool(doc, options.input, err))
        return kExitFailure;
    const auto pages = pagesNamed(options, doc, err);
    if (!pages)
        return kExitFailure;
    if (doc.school().classList.empty()) {
        err << options.input << ": the school has no classes yet, so there is no timetable to draw\n";
        return kExitFailure;
    }
    // A PNG request for all pages, or for a master split into several grades, stops here. Past
    // this check front() is the one page to draw.
    if (!options.png.empty() && pages->size() != 1) {
        err << "export: a PNG holds one page; use --pdf for --page all or --grade-pages\n";
        return kExitFailure;
    }
    ensureGuiApplication();
    QString error;
    // An empty pdf means that png is the target, so size was set above and may be dereferenced in
    // this branch.
    const bool written = options.pdf.empty()
        ? render::exportPng(doc, pages->front(), *size, QString::fromStdString(options.png), error)
        : render::exportPdf(doc, *pages, QString::fromStdString(options.pdf), error);
    if (!written) {
        err << error.toStdString() << '\n';
        return kExitFailure;
    }
    if (options.pdf.empty())
        out << "wrote " << options.png << " (" << size->width() << "x" << size->height() << ")\n";
    else
        out << "wrote " << pages->size() << (pages->size() == 1 ? " page" : " pages") << " to " << options.pdf
            << '\n';
    return kExitOk;
}

} // namespace zorvex::cli
