/*
 * Holds one open timetable with its path and title, and runs loading, saving and scoped changes on
 * it. A change goes through an Edit handle; a depth counter lets nested handles share one step, so
 * the observer hears of the outermost opening and the final close only. Files and snapshots pass
 * through readEdu and writeEdu as bytes in memory. A remembered path marks a file whose rules
 * could not be read, and saveFile consults it before writing.
 */
#include "model/document.h"

#include "model/edu_format.h"
#include "model/edu_io.h"
#include "model/save_file.h"

#include <filesystem>
#include <utility>

namespace zorvex {

CzorvexDoc::Edit::Edit(CzorvexDoc& doc)
    : doc_(&doc)
{
}

// The moved-from handle is left null, so its destructor skips endEdit and the depth drops once per
// edit() call.
CzorvexDoc::Edit::Edit(Edit&& other) noexcept
    : doc_(std::exchange(other.doc_, nullptr))
{
}

CzorvexDoc::Edit::~Edit()
{
    if (doc_ != nullptr)
        doc_->endEdit();
}

School& CzorvexDoc::Edit::school()
{
    return doc_->school_;
}

std::string& CzorvexDoc::Edit::schoolName()
{
    return doc_->schoolName_;
}

std::string& CzorvexDoc::Edit::schoolYear()
{
    return doc_->schoolYear_;
}

// Leaves the guard on an unreadable file as it was, since the rules' outcome is not asked for
// here. Empty bytes count as success and still mark the records as replaced.
bool CzorvexDoc::Edit::restore(const std::string& bytes)
{
    if (!doc_->restore(bytes))
        return false;
    replacesRecords();
    return true;
}

void CzorvexDoc::Edit::replaceSchool(School school)
{
    doc_->school_ = std::move(school);
    // A school built elsewhere may not have its course items linked yet.
    doc_->school_.RelinkCourseItems();
    replacesRecords();
}

// The kind belongs to the whole nest: set through a nested handle, it makes the outermost close
// report Replaced, and it stays so until the next outermost edit.
void CzorvexDoc::Edit::replacesRecords()
{
    doc_->editKind_ = SchoolChangeKind::Replaced;
}

CzorvexDoc::Edit CzorvexDoc::edit(const std::string& stepName)
{
    // Only the step from depth 0 to 1 resets the kind and tells the observer, before the caller
    // has a handle to change anything with. A nested edit's name is dropped.
    if (editDepth_++ == 0) {
        editKind_ = SchoolChangeKind::Edited;
        if (observer_ != nullptr)
            observer_->editOpened(stepName);
    }
    return Edit(*this);
}

void CzorvexDoc::endEdit()
{
    // The depth drops before the observer is called, so isEditing() already answers false inside
    // editClosed.
    if (--editDepth_ == 0 && observer_ != nullptr)
        observer_->editClosed(editKind_);
}

bool CzorvexDoc::isModified() const
{
    return observer_ != nullptr && observer_->hasUnsavedChanges();
}

void CzorvexDoc::DeleteContents()
{
    school_.ClearRegistries();
}

bool CzorvexDoc::OnNewDocument()
{
    DeleteContents();
    path_.clear();
    title_ = kDefaultTitle;
    unreadRulesPath_.clear();
    rulesLeftOut_ = 0;
    return true;
}

void CzorvexDoc::setPath(const std::string& path)
{
    path_ = path;
    const auto slash = path.find_last_of('/');
    title_ = slash == std::string::npos ? path : path.substr(slash + 1);
}

DocFileResult CzorvexDoc::openFile(const std::string& path)
{
    std::string bytes;
    std::string error;
    if (!readWholeFile(path, bytes, error))
        return { DocFileStatus::CannotOpen, error };
    EduRulesStatus rules = EduRulesStatus::None;
    int leftOut = 0;
    // The rules' outcome goes into locals first, so a format error returns with path, title and
    // guard untouched.
    if (!restore(bytes, &rules, &leftOut))
        return { DocFileStatus::FormatError, "“" + path + "”\n" + std::string(edu::kFormatErrorMessage) };
    setPath(path);
    guardUnreadRules(path, rules);
    rulesLeftOut_ = leftOut;
    return {};
}

void CzorvexDoc::setPathName(const std::string& path)
{
    setPath(path);
    std::string bytes;
    std::string error;
    // A file gone or unreadable holds nothing a save could lose.
    guardUnreadRules(path, readWholeFile(path, bytes, error) ? readEdu(bytes).rules : EduRulesStatus::None);
}

void CzorvexDoc::guardUnreadRules(const std::string& path, EduRulesStatus rules)
{
    unreadRules_ = rules;
    unreadRulesPath_ = rulesUnread(rules) ? path : std::string();
}

bool CzorvexDoc::savingLosesRules(const std::string& path) const
{
    if (unreadRulesPath_.empty())
        return false;
    // The same file may be named another way (relative, through a link).
    std::error_code error;
    // With an error set, equivalent answers false and the comparison by name decides: "x/../a.edu"
    // and "a.edu" become the same absolute path.
    if (std::filesystem::equivalent(path, unreadRulesPath_, error))
        return true;
    // The file gone since: the same file only by its name.
    const auto normal = [](const std::string& name) {
        std::error_code ignored;
        return std::filesystem::absolute(name, ignored).lexically_normal();
    };
    return normal(path) == normal(unreadRulesPath_);
}

DocFileResult CzorvexDoc::saveFile(const std::string& path, bool loseUnreadRules)
{
    if (savingLosesRules(path) && !loseUnreadRules) {
        const char* why = unreadRules_ == EduRulesStatus::Newer ? "由较新版本的程序保存" : "已损坏";
        return { DocFileStatus::WouldLoseRules,
            "“" + path + "”中的排课规则无法读取（" + why
                + "）。\n保存到这个文件将丢失这些规则，课表本身不受影响。" };
    }
    EduWriteResult written = writeEdu(school_, schoolName_, schoolYear_);
    if (!written.ok)
        return { DocFileStatus::CannotWrite, "无法保存文件“" + path + "”：" + written.message };
    std::string error;
    if (!writeFileAtomically(path, written.bytes, error))
        return { DocFileStatus::CannotWrite, error };
    // Only a save over the guarded file lifts the guard; after a save elsewhere it still protects
    // the old file.
    if (savingLosesRules(path))
        unreadRulesPath_.clear();
    setPath(path);
    return {};
}

std::optional<std::string> CzorvexDoc::snapshot() const
{
    EduWriteResult written = writeEdu(school_, schoolName_, schoolYear_);
    if (!written.ok)
        return std::nullopt;
    return std::move(written.bytes);
}

bool CzorvexDoc::restore(const std::string& bytes, EduRulesStatus* rules, int* rulesLeftOut)
{
    EduReadResult read = readEdu(bytes);
    if (rules != nullptr)
        *rules = read.rules;
    if (rulesLeftOut != nullptr)
        *rulesLeftOut = read.rulesLeftOut;
    switch (read.status) {
    case EduReadStatus::FormatError:
        return false;
    case EduReadStatus::Empty:
        DeleteContents();
        return true;
    case EduReadStatus::Ok:
        break;
    }
    school_ = std::move(read.content.school);
    schoolName_ = std::move(read.content.schoolName);
    schoolYear_ = std::move(read.content.schoolYear);
    return true;
}

} // namespace zorvex
