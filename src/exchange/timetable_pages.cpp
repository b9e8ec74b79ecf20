#include "exchange/timetable_pages.h"

#include "exchange/sheet_names.h"
#include "exchange/task_entries.h"
#include "exchange/timetable_export.h"

namespace zorvex::exchange {

std::vector<NamedPage> timetablePages(const CzorvexDoc& doc)
{
    const auto requests = layout::everyPage(doc);
    std::vector<std::string> wanted;
    for (const layout::PageRequest& request : requests) {
        switch (request.kind) {
        case layout::PageKind::Master:
            wanted.emplace_back(kMasterSheetName);
            break;
        case layout::PageKind::Class:
            wanted.push_back(doc.school().classList[request.index]->name);
            break;
        case layout::PageKind::Teacher:
            wanted.push_back(doc.school().teacherList[request.index]->name + "老师");
            break;
        }
    }
    const auto names = uniqueSheetNames(wanted, { kTaskSheetName, kMarkSheetName });
    std::vector<NamedPage> pages;
    for (size_t i = 0; i < requests.size(); ++i) {
        // A sheet has room to run down: the master goes one class a row, grade
        // by grade, and so prints a grade a page at a readable size.
        const bool master = requests[i].kind == layout::PageKind::Master;
        pages.push_back({ names[i],
            master ? layout::masterTableByGrade(doc.school(), doc.GetSchoolHeading())
                   : layout::pageTable(
                       layout::pageContent(doc.school(), doc.GetSchoolHeading(), requests[i])) });
    }
    return pages;
}

} // namespace zorvex::exchange
