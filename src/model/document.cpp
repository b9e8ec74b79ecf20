#include "model/document.h"

#include "model/edu_format.h"
#include "model/edu_io.h"
#include "model/save_file.h"

namespace zorvex {

void CzorvexDoc::DeleteContents()
{
    school.ClearRegistries();
}

bool CzorvexDoc::OnNewDocument()
{
    DeleteContents();
    path_.clear();
    title_ = kDefaultTitle;
    modified_ = false;
    return true;
}

void CzorvexDoc::setPath(const std::string& path)
{
    path_ = path;
    const auto slash = path.find_last_of('/');
    title_ = slash == std::string::npos ? path : path.substr(slash + 1);
}

DocFileResult CzorvexDoc::OpenFile(const std::string& path)
{
    std::string bytes;
    std::string error;
    if (!readWholeFile(path, bytes, error))
        return { DocFileStatus::CannotOpen, error };
    if (!Restore(bytes))
        return { DocFileStatus::FormatError, "“" + path + "”\n" + std::string(edu::kFormatErrorMessage) };
    setPath(path);
    modified_ = false;
    return {};
}

DocFileResult CzorvexDoc::SaveFile(const std::string& path)
{
    EduWriteResult written = writeEdu(school, schoolName, schoolYear);
    if (!written.ok)
        return { DocFileStatus::CannotWrite, "无法保存文件“" + path + "”：" + written.message };
    std::string error;
    if (!writeFileAtomically(path, written.bytes, error))
        return { DocFileStatus::CannotWrite, error };
    setPath(path);
    modified_ = false;
    return {};
}

std::optional<std::string> CzorvexDoc::Snapshot() const
{
    EduWriteResult written = writeEdu(school, schoolName, schoolYear);
    if (!written.ok)
        return std::nullopt;
    return std::move(written.bytes);
}

bool CzorvexDoc::Restore(const std::string& bytes)
{
    EduReadResult read = readEdu(bytes);
    switch (read.status) {
    case EduReadStatus::FormatError:
        return false;
    case EduReadStatus::Empty:
        DeleteContents();
        return true;
    case EduReadStatus::Ok:
        break;
    }
    std::string failureLog = std::move(school.failureLog);
    school = std::move(read.content.school);
    school.failureLog = std::move(failureLog);
    schoolName = std::move(read.content.schoolName);
    schoolYear = std::move(read.content.schoolYear);
    return true;
}

} // namespace zorvex
