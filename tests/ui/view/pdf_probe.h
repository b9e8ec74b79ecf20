#pragma once

#include "support/skips.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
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
    // The first page's size in points, as pdfinfo reads it ("842 x 595" is
    // A4 landscape); empty when it cannot tell.
    static QSizeF pageSize(const QString& path)
    {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), { path });
        info.waitForFinished();
        const QRegularExpression size(
            QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+)"), QRegularExpression::MultilineOption);
        const auto match = size.match(QString::fromUtf8(info.readAllStandardOutput()));
        return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                                : QSizeF();
    }
    static bool landscape(const QString& path)
    {
        const QSizeF size = pageSize(path);
        return size.width() > size.height();
    }
    // Text with all white space removed, so words split by layout still match;
    // exactly as extracted, as a reader copying or searching it gets it.
    static QString text(const QString& path) { return extract({ path, QStringLiteral("-") }); }
    // The same in drawing order: each text whole, even a name stacked one
    // character a line in a narrow cell.
    static QString drawnText(const QString& path)
    {
        return extract({ QStringLiteral("-raw"), path, QStringLiteral("-") });
    }
    // The first character of text in U+2E80..U+2FDF (CJK and Kangxi radicals,
    // look-alikes of common ideographs), or an empty string.
    static QString radicalIn(const QString& text)
    {
        for (const QChar c : text)
            if (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF)
                return QString(c);
        return {};
    }

private:
    static QString extract(const QStringList& arguments)
    {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), arguments);
        text.waitForFinished();
        QString result = QString::fromUtf8(text.readAllStandardOutput());
        result.remove(QRegularExpression(QStringLiteral("\\s")));
        return result;
    }
};

} // namespace zorvex::testing
