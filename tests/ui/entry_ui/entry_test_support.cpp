/*
 * Builds fixture schools for the entry screen tests through the model's own entry functions, and
 * stops the whole run with qFatal when an allocation or a placement is refused.
 */
#include "entry_test_support.h"

#include "model/entry_rules.h"

namespace zorvex::testing {

void addNames(CzorvexDoc& doc, std::initializer_list<const char*> teachers,
    std::initializer_list<const char*> classes, std::initializer_list<const char*> subjects)
{
    for (const char* name : teachers)
        AddName(doc.edit().school(), NameKind::Teacher, name);
    for (const char* name : classes)
        AddName(doc.edit().school(), NameKind::Class, name);
    for (const char* name : subjects)
        AddName(doc.edit().school(), NameKind::Subject, name);
}

CCourseItem& allocate(
    CzorvexDoc& doc, const char* teacher, const char* schoolClass, const char* subject, int lessons)
{
    if (auto refusal = AllocateCourse(doc.edit().school(), teacher, schoolClass, subject, lessons))
        qFatal("fixture allocation refused: %s", refusal->text.c_str());
    // The new item is read from the end of the teacher's courseItems, so this relies on a
    // successful allocation being appended there.
    return *doc.school().FindTeacherByName(teacher)->courseItems.back();
}

void place(CzorvexDoc& doc, CCourseItem& item, int period, int day)
{
    doc.edit().school().RelinkCourseItems();
    std::string log;
    if (!item.TryPlaceLesson(period, day, log))
        qFatal("fixture placement refused");
}

} // namespace zorvex::testing
