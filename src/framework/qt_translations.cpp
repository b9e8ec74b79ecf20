#include "framework/qt_translations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zorvex {

namespace {

// Texts that Qt 6 moved into a context of their own and that its Simplified
// Chinese file does not carry yet: the file dialog's type column would
// otherwise say "Folder".
class FileTypeTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(
        const char* context, const char* sourceText, const char* /*disambiguation*/, int /*n*/) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const QHash<QByteArray, QString> texts {
            { "Folder", QStringLiteral("文件夹") },
            { "Drive", QStringLiteral("驱动器") },
            { "File", QStringLiteral("文件") },
            { "%1 File", QStringLiteral("%1 文件") },
            { "Alias", QStringLiteral("快捷方式") },
            { "Unknown", QStringLiteral("未知") },
        };
        return texts.value(QByteArray(sourceText));
    }
};

} // namespace

bool installQtTranslations(QCoreApplication& app)
{
    // Searched after Qt's own file, which is installed last.
    QCoreApplication::installTranslator(new FileTypeTexts(&app));
    // Whatever the desktop's language: the program speaks Chinese throughout.
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace zorvex
