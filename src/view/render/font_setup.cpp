#include "view/render/font_setup.h"

#include <QFont>
#include <QGuiApplication>
#include <QStringList>

namespace zorvex {

void installChineseFonts()
{
    // Candidates for either of the two font sets the set-up may have installed.
    QFont::insertSubstitutions(
        QStringLiteral("黑体"), { QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei") });
    QFont::insertSubstitutions(
        QStringLiteral("宋体"), { QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN") });
    QFont::insertSubstitutions(QStringLiteral("楷体_GB2312"), { QStringLiteral("AR PL UKai CN") });
    QFont applicationFont = QGuiApplication::font();
    applicationFont.setFamilies({ QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei") });
    QGuiApplication::setFont(applicationFont);
}

} // namespace zorvex
