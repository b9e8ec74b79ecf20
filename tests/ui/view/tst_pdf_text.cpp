#include "pdf_probe.h"
#include "view/layout/small_school.h"

#include "view/page_printing.h"
#include "view/render/font_setup.h"
#include "view/render/page_export.h"

#include "model/document.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using zorvex::testing::PdfProbe;
namespace layout = zorvex::layout;

// What a reader copying, searching or extracting our PDFs gets must be the
// characters drawn, whichever CJK face fontconfig hands the program: ctest
// runs this once with the fonts as installed and once with each CJK font
// package alone (ZORVEX_ONLY_FONT names the font that must then be embedded).
class TestPdfText : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    static QStringList names(const std::vector<std::string>& list)
    {
        QStringList result;
        for (const std::string& name : list)
            result << QString::fromStdString(name);
        return result;
    }

    // Every page title in page order, every teacher, class and subject name
    // and each expected cell, exactly; no radical look-alike anywhere.
    static void verifyText(const QString& pdf, const zorvex::CzorvexDoc& doc,
        const std::vector<layout::PageRequest>& pages, const QStringList& cells)
    {
        const QString text = PdfProbe::drawnText(pdf);
        QVERIFY2(PdfProbe::radicalIn(text).isEmpty(),
            qPrintable(PdfProbe::radicalIn(text) + QStringLiteral(" in ") + text));
        qsizetype from = 0;
        for (const layout::PageRequest& page : pages) {
            const QString title = QString::fromStdString(layout::pageTitle(doc, page));
            const qsizetype at = text.indexOf(title, from);
            QVERIFY2(at >= 0, qPrintable(title + QStringLiteral(" not in ") + text.mid(from)));
            from = at + title.size();
        }
        QStringList wanted = cells;
        for (const auto& teacher : doc.school().teacherList)
            wanted << QString::fromStdString(teacher->name);
        for (const auto& grade : doc.school().classList)
            wanted << QString::fromStdString(grade->name);
        wanted << names(doc.school().subjectList);
        for (const QString& name : wanted)
            QVERIFY2(text.contains(name), qPrintable(name + QStringLiteral(" not in ") + text));
        verifyEmbeddedFont(pdf);
    }

    static void verifyEmbeddedFont(const QString& pdf)
    {
        const QString only = qEnvironmentVariable("ZORVEX_ONLY_FONT");
        if (only.isEmpty())
            return;
        QProcess fonts;
        fonts.start(QStringLiteral("pdffonts"), { pdf });
        fonts.waitForFinished();
        const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
        QVERIFY2(list.contains(only), qPrintable(only + QStringLiteral(" not embedded:\n") + list));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!PdfProbe::available())
            ZORVEX_SKIP_OUTSIDE_CI("pdfinfo and pdftotext (poppler-utils) are not installed");
        const QString fontFile = qEnvironmentVariable("ZORVEX_ONLY_FONT_FILE");
        if (!fontFile.isEmpty() && !QFile::exists(fontFile))
            ZORVEX_SKIP_OUTSIDE_CI(qPrintable(fontFile + QStringLiteral(" is not installed")));
        zorvex::installChineseFonts();
    }
    // A font whose text could not be mended is warned of; with every font
    // here each must be.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("PDF text"))); }

    void sampleSchoolAllPages()
    {
        zorvex::CzorvexDoc doc;
        QVERIFY(doc.openFile(ZORVEX_SAMPLE_SCHOOL).ok());
        const auto pages = zorvex::render::allPages(doc);
        QString error;
        QVERIFY2(zorvex::render::exportPdf(doc, pages, path("sample.pdf"), error), qPrintable(error));
        verifyText(path("sample.pdf"), doc, pages, {});
    }

    // The look-alikes of 一二三文生小高黄马玉, and digits after letters,
    // which Noto CJK draws with glyphs of their own.
    void codedSchoolAllPagesAndOnePrinted()
    {
        zorvex::testing::SmallSchool school;
        school.doc.edit().schoolName() = "一二三文生小高黄马玉";
        school.doc.edit().schoolYear() = "2026学年度";
        school.addClass("S01").addClass("小一班").addClass("高二3班");
        auto& t01 = school.addTeacher("T01");
        zorvex::testing::SmallSchool::teach(t01, "S01", "C02", { { 1, 1 }, { 2, 3 } });
        zorvex::testing::SmallSchool::teach(t01, "小一班", "生物", { { 3, 2 } });
        auto& gao = school.addTeacher("高峰");
        zorvex::testing::SmallSchool::teach(gao, "高二3班", "文学", { { 4, 4 } });
        zorvex::testing::SmallSchool::teach(gao, "S01", "Y9", { { 5, 5 } });
        school.addTeacher("黄马玉");
        school.doc.edit().school().subjectList = { "C02", "生物", "文学", "Y9" };
        school.doc.edit().school().RelinkCourseItems();
        const QStringList cells = { QStringLiteral("C02◇S01"), QStringLiteral("生物◇小一班"),
            QStringLiteral("文学◇高二3班"), QStringLiteral("Y9◇S01") };

        const auto pages = zorvex::render::allPages(school.doc);
        QString error;
        QVERIFY2(zorvex::render::exportPdf(school.doc, pages, path("coded.pdf"), error), qPrintable(error));
        verifyText(path("coded.pdf"), school.doc, pages, cells);

        // Printing to a PDF file: T01's page.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path("printed.pdf"));
        const layout::PageRequest teacher { layout::PageKind::Teacher, 0, false };
        QCOMPARE(zorvex::printPage(printer, school.doc, teacher), QString());
        const QString printed = PdfProbe::drawnText(path("printed.pdf"));
        QVERIFY2(printed.contains(QStringLiteral("一二三文生小高黄马玉2026学年度T01老师课程表"))
                && printed.contains(QStringLiteral("C02◇S01"))
                && printed.contains(QStringLiteral("生物◇小一班")),
            qPrintable(printed));
        QVERIFY(PdfProbe::radicalIn(printed).isEmpty());
        verifyEmbeddedFont(path("printed.pdf"));
    }
};

QTEST_MAIN(TestPdfText)
#include "tst_pdf_text.moc"
