// Any byte string thrown at the reader: it must answer, never crash, and what
// it accepts must write back to bytes that read again to the same bytes.
#include "model/edu_io.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    zorvex::EduReadResult first = zorvex::readEdu(bytes);
    if (first.status != zorvex::EduReadStatus::Ok)
        return 0;
    const zorvex::EduWriteResult written
        = zorvex::writeEdu(first.content.school, first.content.schoolName, first.content.schoolYear);
    if (!written.ok)
        std::abort();
    zorvex::EduReadResult second = zorvex::readEdu(written.bytes);
    if (second.status != zorvex::EduReadStatus::Ok)
        std::abort();
    const zorvex::EduWriteResult again
        = zorvex::writeEdu(second.content.school, second.content.schoolName, second.content.schoolYear);
    if (again.bytes != written.bytes)
        std::abort();
    return 0;
}
