/*
 * Converts dialog units to pixels with two base sizes that the constructor measures once from the
 * dialog font.
 */
#include "framework/dialog_units.h"

#include <QFontMetrics>
#include <QWidget>

namespace zorvex {

DialogUnits::DialogUnits(const QFont& dialogFont)
{
    const QFontMetrics metrics(dialogFont);
    // The average width of the 52 Latin letters, rounded, as the platform computes it.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Dividing by 26 gives twice the average; adding 1 before halving rounds it. A total of 390
    // gives 15, then 8 for an average of 7.5.
    baseWidth_ = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    baseHeight_ = metrics.height();
    if (baseWidth_ < 1)
        baseWidth_ = 1;
    if (baseHeight_ < 1)
        baseHeight_ = 1;
}

QRect DialogUnits::toPixels(int x, int y, int width, int height) const
{
    // Multiplying first keeps the fraction: 50 units at base width 7 give 87 pixels, where
    // dividing first would give 84.
    return { x * baseWidth_ / 4, y * baseHeight_ / 8, width * baseWidth_ / 4, height * baseHeight_ / 8 };
}

QSize DialogUnits::toPixels(int width, int height) const
{
    return { width * baseWidth_ / 4, height * baseHeight_ / 8 };
}

void DialogUnits::place(QWidget* widget, int x, int y, int width, int height) const
{
    widget->setGeometry(toPixels(x, y, width, height));
}

QFont DialogUnits::templateFont()
{
    QFont font;
    font.setPointSize(8);
    return font;
}

} // namespace zorvex
