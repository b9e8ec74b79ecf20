/*
 * Decodes a school document from a tagged binary archive and refuses it at the first thing that
 * does not fit. readEdu() runs one EduReader over the bytes; the reader moves a single position
 * forward and works down from counts and strings to readRef(), which resolves an object tag and
 * lets a lambda read the record's body. Class definitions and new objects share one numbered list,
 * so records must be read in exactly the stream's order, or later tags resolve to the wrong entry.
 * A fault is thrown as FormatError and becomes a result status in readEdu(), which also hands the
 * bytes after the document to the extension reader.
 */
#include "model/cell_texts.h"
#include "model/edu_format.h"
#include "model/edu_io.h"
#include "model/gbk_codec.h"

#include <cstring>
#include <stdexcept>

namespace zorvex {
namespace {

// Carries a refusal from any depth of the reader up to readEdu(), which catches it.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class RecordKind { Teacher, CourseItem, Grade };

// One entry of the archive's running map: a class definition or an object.
struct MapEntry {
    bool isClass = false;
    RecordKind kind = RecordKind::Teacher;
    // Not owned. The record lives on the heap behind a unique_ptr, so its address stays the same
    // while that pointer is moved into its list. Null for a class entry.
    const void* object = nullptr;
    // Length of the body in the stream, nested records included; each back-reference to the record
    // is charged this much.
    size_t bodySize = 0;
    // Stays false while the body is being read, so a nested record cannot refer back to its own
    // unfinished parent.
    bool complete = false;
};

// What an object reference in the stream asks for.
struct ObjectTag {
    bool isNew = false;
    uint32_t index = 0; // class index of a new object, or map index of an existing one
};

class EduReader {
public:
    explicit EduReader(std::string_view bytes)
        : data_(bytes)
        , cloneBudget_(bytes.size())
    {
        map_.emplace_back(); // index 0 stands for the null pointer
    }

    // Fills the school in stream order. Validation waits until the end because the course items
    // inside the teachers name classes that come later in the stream.
    SchoolFile readDocument()
    {
        SchoolFile file;
        School& school = file.school;
        // The minimum sizes are those of the shortest element: a record reference takes at least
        // its two-byte tag, a string at least its one length byte.
        const uint32_t teachers = readCount(2);
        for (uint32_t i = 0; i < teachers; ++i)
            school.teacherList.push_back(readTeacherRef());
        const uint32_t classes = readCount(2);
        for (uint32_t i = 0; i < classes; ++i)
            school.classList.push_back(readGradeRef());
        const uint32_t subjects = readCount(1);
        for (uint32_t i = 0; i < subjects; ++i)
            school.subjectList.push_back(readString());
        school.calendar.periodsPerDay = readI32();
        school.calendar.daysPerWeek = readI32();
        school.calendar.morningPeriods = readI32();
        file.schoolName = readString();
        file.schoolYear = readString();
        validate(school);
        return file;
    }

    size_t offset() const { return pos_; }

private:
    std::string_view data_;
    size_t pos_ = 0;
    std::vector<MapEntry> map_;
    // Back-references are resolved by copying; their copies may not outgrow
    // the file itself, or a small file could ask for unbounded memory.
    size_t cloneBudget_;

    size_t remaining() const { return data_.size() - pos_; }

    // Compares with what is left instead of adding to pos_, so a 64-bit length from the file
    // cannot overflow a sum. Reads call this before they advance, which keeps pos_ from passing
    // the end.
    void need(uint64_t bytes) const
    {
        if (bytes > remaining())
            throw FormatError("the file ends early");
    }

