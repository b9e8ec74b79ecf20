// The page's lines drawn as filled rectangles where that is exact must set
// the very pixels QPainter's own line drawing sets, on every kind of image
// the page is painted on and wherever the lines fall.
#include "view/render/page_rules.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QTest>

#include <functional>
#include <vector>

using zorvex::layout::Line;

namespace {

// Every pen the page uses, across and along, both ways round, from a dot to
// longer than a screen, partly and wholly off the image, and a diagonal.
std::vector<Line> linesToTry()
{
    std::vector<Line> lines;
    for (int pen = 1; pen <= 3; ++pen)
        for (int length : { 0, 1, 2, 3, 49, 72, 98, 101, 107, 999, 1892, 2600 }) {
            const int at = 7 + 13 * pen + length % 11;
            lines.push_back({ { at, at }, { at + length, at }, pen });
            lines.push_back({ { at + length, at + 40 }, { at, at + 40 }, pen });
            lines.push_back({ { at + 60, at }, { at + 60, at + length }, pen });
            lines.push_back({ { at + 90, at + length }, { at + 90, at }, pen });
            lines.push_back({ { -5, at + 5 }, { length - 5, at + 5 }, pen });
        }
    lines.push_back({ { 30, 30 }, { 230, 130 }, 1 });
    return lines;
}

// The lines as QPainter strokes them, the way the page drew them before.
void strokeAll(QPainter& painter, const std::vector<Line>& lines)
{
    for (const Line& line : lines) {
        painter.setPen(QPen(Qt::black, line.penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawLine(line.from.x, line.from.y, line.to.x, line.to.y);
    }
}

} // namespace

class TestPageRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rulesSetTheSamePixelsAsStrokedLines_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QPoint>("scroll");
        QTest::addColumn<bool>("clipped");
        const auto layer = int(QImage::Format_ARGB32_Premultiplied);
        const auto picture = int(QImage::Format_RGB32);
        QTest::newRow("exported picture") << picture << QColor(Qt::white) << 1.0 << QPoint() << false;
        QTest::newRow("window layer") << layer << QColor(Qt::transparent) << 1.0 << QPoint() << false;
        QTest::newRow("layer scrolled, strip clipped")
            << layer << QColor(Qt::transparent) << 1.0 << QPoint(37, 211) << true;
        QTest::newRow("layer scrolled back past the edge")
            << layer << QColor(Qt::transparent) << 1.0 << QPoint(-23, -9) << true;
        QTest::newRow("high-resolution screen")
            << layer << QColor(Qt::transparent) << 2.0 << QPoint(5, 3) << false;
    }

    void rulesSetTheSamePixelsAsStrokedLines()
    {
        QFETCH(int, format);
        QFETCH(QColor, background);
        QFETCH(qreal, ratio);
        QFETCH(QPoint, scroll);
        QFETCH(bool, clipped);
        const std::vector<Line> lines = linesToTry();
        const auto paint = [&](const std::function<void(QPainter&)>& draw) {
            QImage image(QSize(1400, 1100) * ratio, QImage::Format(format));
            image.setDevicePixelRatio(ratio);
            image.fill(background);
            QPainter painter(&image);
            if (clipped)
                painter.setClipRegion(QRegion(0, 0, 1400, 1100) - QRegion(0, 0, 1300, 1000));
            painter.translate(-scroll);
            draw(painter);
            painter.end();
            return image;
        };
        const QImage stroked = paint([&](QPainter& painter) { strokeAll(painter, lines); });
        const QImage ruled = paint([&](QPainter& painter) { zorvex::render::drawRules(painter, lines); });
        QVERIFY(stroked != paint([](QPainter&) {}));
        QVERIFY(ruled == stroked);
    }
};

QTEST_MAIN(TestPageRules)
#include "tst_page_rules.moc"
