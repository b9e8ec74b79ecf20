#pragma once

// Every command number of the program, the one list the window, the view,
// the screens and their tests share: what the menus, the toolbar, the popup
// menus and the accelerators send. Each action carries its number as its
// objectName.
namespace zorvex::CommandId {

// File
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintDirect = 57608; // prints the page shown without asking
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFileMruFirst = 57616; // 57616..57631 open a recent file
inline constexpr int kFileMruLast = 57631;
// Teaching tasks in from a spreadsheet, timetables out to one, the template
inline constexpr int kImportTasks = 32850;
inline constexpr int kExportTimetables = 32851;
inline constexpr int kSaveTaskTemplate = 32852;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;

// Edit (undo and redo; the others are accelerators without a handler of their own)
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditUndo = 57643;
inline constexpr int kEditRedo = 57644;
inline constexpr int kNextPane = 57680;
inline constexpr int kPrevPane = 57681;

// The school's data and the arrangement (dialogs of their own)
inline constexpr int kTeacherInput = 32773;
inline constexpr int kSubjectInput = 32783;
inline constexpr int kClassInput = 32786;
inline constexpr int kViewModify = 32791;
inline constexpr int kAllocateCourses = 32793;
inline constexpr int kArrangeCourses = 32796;
inline constexpr int kSchoolSummary = 32805;
inline constexpr int kBasicDataWizard = 32820;

// The name lists' and the allocation list's popup menus
inline constexpr int kDeleteSubjects = 32785;
inline constexpr int kDeleteClasses = 32788;
inline constexpr int kDeleteAllocations = 32794;
inline constexpr int kDeleteTeachers = 32798;
inline constexpr int kTeacherAllocationReport = 32801;
inline constexpr int kClassAllocationReport = 32802;

// Help
inline constexpr int kHomePage = 32821;
inline constexpr int kAuthorProfile = 32840;
inline constexpr int kTutorial = 32841;

// The view's pages, paging and zoom
inline constexpr int kMasterTimetable = 32829;
inline constexpr int kClassTimetable = 32831;
inline constexpr int kTeacherTimetable = 32832;
inline constexpr int kPreviousPage = 32835;
inline constexpr int kNextPage = 32836;
inline constexpr int kZoomIn = 32844;
inline constexpr int kZoomOut = 32845;

// Numbers of this program's own, in no range the resources use
inline constexpr int kPrintAllTeachers = 32870;
inline constexpr int kPrintAllClasses = 32871;
inline constexpr int kPageKindChoice = 32872; // toolbar: 总表 / 教师 / 班级
inline constexpr int kPagePicker = 32873; // toolbar: which teacher or class
inline constexpr int kFitWindow = 32874; // the whole page in the window again
inline constexpr int kScheduleRules = 32875; // 排课规则: 连堂, 合班, 场地, 教师限制, 教研活动...

} // namespace zorvex::CommandId
