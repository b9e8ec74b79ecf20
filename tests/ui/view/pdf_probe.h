#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

namespace zorvex::testing {

// What poppler's tools read from a PDF: its page count and its text.
struct PdfProbe {
    static bool available()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
            && !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    }
    static int pages(const QString& path)
    {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), { path });
        info.waitForFinished();
        for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n'))
            if (line.startsWith(QStringLiteral("Pages:")))
                return line.mid(6).trimmed().toInt();
        return -1;
    }
    // Text with all white space removed, so words split by layout still match,
    // in compatibility form: the CJK fonts map some ideographs to the look-alike
    // radicals (⼀ for 一), which NFKC folds back.
    static QString text(const QString& path)
    {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), { path, QStringLiteral("-") });
        text.waitForFinished();
        QString result = QString::fromUtf8(text.readAllStandardOutput());
        result.remove(QRegularExpression(QStringLiteral("\\s")));
        return result.normalized(QString::NormalizationForm_KC);
    }
};

} // namespace zorvex::testing
