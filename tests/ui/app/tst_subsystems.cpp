// The program as main() puts it together: the real timetable view in the
// window and every dialog command reaching its dialog.
#include "app/main_frame.h"
#include "app/subsystems.h"
#include "frame_fixture.h"
#include "view/timetable_view.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

using namespace zorvex;

class TestSubsystems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyDialogCommandOpensItsDialog();
};

void TestSubsystems::everyDialogCommandOpensItsDialog()
{
    testing::FrameFixture fixture;
    auto* view = new CzorvexView(fixture.doc, fixture.prompter);
    connectSubsystems(*fixture.frame, *view, fixture.prompter);
    QCOMPARE(fixture.frame->centralWidget(), static_cast<QWidget*>(view));
    fixture.frame->documentController().openFile(
        QString::fromUtf8(ZORVEX_SOURCE_DIR "/examples/sample-school.edu"));
    QCOMPARE(fixture.doc.school.classList.size(), size_t(8));

    for (int id : { 32773, 32786, 32783, 32820, 32805, 32793, 32796, 32791 }) {
        QString shown;
        // Each command runs its dialog modally; close it as soon as it shows.
        testing::whenModalOpens([&shown](QWidget* dialog) { shown = dialog->windowTitle(); });
        QVERIFY(fixture.frame->dispatchCommand(id));
        QVERIFY2(!shown.isEmpty(), qPrintable(QStringLiteral("no dialog for %1").arg(id)));
    }
    QVERIFY2(!fixture.doc.isModified(), "closing the dialogs unchanged leaves the school unchanged");
}

QTEST_MAIN(TestSubsystems)
#include "tst_subsystems.moc"
