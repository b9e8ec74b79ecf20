/*
 * Keeps an icon list widget and one of the school's name registries in step while names are added,
 * renamed and deleted. The constructor builds the controls, fills the list from the registry and
 * then connects the signals. An addition goes to the model first and reaches the list once
 * accepted, while an in-place edit is already in the list and is put back if the model refuses it.
 * A deletion is confirmed, then removes the list item and the registry entry together. A list row
 * serves as a registry index, so the two orders must stay equal.
 */
#include "entry_ui/name_list_editor.h"

#include "entry_ui/entry_controls.h"
#include "entry_ui/entry_icons.h"
#include "entry_ui/entry_text.h"
#include "entry_ui/gbk_byte_validator.h"
#include "framework/dialog_units.h"
#include "framework/prompter.h"
#include "model/allocation_changes.h"
#include "model/document.h"
#include "model/rules_taken_by_deletion.h"

#include <QAction>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace zorvex {
namespace {

void place(const DialogUnits& units, QWidget* widget, const TemplateRect& rect)
{
    units.place(widget, rect.x, rect.y, rect.width, rect.height);
}

// The registry's names, in registry order.
QStringList registryNames(const School& school, NameKind kind)
{
    // A position in this result is used as a list row and as the index given to RenameEntry, so
    // sorting or leaving out names here would make a rename hit the wrong entry.
    QStringList names;
    switch (kind) {
    case NameKind::Teacher:
        for (const auto& teacher : school.teacherList)
            names << toQt(teacher->name);
        break;
    case NameKind::Class:
        for (const auto& schoolClass : school.classList)
            names << toQt(schoolClass->name);
        break;
    case NameKind::Subject:
        for (const auto& subject : school.subjectList)
            names << toQt(subject);
        break;
    }
    return names;
}

// Names are edited in place under the same byte limit as the name field.
class NameEditDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Qt's delegate supplies a line edit for text. Making that field the validator's parent
        // ties their lifetimes and lets the limit tooltip find the field to appear beside.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* field = qobject_cast<QLineEdit*>(editor))
            field->setValidator(new GbkByteValidator(kNameByteLimit, field));
        return editor;
    }
};

} // namespace

NameListEditor::NameListEditor(const NameListScreen& screen, CzorvexDoc::Edit& edit, Prompter& prompter,
    QWidget* host, const DialogUnits& units)
    : QObject(host)
    , screen_(screen)
    , school_(edit.school())
    , prompter_(prompter)
    , host_(host)
    , icon_(nameListIcon(screen.iconId))
{
    // The control pointers are null until buildControls has run, so filling and connecting must
    // follow it. The school is held by reference, so it has to outlive this editor.
    buildControls(units);
    fillList();
    connect(addButton_, &QPushButton::clicked, this, &NameListEditor::addName);
    connect(deleteAction_, &QAction::triggered, this, &NameListEditor::deleteSelectedNames);
    connect(list_, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& position) { popup_->exec(list_->viewport()->mapToGlobal(position)); });
    connect(list_, &QListWidget::itemChanged, this, &NameListEditor::listItemEdited);
    field_->installEventFilter(this);
}

void NameListEditor::buildControls(const DialogUnits& units)
{
    label_ = new QLabel(QString::fromUtf8(screen_.fieldLabel), host_);
    place(units, label_, screen_.label);

    field_ = new QLineEdit(host_);
    field_->setObjectName(QString::number(screen_.fieldId));
    field_->setValidator(new GbkByteValidator(kNameByteLimit, field_));
    place(units, field_, screen_.field);

    addButton_ = new QPushButton(QStringLiteral("增加"), host_);
    addButton_->setObjectName(QString::number(screen_.addButtonId));
    place(units, addButton_, screen_.addButton);

    list_ = new QListWidget(host_);
    list_->setObjectName(QString::number(screen_.listId));
    list_->setViewMode(QListView::IconMode);
    list_->setIconSize(QSize(32, 32));
    // Static movement stops the user dragging icons about, which keeps what is shown in registry
    // order.
    list_->setMovement(QListView::Static);
    list_->setResizeMode(QListView::Adjust);
    list_->setWrapping(true);
    list_->setWordWrap(true);
    // Room for four Chinese characters a line and two lines: a seven-character
    // name breaks once, a short one stays whole.
    const QFontMetrics metrics(host_->font());
    // The sizes come from the host's font, so the host must have its font before the editor is
    // created. With a line height of 15 a cell is 32 + 30 + 12 = 74 pixels high.
    list_->setGridSize(
        QSize(metrics.horizontalAdvance(QStringLiteral("欧阳明月")) + 16, 32 + 2 * metrics.height() + 12));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    list_->setItemDelegate(new NameEditDelegate(list_));
    // Without this policy the list would not emit customContextMenuRequested, and the delete menu
    // would not open.
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    place(units, list_, screen_.list);

    popup_ = new QMenu(host_);
    popup_->setObjectName(QString::number(kEntryPopupMenu));
    deleteAction_ = popup_->addAction(QString::fromUtf8(screen_.deleteCommandText));
    deleteAction_->setObjectName(QString::number(screen_.deleteCommandId));
}

