// The start-up switches: both spellings of each, and what is refused.
#include "framework/command_line.h"

#include <QTest>

using zorvex::StartupRequest;
using Action = StartupRequest::Action;

// Each test has a _data partner that fills a table; Qt Test calls the test once for each row, and
// a failure names the row.
class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void understood_data();
    void understood();
    void refused_data();
    void refused();
};

// Each row gives the arguments and the request expected from them. The action is kept as an int,
// so the enum needs no metatype declaration to serve as a column.
void CommandLineTest::understood_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("printer");
    QTest::newRow("nothing") << QStringList {} << int(Action::NewDocument) << QString() << QString();
    QTest::newRow("file") << QStringList { "学校.edu" } << int(Action::OpenFile) << "学校.edu" << QString();
    QTest::newRow("file with spaces") << QStringList { "/home/教务 处/a b.edu" } << int(Action::OpenFile)
                                      << "/home/教务 处/a b.edu" << QString();
    QTest::newRow("--print") << QStringList { "--print", "a.edu" } << int(Action::Print) << "a.edu"
                             << QString();
    QTest::newRow("/p") << QStringList { "/p", "a.edu" } << int(Action::Print) << "a.edu" << QString();
    // The slash form is accepted in either case.
    QTest::newRow("/P upper") << QStringList { "/P", "a.edu" } << int(Action::Print) << "a.edu" << QString();
    // The long form takes the printer first and the file second.
    QTest::newRow("--print-to") << QStringList { "--print-to", "办公室", "a.edu" } << int(Action::PrintTo)
                                << "a.edu"
                                << "办公室";
    QTest::newRow("--print-to=") << QStringList { "--print-to=办公室", "a.edu" } << int(Action::PrintTo)
                                 << "a.edu"
                                 << "办公室";
    // Here the order is the reverse, file and then printer, yet the result must equal that of the
    // --print-to rows. Treating both forms alike would swap a.edu and 办公室.
    QTest::newRow("/pt file printer")
        << QStringList { "/pt", "a.edu", "办公室" } << int(Action::PrintTo) << "a.edu"
        << "办公室";
    // After a bare -- nothing is read as an option, so a name starting with a dash can still be
    // opened.
    QTest::newRow("file named like an option")
        << QStringList { "--", "-x.edu" } << int(Action::OpenFile) << "-x.edu" << QString();
}

void CommandLineTest::understood()
{
    // The names must match the columns of the _data function, since QFETCH looks them up by name.
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, file);
    QFETCH(QString, printer);
    const StartupRequest request = zorvex::parseStartupArguments(arguments);
    // Checked first, so a refused row fails with the parser's own message rather than a mismatch
    // in the fields.
    QVERIFY2(request.error.isEmpty(), qPrintable(request.error));
    QCOMPARE(int(request.action), action);
    QCOMPARE(request.file, file);
    QCOMPARE(request.printer, printer);
}

void CommandLineTest::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("two files") << QStringList { "a.edu", "b.edu" };
    QTest::newRow("--print without file") << QStringList { "--print" };
    QTest::newRow("/p without file") << QStringList { "/p" };
    // The single value counts as the file, which leaves the printer missing.
    QTest::newRow("/pt without printer") << QStringList { "/pt", "a.edu" };
    QTest::newRow("--print-to without file") << QStringList { "--print-to", "办公室" };
    // x and a.edu would satisfy --print-to alone, so it is the combination that is refused.
    QTest::newRow("both print forms") << QStringList { "--print", "--print-to", "x", "a.edu" };
    // A valid file follows, so only the unknown switch can be the reason.
    QTest::newRow("unknown option") << QStringList { "--frobnicate", "a.edu" };
}

void CommandLineTest::refused()
{
    QFETCH(QStringList, arguments);
    const StartupRequest request = zorvex::parseStartupArguments(arguments);
    QVERIFY(!request.error.isEmpty());
    // An error must also carry the usage text, whatever the cause.
    QVERIFY(request.error.contains(QStringLiteral("用法")));
}

// Parsing handles strings only, so the test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
