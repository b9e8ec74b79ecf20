#pragma once

#include "scheduling/item_arrays.h"
#include "scheduling/mark_deletion.h"
#include "scheduling/mark_selection.h"
#include "scheduling/scheduler.h"

#include <span>
#include <string>
#include <string_view>

namespace zorvex {

inline constexpr std::string_view kNothingToScheduleMessage = "课程还没有分配,无课可排!";
inline constexpr std::string_view kSelectBeforeMarkingMessage = "请先选择要安排的课程,再设排课条件标记";
inline constexpr std::string_view kSelectBeforeDeletingMessage = "先选定要删除标记的课程,再删除";
inline constexpr std::string_view kSelectBeforeDeletingCaption = "未选定课程";
inline constexpr std::string_view kNoCourseItemsMessage
    = "目前还变有可操作的课程项，请先分好课再设置排课条件标记";

// What the arrangement dialog does to the school while it is open, without
// the window: it owns the course list's items (rowItems) and the scheduler's
// order (runOrder), both built once when it opens, and the delete options the
// user last confirmed. Rows are indexes into rowItems. The window shows the
// messages above where an operation answers that it did nothing; the
// operations append their failure lines to the string the window hands in,
// which it shows at the end of each user action.
//
// The session holds pointers into the school it was built over but not the
// school itself: each operation that changes it is handed that same school,
// so the caller decides where the change happens (the window: inside one
// edit of the document).
class ArrangementSession {
public:
    explicit ArrangementSession(School& school);
    ArrangementSession(const ArrangementSession&) = delete;
    ArrangementSession& operator=(const ArrangementSession&) = delete;

    const std::vector<CCourseItem*>& rowItems() const { return arrays_.rowItems; }
    const std::vector<CCourseItem*>& runOrder() const { return arrays_.runOrder; }
    int itemCount() const { return arrays_.size(); }

    void setProgressCallback(Scheduler::ProgressCallback callback) { progress_ = std::move(callback); }
    // "自动编排": false when there is no course item (kNothingToScheduleMessage).
    bool Run(School& school, std::string& failureLog);
    // The hidden "修正" button.
    void runRepairs(School& school, std::string& failureLog);

    // One WM_TREE_MARK applied to the selected rows; a lesson it would assign
    // against the school's rules is refused with the rule's words.
    LeafUpdate applyTreeMark(const School& school, std::span<const int> selectedRows, int code, int period,
        int day, std::string& failureLog);

    DeleteMarkOptions& deleteOptions() { return deleteOptions_; }
    // "删除选择课程标记" once confirmed, with the remembered options.
    void deleteSelectedMarks(School& school, std::span<const int> selectedRows, std::string& failureLog);
    // "删除全部课程标记" once confirmed: every row, then runOrder from rowItems.
    void deleteAllMarks(School& school, std::string& failureLog);

private:
    ItemArrays arrays_;
    Scheduler::ProgressCallback progress_;
    DeleteMarkOptions deleteOptions_;

    // Each pass and each repair works out afresh what it sorts and indexes,
    // so a scheduler per press acts as one kept for the session would.
    Scheduler schedulerFor(School& school);

    std::vector<CCourseItem*> itemsOf(std::span<const int> rows) const;
};

} // namespace zorvex
