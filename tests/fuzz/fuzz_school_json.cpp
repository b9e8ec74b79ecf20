// Any text thrown at the school JSON reader: it must answer, never crash, and
// the school it builds from what it accepts must dump to a JSON that imports
// without a refusal to the same .edu bytes.
#include "exchange/school_json_dump.h"
#include "exchange/school_json_import.h"
#include "model/edu_io.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace zorvex;

std::string bytesOf(const CzorvexDoc& doc)
{
    const EduWriteResult written = writeEdu(doc.school(), doc.schoolName(), doc.schoolYear());
    if (!written.ok)
        std::abort();
    return written.bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const exchange::SchoolJsonRead read = exchange::readSchoolJson(text);
    if (!read.school)
        return 0;
    CzorvexDoc doc;
    exchange::applySchoolDescription(*read.school, doc, exchange::ApplyMode::KeepAccepted);

    const exchange::SchoolJsonRead again = exchange::readSchoolJson(exchange::schoolJsonText(doc));
    if (!again.school)
        std::abort();
    CzorvexDoc copy;
    if (!exchange::applySchoolDescription(*again.school, copy, exchange::ApplyMode::AllOrNothing).changed)
        std::abort();
    if (bytesOf(copy) != bytesOf(doc))
        std::abort();
    return 0;
}