    template <typename T> T readLittleEndian()
    {
        need(sizeof(T));
        T value = 0;
        // Each byte goes through uint8_t so that a char above 0x7F is not sign-extended, and is
        // widened to T before the shift. The bytes 34 12 read as uint16_t give 0x34 | 0x12 << 8 =
        // 0x1234.
        for (size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<T>(static_cast<T>(static_cast<uint8_t>(data_[pos_ + i])) << (8 * i));
        pos_ += sizeof(T);
        return value;
    }
    uint8_t readU8() { return readLittleEndian<uint8_t>(); }
    uint16_t readU16() { return readLittleEndian<uint16_t>(); }
    uint32_t readU32() { return readLittleEndian<uint32_t>(); }
    uint64_t readU64() { return readLittleEndian<uint64_t>(); }
    int32_t readI32() { return static_cast<int32_t>(readU32()); }

    std::string_view take(uint64_t bytes)
    {
        need(bytes);
        std::string_view out = data_.substr(pos_, static_cast<size_t>(bytes));
        pos_ += static_cast<size_t>(bytes);
        return out;
    }

    // An element count; each element needs at least minElementSize bytes, so a
    // count the rest of the file cannot hold is refused before anything is sized.
    uint32_t readCount(size_t minElementSize)
    {
        uint32_t count = readU16();
        if (count == edu::kCountEscape)
            count = readU32();
        // Multiplied in 64 bits: 4,000,000,000 positions of 8 bytes need 32,000,000,000 bytes,
        // which 32 bits would cut down to 1,935,228,928.
        need(static_cast<uint64_t>(count) * minElementSize);
        return count;
    }

    // Each wider length is read only when the shorter one holds its escape value. A length of 300
    // does not fit the first byte, so the stream holds the escape byte and then 300 as a u16.
    uint64_t readNarrowLength(uint8_t first)
    {
        if (first != edu::kStringEscape8)
            return first;
        const uint16_t length16 = readU16();
        if (length16 == edu::kWideStringMarker)
            return UINT64_MAX; // tells the caller the text is UTF-16
        if (length16 != edu::kStringEscape16)
            return length16;
        const uint32_t length32 = readU32();
        if (length32 != edu::kStringEscape32)
            return length32;
        const uint64_t length64 = readU64();
        // This value is the UTF-16 signal returned above, so a real length may not use it.
        if (length64 == UINT64_MAX)
            throw FormatError("impossible string length");
        return length64;
    }

    // The wide form's own length: u8, then u16 after 0xFF, then u32 after u16 0xFFFF.
    uint64_t readWideLength()
    {
        const uint8_t length8 = readU8();
        if (length8 != edu::kStringEscape8)
            return length8;
        const uint16_t length16 = readU16();
        if (length16 != edu::kStringEscape16)
            return length16;
        return readU32();
    }

    // Both forms become code page 936 bytes before the conversion to UTF-8, so wide text passes
    // through that code page too.
    std::string readString()
    {
        const uint64_t length = readNarrowLength(readU8());
        std::string gbkText;
        if (length == UINT64_MAX) {
            // At most 32 bits, so doubling it cannot overflow. take() comes before the buffer is
            // sized, so a length beyond the file is refused without allocating for it.
            const uint64_t units = readWideLength();
            const std::string_view raw = take(units * 2);
            std::u16string utf16(static_cast<size_t>(units), u'\0');
            for (size_t i = 0; i < utf16.size(); ++i)
                utf16[i] = static_cast<char16_t>(
                    static_cast<uint8_t>(raw[2 * i]) | (static_cast<uint8_t>(raw[2 * i + 1]) << 8));
            gbkText = gbk::fromUtf16Lossy(utf16);
        } else {
            gbkText = std::string(take(length));
        }
        auto utf8 = gbk::toUtf8(gbkText);
        if (!utf8)
            throw FormatError("text that is not code page 936");
        return std::move(*utf8);
    }

    static RecordKind kindOfClassName(std::string_view name)
    {
        if (name == edu::kTeacherClass)
            return RecordKind::Teacher;
        if (name == edu::kCourseItemClass)
            return RecordKind::CourseItem;
        if (name == edu::kGradeClass)
            return RecordKind::Grade;
        throw FormatError("unknown class name");
    }

    void readClassDefinition()
    {
        if (readU16() != edu::kSchema)
            throw FormatError("schema other than 1");
        const uint16_t length = readU16();
        if (length >= edu::kMaxClassNameLength)
            throw FormatError("class name too long");
        MapEntry entry;
        entry.isClass = true;
        entry.kind = kindOfClassName(take(length));
        // Takes the next index in the same numbering as the objects, and only once the name has
        // proved to be a known one.
        map_.push_back(entry);
    }

    // The special values are compared whole before the flag bit is tested; one that had the bit
    // set would otherwise be taken for a class index.
    ObjectTag readTag()
    {
        const uint16_t tag = readU16();
        if (tag == edu::kNullTag)
            throw FormatError("null pointer where a record is expected");
        if (tag == edu::kNewClassTag) {
            readClassDefinition();
            // The definition just read is the last entry, and the object after it takes the next
            // index. At the start of an archive the first teacher's class is 1 and the teacher
            // itself is 2.
            return { true, static_cast<uint32_t>(map_.size() - 1) };
        }
        if (tag == edu::kLongTag) {
            const uint32_t longTag = readU32();
            if (longTag & edu::kLongNewObjectFlag)
                return { true, longTag & ~edu::kLongNewObjectFlag };
            // A long tag of 0 gets through here; existingObject() refuses it as a null pointer.
            return { false, longTag };
        }
        if (tag & edu::kNewObjectFlag)
            return { true, static_cast<uint32_t>(tag & ~edu::kNewObjectFlag) };
        return { false, tag };
    }

    // Checks the class a new object's tag names; returns the object's map index.
    size_t enterNewObject(uint32_t classIndex, RecordKind expected, const void* object)
    {
        if (classIndex == 0 || classIndex >= map_.size())
            throw FormatError("class index out of range");
        const MapEntry& classEntry = map_[classIndex];
        if (!classEntry.isClass)
            throw FormatError("class tag points at an object");
        if (classEntry.kind != expected)
            throw FormatError("record of the wrong class");
        MapEntry entry;
        entry.kind = expected;
        entry.object = object;
        // Added before the body is read, so that records nested in it get higher indexes.
        // classEntry must not be used after this, since push_back may move the entries.
        map_.push_back(entry);
        return map_.size() - 1;
    }

    // Takes an index and not a reference, because nested records may have made map_ grow in the
    // meantime.
    void finishObject(size_t index, size_t bodyStart)
    {
        map_[index].complete = true;
        map_[index].bodySize = pos_ - bodyStart;
    }

    // The returned reference holds only until the next entry is added. Each call lowers the
    // budget: with 1000 bytes left, a 400-byte record can be referred to twice, and the third time
    // 400 > 200 is refused.
    const MapEntry& existingObject(uint32_t index, RecordKind expected)
    {
        if (index == 0)
            throw FormatError("null pointer where a record is expected");
        if (index >= map_.size())
            throw FormatError("object index out of range");
        const MapEntry& entry = map_[index];
        if (entry.isClass)
            throw FormatError("object reference points at a class");
        if (entry.kind != expected)
            throw FormatError("record of the wrong class");
        if (!entry.complete)
            throw FormatError("reference to a record still being read");
        if (entry.bodySize > cloneBudget_)
            throw FormatError("back-references larger than the file");
        cloneBudget_ -= entry.bodySize;
        return entry;
    }

    // A new object is created, numbered and then filled by readBody. A back-reference gives a
    // separate copy without a map index of its own, so the caller owns its record either way.
    template <typename Record, typename ReadBody>
    std::unique_ptr<Record> readRef(RecordKind kind, ReadBody readBody)
    {
        const ObjectTag tag = readTag();
        if (!tag.isNew) {
            const auto* original = static_cast<const Record*>(existingObject(tag.index, kind).object);
            if constexpr (std::is_same_v<Record, CCObTeacher>)
                return original->Clone();
            else
                return std::make_unique<Record>(*original);
        }
        auto record = std::make_unique<Record>();
        const size_t index = enterNewObject(tag.index, kind, record.get());
        const size_t bodyStart = pos_;
        readBody(*record);
        finishObject(index, bodyStart);
        return record;
    }

    std::unique_ptr<CCObTeacher> readTeacherRef()
    {
        return readRef<CCObTeacher>(RecordKind::Teacher, [this](CCObTeacher& teacher) {
            const uint32_t items = readCount(2);
            for (uint32_t i = 0; i < items; ++i)
                teacher.courseItems.push_back(readCourseItemRef());
            teacher.name = readString();
            for (int cell = 0; cell < kGridCells; ++cell)
                teacher.busy[cell] = readU8() != 0 ? 1 : 0;
        });
    }

    std::unique_ptr<CCourseItem> readCourseItemRef()
    {
        return readRef<CCourseItem>(RecordKind::CourseItem, [this](CCourseItem& item) {
            const uint32_t count = readCount(8);
            // Sized in one step, which is acceptable because readCount() has already matched the
            // count with the bytes left, at 8 per position.
            item.positions.resize(count);
            for (Position& position : item.positions) {
                position.period = readI32();
                position.day = readI32();
            }
            item.teacherName = readString();
            item.className = readString();
            item.subjectName = readString();
            item.unplaced = readI32();
            for (int cell = 0; cell < kGridCells; ++cell)
                item.slots[cell] = readI32();
        });
    }

    std::unique_ptr<CCObGrade> readGradeRef()
    {
        return readRef<CCObGrade>(RecordKind::Grade, [this](CCObGrade& grade) {
            grade.name = readString();
            // Periods run outside and days inside, and each cell's busy byte is followed directly
            // by its text. Swapping the loops would put the values in the wrong cells.
            for (int period = 1; period <= kMaxPeriods; ++period) {
                for (int day = 1; day <= kMaxDays; ++day) {
                    grade.busy.at(period, day) = readU8() != 0 ? 1 : 0;
                    grade.cellText(period, day) = readString();
                }
            }
        });
    }

    // A foreign file may describe what this program never writes. Whatever
    // would make an operation address a cell outside the grid, or leave a
    // course item without its class, is refused.
    static void validate(const School& school)
    {
        const Calendar& calendar = school.calendar;
        if (calendar.periodsPerDay < 1 || calendar.periodsPerDay > kMaxPeriods)
            throw FormatError("periods per day outside 1..9");
        if (calendar.daysPerWeek < 1 || calendar.daysPerWeek > kMaxDays)
            throw FormatError("days per week outside 1..7");
        for (const auto& teacher : school.teacherList) {
            for (const auto& item : teacher->courseItems) {
                for (const Position& position : item->positions) {
                    if (position.period < 0 || position.period > kMaxPeriods || position.day < 0
                        || position.day > kMaxDays)
                        throw FormatError("lesson position outside the grid");
                }
                if (school.FindClassByName(item->className) == nullptr)
                    throw FormatError("course item of a class the file does not hold");
            }
        }
    }
};

} // namespace

EduReadResult readEdu(std::string_view bytes)
{
    EduReadResult result;
    if (bytes.empty()) {
        result.status = EduReadStatus::Empty;
        return result;
    }
    // Declared outside the try block because the handler asks it for the offset.
    EduReader reader(bytes);
    try {
        result.content = reader.readDocument();
        result.content.school.RelinkCourseItems();
        // Starts at the first byte after the document; when nothing follows, the view is empty.
        // The extension's own status is passed on separately, and the document still counts as Ok.
        const EduExtensionRead extension
            = readEduExtension(bytes.substr(reader.offset()), result.content.school);
        result.extension = extension.status;
        result.rules = extension.rules;
        result.rulesLeftOut = extension.rulesLeftOut;
        settleCellTexts(result.content.school);
        result.status = EduReadStatus::Ok;
    } catch (const FormatError& error) {
        result.status = EduReadStatus::FormatError;
        // The offset is where reading stopped. For a fault found by validate() that is the end of
        // the document, not the place of the bad value.
        result.detail = std::string(error.what()) + " (near byte " + std::to_string(reader.offset()) + ")";
        result.content = SchoolFile {};
    }
    return result;
}

} // namespace zorvex
