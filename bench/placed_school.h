#pragma once

// A generated school with its lessons placed greedily, first free slot first,
// so its pages and files are as full as a scheduled school's.
#include "model/document.h"
#include "support/school_generator.h"

namespace zorvex::bench {

inline CzorvexDoc placedSchool(int classes)
{
    CzorvexDoc doc;
    {
        CzorvexDoc::Edit edit = doc.edit();
        edit.replaceSchool(testing::generateSchool({ .classes = classes }));
        edit.schoolName() = "澄川市第一中学";
        edit.schoolYear() = "2026-2027学年度";
        School& school = edit.school();
        const Calendar& calendar = school.calendar;
        std::string failureLog;
        for (auto& teacher : school.teacherList)
            for (auto& item : teacher->courseItems)
                for (int p = 1; p <= calendar.periodsPerDay && item->unplaced > 0; ++p)
                    for (int d = 1; d <= calendar.daysPerWeek && item->unplaced > 0; ++d)
                        item->TryPlaceLesson(p, d, failureLog);
    }
    return doc;
}

} // namespace zorvex::bench
