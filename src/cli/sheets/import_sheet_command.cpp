#include "cli/cli_support.h"
#include "cli/commands.h"

#include "exchange/task_file.h"

#include <ostream>

namespace zorvex::cli {

int runImportSheet(const ImportSheetRequest& request, std::ostream& out, std::ostream& err)
{
    CzorvexDoc doc;
    if (!request.intoPath.empty() && !openTimetable(doc, request.intoPath, err))
        return kExitFailure;
    exchange::TaskImportResult result;
    CzorvexDoc::Edit edit = doc.edit();
    if (auto problem = exchange::importTaskFile(request.sheetPath, edit.school(), result)) {
        err << *problem << '\n';
        return kExitFailure;
    }
    for (const auto& refusal : result.refused)
        err << request.sheetPath << "：" << exchange::refusalLine(refusal) << '\n';
    if (!result.refused.empty() && !request.allowRefused) {
        err << "有 " << result.refused.size() << " 行未能导入，没有写出 " << request.outputPath
            << "（加 --allow-refused 可只导入其余各行）\n";
        return kExitRefused;
    }
    if (!saveTimetable(doc, request.outputPath, err))
        return kExitFailure;
    out << "imported " << result.teachers.size() << " teachers, " << result.classes.size() << " classes, "
        << result.subjects.size() << " subjects, " << result.allocations.size() << " allocations, "
        << result.marks.size() << " marks into " << request.outputPath;
    if (!result.refused.empty())
        out << " (" << result.refused.size() << " rows refused)";
    out << '\n';
    return kExitOk;
}

} // namespace zorvex::cli
