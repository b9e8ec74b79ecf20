// The real save dialog, driven as a user drives it: a name typed without a
// suffix takes the suffix of the file type chosen in the dialog.
#include "framework/file_dialogs.h"
#include "support/modal_windows.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace zorvex;

class TestFileDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typedNameTakesTheChosenTypesSuffix()
    {
        QTemporaryDir folder;
        const FileDialogs::Request request { QStringLiteral("导出课表"),
            folder.filePath(QStringLiteral("课表.xlsx")),
            QStringLiteral("Excel 工作簿 (*.xlsx);;CSV 文件，每张课表一个，放在同名文件夹中 (*.csv)"),
            QStringLiteral("xlsx") };
        struct Case {
            int typeIndex;
            const char* suffix;
        };
        for (const Case& c : { Case { 0, ".xlsx" }, Case { 1, ".csv" } }) {
            testing::whenModalOpens([&c](QWidget* window) {
                auto* dialog = qobject_cast<QFileDialog*>(window);
                QVERIFY(dialog);
                auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                QVERIFY(types);
                // As the user picks a type from the list.
                types->setCurrentIndex(c.typeIndex);
                Q_EMIT types->activated(c.typeIndex);
                Q_EMIT types->textActivated(types->currentText());
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(name);
                name->setText(QStringLiteral("分页课表"));
                QMetaObject::invokeMethod(dialog, "accept");
            });
            QtFileDialogs dialogs;
            const QString chosen = dialogs.saveFileName(nullptr, request);
            QCOMPARE(chosen, folder.filePath(QStringLiteral("分页课表") + QLatin1String(c.suffix)));
        }
    }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_file_dialogs.moc"
