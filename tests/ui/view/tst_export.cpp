/*
 * Runs the command-line drawing of timetables and the workbook and CSV writers, then reads back
 * the files they leave on disk. The school saved by initTestCase serves the tests that give no
 * input; the others build a school of their own and save it first, because the drawing starts from
 * a file. PDF pages are read through PdfProbe, a PNG through QImage and the sheets of a workbook
 * through libzip. Everything lands in one temporary directory shared by the tests, so a new test
 * needs file names of its own, or an old output may pass for its result.
 */
#include "pdf_probe.h"

#include "cli/drawing/timetable_drawing.h"
#include "exchange/timetable_export.h"
#include "view/layout/small_school.h"

#include "model/document.h"
#include "view/render/font_setup.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>
#include <string>

#include <zip.h>

using zorvex::cli::ExportOptions;
using zorvex::testing::PdfProbe;

// The temporary directory is a member, so it outlives the single tests and is deleted with its
// contents when the test object goes.
class TestExport : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Path of the shared school, set in initTestCase: two teachers and two classes. The page count
    // of 5 and the messages about bad requests rest on these numbers.
    QString school_;

    // Builds a path without creating anything. The name is taken as UTF-8, which the Chinese file
    // names below need.
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    // Takes the options by value, so filling in the shared school leaves the caller's copy alone
    // and a test can change one field and run again. Answers the exit code: 0 when drawn, 1 when
    // refused.
    int run(ExportOptions options, std::string* errors = nullptr)
    {
        std::ostringstream out;
        // New streams for each run: the text handed back replaces that of an earlier run and is
        // not added to it.
        std::ostringstream err;
        if (options.input.empty())
            options.input = school_.toStdString();
        const int code = zorvex::cli::drawTimetables(options, out, err);
        if (errors)
            *errors = err.str();
        return code;
    }

    // The XML of the workbook's nth sheet (from 1), empty when it has none.
    static QString sheetXml(const std::string& book, int sheet)
    {
        int error = 0;
        // An archive that cannot be opened gives the same empty string as a missing sheet.
        zip_t* archive = zip_open(book.c_str(), ZIP_RDONLY, &error);
        if (!archive)
            return {};
        const std::string name = "xl/worksheets/sheet" + std::to_string(sheet) + ".xml";
        QByteArray bytes;
        if (zip_file_t* part = zip_fopen(archive, name.c_str(), 0)) {
            char buffer[4096];
            // The count is signed because zip_fread answers -1 on failure and 0 at the end; both
            // stop the loop. A sheet of 5000 bytes takes at least two reads of this buffer.
            zip_int64_t read = 0;
            while ((read = zip_fread(part, buffer, sizeof buffer)) > 0)
                bytes.append(buffer, static_cast<qsizetype>(read));
            zip_fclose(part);
        }
        zip_close(archive);
        return QString::fromUtf8(bytes);
    }

