#include "model/cell_texts.h"
#include "model/edu_format.h"
#include "model/edu_io.h"
#include "model/gbk_codec.h"

#include <stdexcept>

namespace zorvex {
namespace {

struct TextError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class EduWriter {
public:
    std::string writeDocument(const School& school, std::string_view schoolName, std::string_view schoolYear)
    {
        writeCount(school.teacherList.size());
        for (const auto& teacher : school.teacherList)
            writeTeacher(*teacher);
        writeCount(school.classList.size());
        // The cell texts are computed here from the school alone (the rule is
        // at cellTextsToSave): no page shown in between changes them.
        const std::vector<CellTextGrid> cellTexts = cellTextsToSave(school);
        for (size_t i = 0; i < school.classList.size(); ++i)
            writeGrade(*school.classList[i], cellTexts[i]);
        writeCount(school.subjectList.size());
        for (const std::string& subject : school.subjectList)
            writeString(subject);
        writeI32(school.calendar.periodsPerDay);
        writeI32(school.calendar.daysPerWeek);
        writeI32(school.calendar.morningPeriods);
        writeString(schoolName);
        writeString(schoolYear);
        return std::move(out_);
    }

private:
    std::string out_;
    uint32_t nextIndex_ = 1;
    // Map index of each class once written; 0 until its first object.
    uint32_t teacherClass_ = 0;
    uint32_t courseItemClass_ = 0;
    uint32_t gradeClass_ = 0;

    // A school is mostly fixed-size numbers and flags (each course item's 63 slot
    // states): they are put into room made for a whole run at once rather
    // than appended a byte at a time.
    char* room(size_t bytes)
    {
        const size_t at = out_.size();
        out_.resize(at + bytes);
        return out_.data() + at;
    }
    static char* put32(char* at, uint32_t value)
    {
        // Four plain stores: the compiler merges them into one.
        at[0] = static_cast<char>(value);
        at[1] = static_cast<char>(value >> 8);
        at[2] = static_cast<char>(value >> 16);
        at[3] = static_cast<char>(value >> 24);
        return at + 4;
    }

    void writeU8(uint8_t value) { out_.push_back(static_cast<char>(value)); }
    void writeU16(uint16_t value)
    {
        char* at = room(2);
        at[0] = static_cast<char>(value);
        at[1] = static_cast<char>(value >> 8);
    }
    void writeU32(uint32_t value) { put32(room(4), value); }
    void writeI32(int32_t value) { writeU32(static_cast<uint32_t>(value)); }

    void writeCount(size_t count)
    {
        if (count < edu::kCountEscape) {
            writeU16(static_cast<uint16_t>(count));
        } else {
            writeU16(edu::kCountEscape);
            writeU32(static_cast<uint32_t>(count));
        }
    }

    void writeString(std::string_view utf8)
    {
        // Most of a class's cells have no text.
        if (utf8.empty()) {
            writeU8(0);
            return;
        }
        auto bytes = gbk::fromUtf8(utf8);
        if (!bytes)
            throw TextError(
                "“" + std::string(utf8) + "”中含有无法保存的字符“" + gbk::firstUnencodable(utf8) + "”");
        const size_t length = bytes->size();
        if (length < edu::kStringEscape8) {
            writeU8(static_cast<uint8_t>(length));
        } else if (length < edu::kWideStringMarker) {
            writeU8(edu::kStringEscape8);
            writeU16(static_cast<uint16_t>(length));
        } else {
            writeU8(edu::kStringEscape8);
            writeU16(edu::kStringEscape16);
            writeU32(static_cast<uint32_t>(length));
        }
        out_ += *bytes;
    }

    // A class is written in full at its first object and by index after that;
    // the index a tag carries decides between the short and the long form.
    void writeNewObjectTag(uint32_t& classIndex, std::string_view className)
    {
        if (classIndex == 0) {
            writeU16(edu::kNewClassTag);
            writeU16(edu::kSchema);
            writeU16(static_cast<uint16_t>(className.size()));
            out_ += className;
            classIndex = nextIndex_++;
        } else if (classIndex <= edu::kMaxShortIndex) {
            writeU16(static_cast<uint16_t>(edu::kNewObjectFlag | classIndex));
        } else {
            writeU16(edu::kLongTag);
            writeU32(edu::kLongNewObjectFlag | classIndex);
        }
        ++nextIndex_; // the object itself
    }

    void writeTeacher(const CCObTeacher& teacher)
    {
        writeNewObjectTag(teacherClass_, edu::kTeacherClass);
        writeCount(teacher.courseItems.size());
        for (const auto& item : teacher.courseItems)
            writeCourseItem(*item);
        writeString(teacher.name);
        char* at = room(kGridCells);
        for (uint8_t flag : teacher.busy)
            *at++ = static_cast<char>(flag != 0 ? 1 : 0);
    }

    void writeCourseItem(const CCourseItem& item)
    {
        writeNewObjectTag(courseItemClass_, edu::kCourseItemClass);
        writeCount(item.positions.size());
        char* at = room(item.positions.size() * 8);
        for (const Position& position : item.positions) {
            at = put32(at, static_cast<uint32_t>(position.period));
            at = put32(at, static_cast<uint32_t>(position.day));
        }
        writeString(item.teacherName);
        writeString(item.className);
        writeString(item.subjectName);
        writeI32(item.unplaced);
        at = room(size_t { kGridCells } * 4);
        for (int32_t value : item.slots)
            at = put32(at, static_cast<uint32_t>(value));
    }

    void writeGrade(const CCObGrade& grade, const CellTextGrid& cellTexts)
    {
        writeNewObjectTag(gradeClass_, edu::kGradeClass);
        writeString(grade.name);
        for (int period = 1; period <= kMaxPeriods; ++period) {
            for (int day = 1; day <= kMaxDays; ++day) {
                writeU8(grade.IsBusy(period, day) ? 1 : 0);
                writeString(cellTexts[CCObGrade::cellTextIndex(period, day)]);
            }
        }
    }
};

} // namespace

EduWriteResult writeEdu(const School& school, std::string_view schoolName, std::string_view schoolYear)
{
    EduWriteResult result;
    try {
        result.bytes = EduWriter().writeDocument(school, schoolName, schoolYear);
        result.bytes += writeEduExtension(school);
        result.ok = true;
    } catch (const TextError& error) {
        result.message = error.what();
    }
    return result;
}

} // namespace zorvex
