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
    EduReadResult read = readEdu(bytes);
    switch (read.status) {
    case EduReadStatus::FormatError:
        return { DocFileStatus::FormatError, std::string(edu::kFormatErrorMessage) };
    case EduReadStatus::Empty:
        DeleteContents();
        break;
    case EduReadStatus::Ok: {
        std::string failureLog = std::move(school.failureLog);
        school = std::move(read.content.school);
        school.failureLog = std::move(failureLog);
        schoolName = std::move(read.content.schoolName);
        schoolYear = std::move(read.content.schoolYear);
        break;
    }
    }
    setPath(path);
    modified_ = false;
    return {};
}

DocFileResult CzorvexDoc::SaveFile(const std::string& path)
{
    EduWriteResult written = writeEdu(school, schoolName, schoolYear);
    if (!written.ok)
        return { DocFileStatus::CannotWrite, "无法保存文件“" + path + "”：" + written.error };
    std::string error;
    if (!writeFileAtomically(path, written.bytes, error))
        return { DocFileStatus::CannotWrite, error };
    setPath(path);
    modified_ = false;
    return {};
}

} // namespace zorvex
