/*
 * Moves one lesson of a class or teacher to another slot, or swaps two, and writes the changed
 * timetable to the output path. The request's form is checked before the document is opened; the
 * move is then checked against the school, applied and saved. Each refusal returns before the
 * save, so nothing is written for it.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/subcommands.h"

#include "scheduling/lesson_moves.h"
#include "scheduling/move_warnings.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

namespace zorvex::cli {
namespace {

// The same value main returns for a command line that cannot be parsed, so a script sees both
// kinds of misuse alike.
constexpr int kExitUsage = 2;

// "P,D", both from 1; anything else (spaces, signs, a third number) is refused
// rather than guessed at.
std::optional<int> parseNumber(std::string_view part)
{
    // Three digits at most keep the value within 999, so the conversion below cannot overflow and
    // its result needs no check. Leading zeros pass: "03" gives 3.
    if (part.empty() || part.size() > 3
        || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    std::from_chars(part.data(), part.data() + part.size(), value);
    return value;
}

std::optional<Position> parseSlot(std::string_view text)
{
    // The split is at the first comma: "3,2" gives period 3 and day 2, while "3,2,1" leaves "2,1"
    // as its second part, which parseNumber refuses for the comma in it.
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> period = parseNumber(text.substr(0, comma));
    const std::optional<int> day = parseNumber(text.substr(comma + 1));
    if (!period || !day)
        return std::nullopt;
    return Position { *period, *day };
}

std::optional<MoveCheck> checkRequest(
    const School& school, const MoveRequest& request, Position from, Position to, std::ostream& err)
{
    // Relies on runMove having made sure that just one of the two names is set. An empty answer
    // means the name is unknown and err already says so; a known name with a forbidden move comes
    // back as a check that is not ok.
    if (!request.className.empty()) {
        if (school.FindClassByName(request.className) == nullptr) {
            err << "没有名为" << request.className << "的班级\n";
            return std::nullopt;
        }
        return CheckClassMove(school, request.className, from, to);
    }
    const CCObTeacher* teacher = school.FindTeacherByName(request.teacherName);
    if (teacher == nullptr) {
        err << "没有名为" << request.teacherName << "的教师\n";
        return std::nullopt;
    }
    return CheckTeacherMove(school, *teacher, from, to);
}

} // namespace

int runMove(const MoveRequest& request, std::ostream& out, std::ostream& err)
{
    // The two tests are equal when both names are given and when neither is, so one comparison
    // refuses both cases. The option parser already keeps the two apart, but it lets a command
    // line with neither through.
    if (request.className.empty() == request.teacherName.empty()) {
        err << "请用 --class 或 --teacher 指明一个班级或一位教师\n";
        return kExitUsage;
    }
    const std::optional<Position> from = parseSlot(request.from);
    const std::optional<Position> to = parseSlot(request.to);
    if (!from || !to) {
        // Shows the slot that failed: when from was read, the fault must lie in to; when both are
        // bad, from is shown.
        err << "节次应写作 节,星期（都从 1 起），例如 3,2：" << (from ? request.to : request.from) << '\n';
        return kExitUsage;
    }

    CzorvexDoc doc;
    if (!openTimetable(doc, request.inputPath, err))
        return kExitFailure;
    // The whole command is one change of the school.
    CzorvexDoc::Edit edit = doc.edit();
    School& school = edit.school();
    const std::optional<MoveCheck> check = checkRequest(school, request, *from, *to, err);
    if (!check)
        return kExitFailure;
    if (!check->ok()) {
        err << check->refusal << '\n';
        return kExitFailure;
    }
    // Comes after the ok() test because move is read only for a check that passed. --force lifts
    // this one refusal; those above stand with or without it.
    if (check->move->movesAssignedLesson() && !request.force) {
        err << check->move->assignedLessonNames() << "是直接指定的课，加 --force 才能移动\n";
        return kExitFailure;
    }
    // Said of the week before the move, as the window shows it in yellow.
    const std::string warning = MoveWarning(school, *check->move);
    std::string failureLog;
    ApplyMove(*check->move, failureLog);
    if (!failureLog.empty()) {
        // The check rules out every refusal of the placement operations; a
        // line here means the file's bookkeeping was already inconsistent.
        err << failureLog;
        return kExitFailure;
    }
    if (!saveTimetable(doc, request.outputPath, err))
        return kExitFailure;
    // Told only after the save has succeeded, so this line on out means the file was written.
    out << DescribeMove(*check->move) << '\n';
    if (!warning.empty())
        err << "注意：" << warning << '\n';
    return kExitOk;
}

void addMoveCommand(CLI::App& app, ChosenCommand& command)
{
    auto request = std::make_shared<MoveRequest>();
    auto* move
        = app.add_subcommand("move", "move a class's or a teacher's lesson to another slot, or swap two");
    move->add_option("FILE", request->inputPath, "timetable (.edu)")->required();
    auto* moveClass = move->add_option("--class", request->className, "the class whose lesson moves");
    move->add_option("--teacher", request->teacherName, "the teacher whose lesson moves")
        ->excludes(moveClass);
    move->add_option("--from", request->from, "the lesson's slot: period,day (from 1)")->required();
    move->add_option("--to", request->to, "the target slot: period,day (from 1)")->required();
    move->add_option("-o,--output", request->outputPath, "timetable to write (.edu)")->required();
    move->add_flag("--force", request->force, "also move directly assigned lessons");
    move->callback(
        [request, &command] { command = [request] { return runMove(*request, std::cout, std::cerr); }; });
}

} // namespace zorvex::cli
