// Qt's own dialogs speak Chinese once the program's translations are loaded:
// the file dialogs, the print dialog and the standard buttons.
#include "framework/qt_translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The checks look for a Chinese word inside a label rather than the whole label, so an added
// shortcut such as (&S) does not break them.
class TestChineseDialogs : public QObject {
    Q_OBJECT

private:
    // Searches the whole widget tree, not just direct children. Buttons without text, such as icon
    // buttons, are left out so that the joined list in a failure message stays readable.
    static QStringList buttonTexts(const QWidget* dialog)
    {
        QStringList texts;
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (!button->text().isEmpty())
                texts << button->text();
        return texts;
    }

private Q_SLOTS:
    // Has to run before any dialog is created; if it fails, Qt Test skips the test functions.
    void initTestCase() { QVERIFY(zorvex::installQtTranslations(*qApp)); }

    void fileDialogs()
    {
        QFileDialog save(nullptr, QString(), QString(), QStringLiteral("课程编排 (*.edu)"));
        // A native dialog belongs to the desktop and would offer no Qt buttons to search.
        save.setOption(QFileDialog::DontUseNativeDialog);
        // The accept mode decides the label of the accept button and the title, so it is set
        // before the texts are read.
        save.setAcceptMode(QFileDialog::AcceptSave);
        const QStringList saveTexts = buttonTexts(&save);
        QVERIFY2(saveTexts.filter(QStringLiteral("保存")).size() == 1, qPrintable(saveTexts.join(u'|')));
        QVERIFY(saveTexts.filter(QStringLiteral("取消")).size() == 1);
        QVERIFY(save.windowTitle().contains(QStringLiteral("另存为")));
        QFileDialog open(nullptr);
        open.setOption(QFileDialog::DontUseNativeDialog);
        QVERIFY(buttonTexts(&open).filter(QStringLiteral("打开")).size() == 1);
        QVERIFY(!open.windowTitle().contains(QStringLiteral("Open")));
    }

    // The type column of the file dialog names a folder in Chinese (a file's
    // type is the desktop's own description, in the desktop's language).
    void folderTypeInTheFileDialog()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("课表")));
        QFileSystemModel model;
        // The model reads folders in another thread, so the spy is connected before setRootPath
        // starts the loading; otherwise the signal could be missed.
        QSignalSpy loaded(&model, &QFileSystemModel::directoryLoaded);
        model.setRootPath(folder.path());
        // wait() returns false on a timeout, which stops the test before it asks for the type of
        // an entry not yet loaded.
        QVERIFY(loaded.wait());
        QCOMPARE(model.type(model.index(folder.filePath(QStringLiteral("课表")))), QStringLiteral("文件夹"));
    }

    // The dialogs are only constructed, never shown, which is enough to read their texts and needs
    // no one to close them.
    void printDialogAndStandardButtons()
    {
        QPrinter printer;
        QPrintDialog print(&printer);
        const QStringList texts = buttonTexts(&print);
        QVERIFY2(texts.filter(QStringLiteral("打印")).size() >= 1, qPrintable(texts.join(u'|')));
        QVERIFY(texts.filter(QStringLiteral("取消")).size() == 1);
        QVERIFY(!print.windowTitle().contains(QStringLiteral("Print")));

        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        // Only the first character is compared, since a shortcut letter may follow it.
        QCOMPARE(box.button(QMessageBox::Yes)->text().left(1), QStringLiteral("是"));
        QCOMPARE(box.button(QMessageBox::No)->text().left(1), QStringLiteral("否"));
    }
};

QTEST_MAIN(TestChineseDialogs)
#include "tst_chinese_dialogs.moc"