private Q_SLOTS:
    // Qt Test calls this once before the first test, so the fonts and the shared school are there
    // for whichever test is run alone.
    void initTestCase()
    {
        zorvex::installChineseFonts();
        zorvex::testing::SmallSchool school;
        school.addClass("一班").addClass("二班");
        school.doc.edit().schoolName() = "澄川市实验小学";
        auto& zhang = school.addTeacher("张伟");
        zorvex::testing::SmallSchool::teach(zhang, "一班", "语文", { { 1, 1 } });
        // 王芳 has no lesson but still counts as a teacher and gets a page.
        school.addTeacher("王芳");
        school_ = path("school.edu");
        QVERIFY(school.doc.saveFile(school_.toStdString()).ok());
    }

    void allPagesGoIntoOnePdfMasterTeachersThenClasses()
    {
        if (!PdfProbe::available())
            ZORVEX_SKIP_OUTSIDE_CI("pdfinfo and pdftotext (poppler-utils) are not installed");
        // The fields in order: input (empty for the shared school), page, PDF path, PNG path, PNG
        // size, two left empty here, and then, where given, a grade a page and a class a row.
        QCOMPARE(run({ {}, "all", path("all.pdf").toStdString(), {}, {}, {}, {} }), 0);
        // One master, two teachers and two classes: 1 + 2 + 2 = 5.
        QCOMPARE(PdfProbe::pages(path("all.pdf")), 5);
        const QString text = PdfProbe::text(path("all.pdf"));
        const QStringList titles = { QStringLiteral("澄川市实验小学课程总表"),
            QStringLiteral("澄川市实验小学张伟老师课程表"), QStringLiteral("澄川市实验小学王芳老师课程表"),
            QStringLiteral("澄川市实验小学一班课程表"), QStringLiteral("澄川市实验小学二班课程表") };
        // Each search starts where the last title ended, so the titles must come in this order and
        // not merely be somewhere in the text.
        qsizetype from = 0;
        for (const QString& title : titles) {
            const qsizetype at = text.indexOf(title, from);
            QVERIFY2(at >= 0, qPrintable(title));
            from = at + title.size();
        }
        QVERIFY(text.contains(QStringLiteral("语文◇张伟")));
        // Hei, Song and Kai each embedded once: no text fell back to another face.
        QFile pdf(path("all.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // FontFile2 is the PDF key under which a TrueType font program is embedded, so counting it
        // in the raw bytes counts the embedded fonts.
        QCOMPARE(pdf.readAll().count("/FontFile2"), 3);
    }

    // --grade-pages draws the master a grade a page, --class-rows a class a
    // row, as the window prints it when so chosen; PDF pages are landscape.
    void masterOneGradeAPageAClassARow()
    {
        if (!PdfProbe::available())
            ZORVEX_SKIP_OUTSIDE_CI("pdfinfo and pdftotext (poppler-utils) are not installed");
        zorvex::testing::SmallSchool school;
        // The two classes of 初一 are not neighbours. Two pages come out only if classes are
        // gathered by grade; a new page at each change of grade would give three.
        school.addClass("初一(1)班").addClass("初二(1)班").addClass("初一(2)班");
        zorvex::testing::SmallSchool::teach(school.addTeacher("张伟"), "初二(1)班", "数学", { { 1, 1 } });
        const std::string graded = path("graded.edu").toStdString();
        QVERIFY(school.doc.saveFile(graded).ok());
        // The two flags at the end are a grade a page and a class a row.
        ExportOptions options { graded, "master", path("grades.pdf").toStdString(), {}, {}, {}, {}, true,
            true };
        QCOMPARE(run(options), 0);
        QCOMPARE(PdfProbe::pages(path("grades.pdf")), 2);
        QVERIFY(PdfProbe::landscape(path("grades.pdf")));
        const QString text = PdfProbe::drawnText(path("grades.pdf"));
        // The school has neither name nor year, so a placeholder stands before the grade in the
        // title. Drawing order matters here: the first title must open the text and the second
        // come later.
        const qsizetype second = text.indexOf(QStringLiteral("未设置学校名称和年度初二课程总表"));
        QVERIFY2(text.indexOf(QStringLiteral("未设置学校名称和年度初一课程总表")) == 0 && second > 0,
            qPrintable(text));
        // A class a row: each day's periods across, each period's lessons under its numeral.
        QVERIFY2(text.indexOf(QStringLiteral("星期一一数学二三四五六星期二")) > second, qPrintable(text));

        options.page = "all";
        QCOMPARE(run(options), 0);
        // Two grade pages, one teacher and three classes, so 6. The grade setting still holds when
        // the master is drawn among the other pages.
        QCOMPARE(PdfProbe::pages(path("grades.pdf")), 2 + 1 + 3);

        std::string errors;
        // Even the master alone is refused as a PNG here, since a grade a page makes two pages of
        // it.
        QCOMPARE(run({ graded, "master", {}, path("g.png").toStdString(), "800x600", {}, {}, true, false },
                     &errors),
            1);
        QVERIFY2(
            QString::fromStdString(errors).contains(QStringLiteral("a PNG holds one page")), errors.c_str());
    }

    void pngIsOnePageOfTheAskedSize()
    {
        QCOMPARE(run({ {}, "class:1", {}, path("class.png").toStdString(), "900x600", {}, {} }), 0);
        const QImage image(path("class.png"));
        QCOMPARE(image.size(), QSize(900, 600));
        // The table's left border runs down the page's left edge at x = 20.
        QCOMPARE(image.pixelColor(20, 300), QColor(Qt::black));
        // Ten pixels further out the page is still blank, so the black above is the border line
        // and not a filled area.
        QCOMPARE(image.pixelColor(10, 300), QColor(Qt::white));
    }

    // Each row is one request with a part of the message it must give. The columns are fetched by
    // name in the test below.
    void badRequestsAreToldAndWriteNothing_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("png");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown page") << "teachers"
                                      << "" << false << "expected master, teacher:N";
        // Teachers and classes are counted from 1, so 0 is as far outside as 3 is for two classes.
        QTest::newRow("teacher 0") << "teacher:0"
                                   << "" << false << "the school has 2 teachers";
        QTest::newRow("class beyond") << "class:3"
                                      << "" << false << "the school has 2 classes";
        // The number must be the whole rest of the text: reading the 1 and dropping the x would
        // draw the first class instead of refusing.
        QTest::newRow("class not a number") << "class:1x"
                                            << "" << false << "the school has 2 classes";
        QTest::newRow("png of all") << "all"
                                    << "800x600" << true << "a PNG holds one page";
        QTest::newRow("png without size") << "master"
                                          << "" << true << "--size: expected WxH";
        // Well formed, yet refused with the same message as a missing size, so the size has an
        // upper bound too.
        QTest::newRow("png too large") << "master"
                                       << "90000x10" << true << "--size: expected WxH";
    }
    void badRequestsAreToldAndWriteNothing()
    {
        QFETCH(QString, page);
        QFETCH(QString, size);
        QFETCH(bool, png);
        QFETCH(QString, message);
        const QString output = path(png ? "bad.png" : "bad.pdf");
        // Both output paths start empty and just the one the row asks for is filled in, so the
        // request names a single output.
        ExportOptions options { {}, page.toStdString(), {}, {}, size.toStdString(), {}, {} };
        (png ? options.png : options.pdf) = output.toStdString();
        std::string errors;
        QCOMPARE(run(options, &errors), 1);
        QVERIFY2(QString::fromStdString(errors).contains(message), errors.c_str());
        // A refused request must not leave an empty or half-drawn file behind.
        QVERIFY(!QFile::exists(output));
    }

    void schoolWithoutClassesOrUnreadableFileIsRefused()
    {
        // A new document has no classes. It can be saved and read, so the refusal comes from its
        // content and not from the file.
        zorvex::CzorvexDoc empty;
        QVERIFY(empty.saveFile(path("empty.edu").toStdString()).ok());
        std::string errors;
        QCOMPARE(
            run({ path("empty.edu").toStdString(), "master", path("e.pdf").toStdString(), {}, {}, {}, {} },
                &errors),
            1);
        QVERIFY(QString::fromStdString(errors).contains(QStringLiteral("no classes")));
        // The output name is used again, as neither run may create it; the check at the end covers
        // both.
        QCOMPARE(
            run({ path("missing.edu").toStdString(), "master", path("e.pdf").toStdString(), {}, {}, {}, {} },
                &errors),
            1);
        QVERIFY(!errors.empty());
        QVERIFY(!QFile::exists(path("e.pdf")));
    }

    // A double and a lesson of two classes taught together read the same in
    // the PDF as on the page, and the workbook merges the double's two cells
    // (the CSV files, which cannot merge, hold its text in both).
    void doublesAndGroupsReadAlikeInEveryExport()
    {
        if (!PdfProbe::available())
            ZORVEX_SKIP_OUTSIDE_CI("pdfinfo and pdftotext (poppler-utils) are not installed");
        zorvex::testing::SmallSchool school;
        school.addClass("初一(1)班").addClass("初一(2)班");
        auto& wang = school.addTeacher("王芳");
        // Pairs are period, then day: periods 1 and 2 of day 1, which makes the double. 张伟's { 4,
        // 2 } below is a single lesson on day 2.
        zorvex::testing::SmallSchool::teach(wang, "初一(1)班", "体育", { { 1, 1 }, { 2, 1 } });
        zorvex::testing::SmallSchool::teach(wang, "初一(2)班", "体育", { { 1, 1 }, { 2, 1 } });
        zorvex::testing::SmallSchool::teach(school.addTeacher("张伟"), "初一(1)班", "语文", { { 4, 2 } });
        // The double is set for 初一(1)班 alone. 初一(2)班 is tied to it by the rule below, and its
        // cells are expected to be merged as well.
        school.doc.edit().school().rules.doubles = { { { "王芳", "初一(1)班", "体育", 0 }, 1, true } };
        school.doc.edit().school().rules.together
            = { { { { "王芳", "初一(1)班", "体育", 0 }, { "王芳", "初一(2)班", "体育", 0 } }, "", true } };
        const std::string file = path("together.edu").toStdString();
        QVERIFY(school.doc.saveFile(file).ok());

        QCOMPARE(run({ file, "all", path("together.pdf").toStdString(), {}, {}, {}, {} }), 0);
        // Each text once: a double's is drawn once over its two periods.
        const QString text = PdfProbe::drawnText(path("together.pdf"));
        // The teacher's page names both classes in one text, while the page of each class names
        // the other one. A count of 2 would mean the double was drawn once a period.
        QCOMPARE(text.count(QStringLiteral("体育◇初一(1)班合初一(2)班")), 1);
        QCOMPARE(text.count(QStringLiteral("体育◇王芳合初一(2)班")), 1);
        QCOMPARE(text.count(QStringLiteral("体育◇王芳合初一(1)班")), 1);
        QCOMPARE(text.count(QStringLiteral("体育(合)")), 2);
        QVERIFY(text.contains(QStringLiteral("语文◇张伟")));

        // The workbook and the CSV files are written from the file read back, so the rules must
        // also survive saving and opening.
        zorvex::CzorvexDoc reopened;
        QVERIFY(reopened.openFile(file).ok());
        const std::string book = path("together.xlsx").toStdString();
        // The writer answers an error text, empty on success; comparing the texts shows the reason
        // when it fails.
        QCOMPARE(QString::fromStdString(zorvex::exchange::writeTimetableWorkbook(reopened, book)), QString());
        // Sheets in order: 总课表 (a class a row), 初一(1)班, 初一(2)班, 王芳老师, 张伟老师.
        const QString master = sheetXml(book, 1);
        // With a class a row the periods run across, so the double joins columns B and C, in row 3
        // for the first class and row 4 for the second.
        QVERIFY2(master.contains(QStringLiteral("<mergeCell ref=\"B3:C3\"/>"))
                && master.contains(QStringLiteral("<mergeCell ref=\"B4:C4\"/>")),
            qPrintable(master));
        // On the sheets of the two classes and of 王芳 the periods run down, so the same double
        // joins rows 2 and 3 of column B, the first day.
        for (int sheet : { 2, 3, 4 })
            QVERIFY2(sheetXml(book, sheet).contains(QStringLiteral("<mergeCell ref=\"B2:B3\"/>")),
                qPrintable(QString::number(sheet)));
        QVERIFY(!sheetXml(book, 5).contains(QStringLiteral("mergeCell")));

        const std::string csv = path("together-csv").toStdString();
        QCOMPARE(QString::fromStdString(zorvex::exchange::writeTimetableCsv(reopened, csv)), QString());
        QFile page(path("together-csv/初一(1)班.csv"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        // The text has a line break inside its cell and stands twice, once for each period of the
        // double.
        QCOMPARE(QString::fromUtf8(page.readAll()).count(QStringLiteral("体育◇王芳\n合 初一(2)班")), 2);
    }

    void unwritableOutputIsToldNotReportedAsSuccess()
    {
        std::string errors;
        // The folder does not exist, so the file cannot be created although the request itself is
        // good.
        QCOMPARE(
            run({ {}, "master", path("no-such-folder/x.pdf").toStdString(), {}, {}, {}, {} }, &errors), 1);
        QVERIFY2(QString::fromStdString(errors).contains(QStringLiteral("无法写入文件")), errors.c_str());
    }
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
