/*
 * Holds the Chinese captions, hints, questions and warnings of the arrangement workspace as UTF-8
 * constants. The dialogs turn them into QString with QString::fromUtf8 and fill numbered places
 * such as %1 with arg, so a changed text must keep its places and their numbers. Some button
 * captions also serve as the names of undo steps and in report titles.
 */
#pragma once

// The arrangement workspace's own texts (UTF-8), used exactly as they stand.
namespace zorvex::arrange_text {

inline constexpr const char* kCaption = "编排课程 [预排特殊课程，设定排课条件，自动编排课程]";
// Teacher, class, subject, lessons per week.
inline constexpr const char* kRowFormat = "  %1 → %2 %3课 %4节";
// These two rows fill the course list when the school has no teachers; no course item stands
// behind them.
inline constexpr const char* kNoTeacherRow1 = " 请先在“课程分配”中为教师分配课程后";
inline constexpr const char* kNoTeacherRow2 = " 再在此“手工排课”中指定相关排课条件标记";

// Shown until a marking mode is clicked; from then on the hint of that mode takes its place.
inline constexpr const char* kInitialHint
    = "　①设定条件，实现“XX课程XX安排在星期X第X节”的语法，指明什么课应该(或禁止)在什么时候上。\n"
      "    ②所有教师和班级的条件都设置好后，再按“自动编排”按钮，让软件根据你设置的条件自动安排课程。";
inline constexpr const char* kPriorityHint
    = "  “优先安排”是指保证不与其他课程有冲突的前提下，电脑自动编排时优先考虑已选择课程的放置范围。\n"
      "    例如：若我们把“体育”优先安排在某天下午，电脑自动编排时会尽量把“体育”安排在当天下午，冲突除外。";
inline constexpr const char* kForbidHint = "    "
                                           "“禁止安排”，设定某些课程的禁区，让电脑自动编排时避免把该课程安排"
                                           "在禁止的课节内，本操作与“指定安排”相反。\n"
                                           "    例如：张三老师的体育课禁止安排在星期一第一节、星期五第一节……";
inline constexpr const char* kAssignHint
    = "    “指定安排”与“禁止安排”相反，手工把某课程分别指定在某课节内。\n"
      "    例如：张三老师的体育课分别指定在星期二第四节、星期五第五节……";

inline constexpr const char* kPriorityCaption = "优先";
// The chosen form goes on the button of the current mode, the short form on the other two.
inline constexpr const char* kPriorityChosenCaption = "优先安排在>>>";
inline constexpr const char* kForbidCaption = "禁止";
inline constexpr const char* kForbidChosenCaption = "禁止安排在>>>";
inline constexpr const char* kAssignCaption = "指定";
inline constexpr const char* kAssignChosenCaption = "分别指定在>>>";

// Also names the run's step on the change path and heads its report, so changing it changes those
// too.
inline constexpr const char* kRunButton = "自动编排";
// This caption and the next also name the steps their buttons record.
inline constexpr const char* kDeleteSelectedButton = "删除选择课程标记";
inline constexpr const char* kDeleteAllButton = "删除全部课程标记";
inline constexpr const char* kRepairButton = "修正";
inline constexpr const char* kCompleteButton = "补排";
inline constexpr const char* kBalanceButton = "均衡优化";
inline constexpr const char* kHintPlaceholder = "静态";
// %1 is the number of course rows selected, including any the list hides.
inline constexpr const char* kSelectedCount = "已选 %1 项";
inline constexpr const char* kOnlySelected = "只看已选";
inline constexpr const char* kClearSelection = "全部取消";
// Before a mark goes onto the items of more than one teacher.
inline constexpr const char* kManyTeachersQuestion
    = "这次标记会加到 %1 位教师的课程上：%2。\n\n确实要给他们都加上吗？";
// Before a step that places lessons, when the rules leave some no room.
inline constexpr const char* kRuleProblemsQuestion
    = "按现在的排课规则，有些课程一定排不上：\n\n%1\n\n可在“排课规则”或“分配课程”中修改。仍要排课吗？";

// Handed to the delete dialog as its warning, as is the next one for the whole school.
inline constexpr const char* kDeleteSelectedWarning
    = "警告：\n①你将要删除左边选择框内所选择课程设置的条件标记。\n②删除后将不可再恢复，请谨慎操作！";
inline constexpr const char* kDeleteAllWarning
    = "警告：\n①你将要删除全校所有课程设置的条件标记。\n②删除后将不可再恢复，请谨慎操作！";

inline constexpr const char* kDeleteCaption = "删除排课条件标记[可多选]";
inline constexpr const char* kDeleteDefaultWarning = "警告：\n删除的排课条件标记将不可恢复，请谨慎！";
inline constexpr const char* kDeletePriority = "删除优先标记";
inline constexpr const char* kDeleteForbidden = "删除禁止标记";
inline constexpr const char* kDeleteAssigned = "删除直接指定的标记";
inline constexpr const char* kDeletePlaced = "删除自动编排的标记";
inline constexpr const char* kOk = "确定";
inline constexpr const char* kCancel = "取消";

inline constexpr const char* kFailureListCaption = "编排不成功列表";

} // namespace zorvex::arrange_text
