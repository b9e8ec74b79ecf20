/*
 * Turns the start-up arguments into a StartupRequest in two passes. The shell's slash switches are
 * first rewritten into long options, with their file names set aside; QCommandLineParser then
 * reads the result, and the files and options found are checked against each other.
 */
#include "framework/command_line.h"

#include <QCommandLineParser>

namespace zorvex {

namespace {

// The action stays NewDocument and the file empty, so callers must look at error first.
StartupRequest failure(const QString& message)
{
    StartupRequest request;
    request.error = message;
    return request;
}

// Rewrites the shell's "/p FILE" and "/pt FILE PRINTER" into the long options,
// so one parser reads both forms. False when a switch lacks its arguments.
bool rewriteShellSwitches(const QStringList& arguments, QStringList& rewritten, QStringList& files)
{
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        // Whole arguments are compared, so a path such as "/path/a.edu" is no switch and passes
        // through as a file name.
        if (argument.compare(QLatin1String("/p"), Qt::CaseInsensitive) == 0) {
            if (index + 1 >= arguments.size())
                return false;
            rewritten << QStringLiteral("--print");
            // Kept out of rewritten, so that a name starting with a dash is not taken for an
            // option.
            files << arguments.at(++index);
        } else if (argument.compare(QLatin1String("/pt"), Qt::CaseInsensitive) == 0) {
            if (index + 2 >= arguments.size())
                return false;
            files << arguments.at(index + 1);
            // The printer comes second in the shell's form but is the option's value: "/pt a.edu
            // Laser" becomes "--print-to Laser", with a.edu in files.
            rewritten << QStringLiteral("--print-to") << arguments.at(index + 2);
            index += 2;
        } else {
            rewritten << argument;
        }
    }
    return true;
}

} // namespace

StartupRequest parseStartupArguments(const QStringList& arguments)
{
    const QString usage
        = QStringLiteral("用法：zorvex [文件.edu] | --print 文件.edu | --print-to 打印机 文件.edu");
    // The parser skips the first entry as the program name, which arguments does not contain.
    QStringList rewritten { QStringLiteral("zorvex") };
    QStringList shellFiles;
    if (!rewriteShellSwitches(arguments, rewritten, shellFiles))
        return failure(QStringLiteral("命令行缺少文件名或打印机名。\n") + usage);

    QCommandLineParser parser;
    // Makes "-print" mean "--print" instead of five one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption print(QStringLiteral("print"));
    const QCommandLineOption printTo(QStringLiteral("print-to"), QString(), QStringLiteral("printer"));
    parser.addOptions({ print, printTo });
    if (!parser.parse(rewritten))
        return failure(QStringLiteral("无法识别的命令行参数。\n") + usage);

    // Files from both forms are counted together, so "/p a.edu b.edu" is refused for naming two.
    const QStringList files = shellFiles + parser.positionalArguments();
    if (files.size() > 1 || (parser.isSet(print) && parser.isSet(printTo)))
        return failure(QStringLiteral("命令行只能指定一个文件和一种打印方式。\n") + usage);

    StartupRequest request;
    request.file = files.value(0);
    if (parser.isSet(printTo)) {
        request.action = StartupRequest::Action::PrintTo;
        request.printer = parser.value(printTo);
    } else if (parser.isSet(print)) {
        request.action = StartupRequest::Action::Print;
    } else if (!request.file.isEmpty()) {
        request.action = StartupRequest::Action::OpenFile;
    }
    // Only a new document can do without a file; a bare "--print" ends here.
    if (request.action != StartupRequest::Action::NewDocument && request.file.isEmpty())
        return failure(QStringLiteral("命令行缺少文件名。\n") + usage);
    if (request.action == StartupRequest::Action::PrintTo && request.printer.isEmpty())
        return failure(QStringLiteral("命令行缺少打印机名。\n") + usage);
    return request;
}

} // namespace zorvex
