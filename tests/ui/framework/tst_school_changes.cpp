// The change path on its own: which changes become steps, the modified flag
// following the saved state, and the two bounds of the stack.
#include "framework/school_changes.h"
#include "model/document.h"
#include "support/school_generator.h"

#include <QSignalSpy>
#include <QTest>

using namespace zorvex;

namespace {

void addTeacher(CzorvexDoc::Edit& edit, const std::string& name)
{
    edit.school().teacherList.push_back(std::make_unique<CCObTeacher>(name));
}

std::string bytesOf(const CzorvexDoc& doc)
{
    return doc.snapshot().value();
}

} // namespace

class TestSchoolChanges : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyRealChangesBecomeSteps()
    {
        CzorvexDoc doc;
        SchoolChanges changes(doc);
        QSignalSpy told(&changes, &SchoolChanges::changed);

        QVERIFY(!changes.apply(QStringLiteral("录入教师"), [](CzorvexDoc::Edit&) {}));
        // Added and taken out again inside one visit: nothing to record.
        QVERIFY(!changes.apply(QStringLiteral("录入教师"), [&](CzorvexDoc::Edit& edit) {
            addTeacher(edit, "张老师");
            edit.school().teacherList.pop_back();
        }));
        QVERIFY(!changes.canUndo());
        QVERIFY(!doc.isModified());
        QCOMPARE(told.count(), 0);

        QVERIFY(changes.apply(
            QStringLiteral("录入教师"), [&](CzorvexDoc::Edit& edit) { addTeacher(edit, "张老师"); }));
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.last().at(0).value<SchoolChanges::Kind>(), SchoolChanges::Kind::Edited);
        QCOMPARE(changes.undoText(), QStringLiteral("录入教师"));
        QVERIFY(doc.isModified());

        // An inner change belongs to the open one: a single step for both,
        // recorded when the open one ends, and nothing may be undone meanwhile.
        {
            CzorvexDoc::Edit open = changes.edit(QStringLiteral("编排课程"));
            QVERIFY(!changes.apply(
                QStringLiteral("内层"), [&](CzorvexDoc::Edit& edit) { addTeacher(edit, "李老师"); }));
            addTeacher(open, "王老师");
            changes.undo();
            QCOMPARE(doc.school().teacherList.size(), size_t(3));
            QCOMPARE(told.count(), 1);
        }
        QCOMPARE(changes.stack().count(), 2);
        QCOMPARE(told.count(), 2);

        changes.undo();
        QCOMPARE(doc.school().teacherList.size(), size_t(1));
        QCOMPARE(told.last().at(0).value<SchoolChanges::Kind>(), SchoolChanges::Kind::Replaced);
        QCOMPARE(changes.redoText(), QStringLiteral("编排课程"));
    }

    void modifiedFollowsTheSavedState()
    {
        CzorvexDoc doc;
        SchoolChanges changes(doc);
        const std::string empty = bytesOf(doc);
        changes.apply(QStringLiteral("一"), [&](CzorvexDoc::Edit& edit) { addTeacher(edit, "甲"); });
        changes.apply(QStringLiteral("二"), [&](CzorvexDoc::Edit& edit) { addTeacher(edit, "乙"); });
        const std::string saved = bytesOf(doc);
        changes.markSaved();
        QVERIFY(!doc.isModified());
        changes.undo();
        QVERIFY(doc.isModified());
        changes.undo();
        QCOMPARE(bytesOf(doc), empty);
        changes.redo();
        changes.redo();
        QCOMPARE(bytesOf(doc), saved);
        QVERIFY(!doc.isModified());

        // A new step after undoing past the saved state makes it unreachable.
        changes.undo();
        changes.apply(QStringLiteral("三"), [&](CzorvexDoc::Edit& edit) { addTeacher(edit, "丙"); });
        QVERIFY(!changes.canRedo());
        changes.undo();
        QVERIFY(doc.isModified());

        changes.reset();
        QVERIFY(!changes.canUndo());
        QVERIFY(!doc.isModified());
        QVERIFY(changes.recover(empty));
        QVERIFY(!changes.canUndo());
        QVERIFY(doc.isModified());
        QCOMPARE(bytesOf(doc), empty);
        QVERIFY(!changes.recover("not a timetable"));
    }

    void oldestStepsGoFirst()
    {
        CzorvexDoc doc;
        SchoolChanges changes(doc);
        for (int i = 0; i < SchoolChanges::kStepLimit + 5; ++i)
            changes.apply(QString::number(i),
                [&](CzorvexDoc::Edit& edit) { addTeacher(edit, "教师" + std::to_string(i)); });
        QCOMPARE(changes.stack().count(), SchoolChanges::kStepLimit);
        QCOMPARE(changes.stack().text(0), QStringLiteral("5"));
        QVERIFY(doc.isModified()); // the saved state was dropped

        // By bytes: a bound of about three schools keeps the newest two steps,
        // and the saved state inside them stays where it was.
        CzorvexDoc big;
        big.edit().replaceSchool(zorvex::testing::generateSchool({ .classes = 6 }));
        SchoolChanges bounded(big);
        const qint64 size = static_cast<qint64>(bytesOf(big).size());
        bounded.setByteLimit(size * 3 + size / 2);
        for (int i = 0; i < 6; ++i) {
            bounded.apply(QString::number(i),
                [&](CzorvexDoc::Edit& edit) { addTeacher(edit, "新教师" + std::to_string(i)); });
            if (i == 4)
                bounded.markSaved();
            QVERIFY(bounded.heldBytes() <= bounded.byteLimit());
        }
        QCOMPARE(bounded.stack().count(), 2);
        QCOMPARE(bounded.stack().text(0), QStringLiteral("4"));
        QVERIFY(big.isModified());
        bounded.undo();
        QVERIFY(!big.isModified());
        bounded.undo();
        QVERIFY(big.isModified());
        QVERIFY(!bounded.canUndo());
        QCOMPARE(big.school().teacherList.back()->name, std::string("新教师3"));
    }
};

QTEST_MAIN(TestSchoolChanges)
#include "tst_school_changes.moc"