void NameListEditor::fillList()
{
    for (const QString& name : registryNames(school_, screen_.kind))
        appendListItem(name);
}

void NameListEditor::appendListItem(const QString& name)
{
    auto* item = new QListWidgetItem(icon_, name);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // Blocking the list's signals keeps an insertion from being taken for a user's edit and sent
    // on to renameAt.
    const QSignalBlocker quiet(list_);
    list_->addItem(item);
}

void NameListEditor::listItemEdited(QListWidgetItem* item)
{
    // By now the item already holds the new text, so a refused name has to be replaced, not just
    // ignored.
    renameAt(list_->row(item), item->text());
}

void NameListEditor::renameAt(int index, const QString& newName)
{
    // Read before the rename, so that names still holds the old name for putting back after a
    // refusal.
    const QStringList names = registryNames(school_, screen_.kind);
    // QListWidget::row gives -1 for an item that is not in the list; such an index is ignored.
    if (index < 0 || index >= names.size())
        return;
    const auto refusal = RenameEntry(school_, screen_.kind, static_cast<size_t>(index), toModel(newName));
    // setText emits itemChanged, which would call renameAt again from within itself. The block
    // lasts until the function returns, so it covers both the restored name and the accepted one.
    const QSignalBlocker quiet(list_);
    if (refusal) {
        list_->item(index)->setText(names.at(index));
        showRefusal(prompter_, host_, *refusal);
        return;
    }
    // Changes nothing after an in-place edit, but a direct caller of renameAt needs it for the
    // list to show the new name.
    list_->item(index)->setText(newName);
}

void NameListEditor::addName()
{
    const std::string name = toModel(field_->text());
    // Text as typed: no trimming, so a name of blanks is a name.
    auto refusal = CheckGbkText(name, kNameByteLimit);
    // The field's validator lets through characters that GBK cannot hold, so the text check comes
    // first and the registry is not touched if it fails. At most one refusal is shown, and the
    // typed text stays in the field for correction.
    if (!refusal)
        refusal = AddName(school_, screen_.kind, name);
    if (refusal) {
        showRefusal(prompter_, host_, *refusal);
        field_->setFocus();
        return;
    }
    // Reads the name back from the end of the registry, which relies on AddName appending. An
    // insertion elsewhere would show the wrong name and break the match between rows and indexes.
    appendListItem(registryNames(school_, screen_.kind).constLast());
    field_->clear();
    field_->setFocus();
}

void NameListEditor::deleteSelectedNames()
{
    if (list_->selectedItems().isEmpty())
        return;
    // The names are collected before the question so that it can also tell which rules would go
    // with them. Nothing is changed until the answer is Ok.
    std::vector<std::string> names;
    for (const QListWidgetItem* item : list_->selectedItems())
        names.push_back(toModel(item->text()));
    const School& school = school_;
    const std::string rulesWords
        = DeletionRulesWords(school.rules, RulesTakenByDeletingNames(school.rules, screen_.kind, names));
    QString text = QString::fromUtf8(screen_.deleteQuestion);
    if (!rulesWords.empty())
        text += QStringLiteral("\n\n") + toQt(rulesWords);
    const Prompter::Message question { text, QStringLiteral("删除确认"), Prompter::Buttons::OkCancel,
        Prompter::Icon::Warning };
    if (prompter_.ask(host_, question) != Prompter::Answer::Ok)
        return;
    // From the last to the first, so the lower indexes stay valid.
    for (int index = list_->count() - 1; index >= 0; --index) {
        // With rows 1 and 3 selected, row 3 goes first and row 1 keeps its number. In rising
        // order, removing row 1 would move the other to row 2.
        QListWidgetItem* item = list_->item(index);
        if (!item->isSelected())
            continue;
        // The name is copied first because the item is deleted on the next line: takeItem passes
        // ownership to the caller. The registry still has its entry at that moment, so index
        // remains right for deleteRegistryEntry.
        const QString name = item->text();
        delete list_->takeItem(index);
        deleteRegistryEntry(index, name);
    }
    // host_ may be a page inside a larger window, so the repaint is asked of the top-level window,
    // and of its parent widget if it has one.
    QWidget* window = host_->window();
    window->update();
    if (window->parentWidget() != nullptr)
        window->parentWidget()->update();
}

void NameListEditor::deleteRegistryEntry(int index, const QString& name)
{
    School& school = school_;
    // Teachers and subjects are deleted by position, classes by name, which is why both index and
    // name are passed in.
    switch (screen_.kind) {
    case NameKind::Teacher:
        DeleteTeacherAt(school, static_cast<size_t>(index));
        break;
    case NameKind::Class:
        DeleteClassNamed(school, toModel(name));
        break;
    case NameKind::Subject:
        DeleteSubjectAt(school, static_cast<size_t>(index));
        break;
    }
}

bool NameListEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the field adds the name, also on a wizard page, where the
    // wizard's own default button would otherwise turn the page.
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Clicking the button takes the same path as the mouse. Returning true consumes the
            // key, so neither the field nor the window around it acts on it; other keys go on to
            // the field as usual.
            addButton_->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zorvex
