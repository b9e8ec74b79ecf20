#include "entry_test_support.h"

#include "model/entry_rules.h"

#include <QDialog>
#include <QListWidget>
#include <QTimer>

namespace zorvex::testing {

void addNames(CzorvexDoc& doc, std::initializer_list<const char*> teachers,
    std::initializer_list<const char*> classes, std::initializer_list<const char*> subjects)
{
    for (const char* name : teachers)
        AddName(doc.school, NameKind::Teacher, name);
    for (const char* name : classes)
        AddName(doc.school, NameKind::Class, name);
    for (const char* name : subjects)
        AddName(doc.school, NameKind::Subject, name);
}

CCourseItem& allocate(
    CzorvexDoc& doc, const char* teacher, const char* schoolClass, const char* subject, int lessons)
{
    if (auto refusal = AllocateCourse(doc.school, teacher, schoolClass, subject, lessons))
        qFatal("fixture allocation refused: %s", refusal->text.c_str());
    return *doc.school.FindTeacherByName(teacher)->courseItems.back();
}

void place(CzorvexDoc& doc, CCourseItem& item, int period, int day)
{
    doc.school.RelinkCourseItems();
    if (!item.TryPlaceLesson(period, day, doc.school.failureLog))
        qFatal("fixture placement refused");
}

void typeText(QWidget* widget, const QString& text)
{
    for (char32_t codePoint : text.toUcs4())
        QTest::sendKeyEvent(
            QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&codePoint, 1), Qt::NoModifier);
}

QStringList labels(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

void clickRow(QListWidget* list, int row)
{
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void whenModalOpens(std::function<void(QWidget*)> driver)
{
    QTimer::singleShot(0, [driver = std::move(driver)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            qFatal("no modal window opened");
        driver(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog != nullptr && dialog->isVisible())
            dialog->reject();
    });
}

} // namespace zorvex::testing
