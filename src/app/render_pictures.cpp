// Writes the launcher and document icons as PNG files:
//   zorvex-pictures OUTPUT_FOLDER SIZE...
// giving OUTPUT_FOLDER/SIZE/zorvex.png and application-x-zorvex-timetable.png.
#include "app/pictures.h"
#include "view/render/font_setup.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

// Checks the arguments, then handles the sizes in order, drawing both pictures for each and
// stopping at the first failure with status 1; files already written stay. Too few arguments give
// status 2. Fonts are installed before drawing because the application picture contains a Chinese
// character.
int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    zorvex::installChineseFonts();
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: zorvex-pictures OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    for (const QString& sizeText : arguments.mid(2)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        const QString folder = QDir(arguments.at(1)).filePath(sizeText);
        // The number is checked before mkpath runs, so a size such as abc or 4 creates no folder.
        // The accepted range is 8 to 1024 inclusive.
        if (!ok || size < 8 || size > 1024 || !QDir().mkpath(folder)) {
            std::fprintf(stderr, "cannot write icons of size %s\n", sizeText.toUtf8().constData());
            return 1;
        }
        if (!zorvex::applicationImage(size).save(QDir(folder).filePath(QStringLiteral("zorvex.png")))
            || !zorvex::documentImage(size).save(
                QDir(folder).filePath(QStringLiteral("application-x-zorvex-timetable.png")))) {
            std::fprintf(stderr, "cannot write icons into %s\n", folder.toUtf8().constData());
            return 1;
        }
    }
    return 0;
}
