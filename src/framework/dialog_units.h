#pragma once

#include <QFont>
#include <QRect>

class QWidget;

namespace zorvex {

// Places widgets at positions given in dialog units, the way dialog templates
// describe them: one horizontal unit is a quarter of the dialog font's average
// character width, one vertical unit an eighth of its height, so a layout keeps
// its proportions whatever the font.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& dialogFont);

    QRect toPixels(int x, int y, int width, int height) const;
    QSize toPixels(int width, int height) const;
    // Gives widget the geometry of a template entry (x, y, width, height in dialog units).
    void place(QWidget* widget, int x, int y, int width, int height) const;

    int baseWidth() const { return baseWidth_; }
    int baseHeight() const { return baseHeight_; }

    // The template font: 8 point, the system's dialog face.
    static QFont templateFont();

private:
    int baseWidth_;
    int baseHeight_;
};

} // namespace zorvex
