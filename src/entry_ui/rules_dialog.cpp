/*
 * Shows the timetable rules as a tree grouped by kind and turns buttons, ticks and double clicks
 * into changes of the document. The tree rows only carry a kind number and an index, which rowOf()
 * turns into a Row that the handlers use to address the rule. Changes go through
 * SchoolChanges::apply(); the changed signal then rebuilds the tree, and selectRow() restores the
 * selection by kind and place. A rebuild deletes the items, so a Row may be kept across a change
 * but an item pointer may not.
 */
#include "entry_ui/rules_dialog.h"

#include "entry_ui/entry_controls.h"
#include "entry_ui/entry_text.h"
#include "entry_ui/rule_editor_dialog.h"
#include "framework/dialog_units.h"
#include "framework/prompter.h"
#include "framework/school_changes.h"
#include "model/rule_edits.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zorvex {
namespace {

// Sets the order of the headings. fillTree() makes them from this list, so a kind left out of it
// could be neither seen nor added in the dialog.
constexpr RuleKind kKinds[] = { RuleKind::Doubles, RuleKind::Together, RuleKind::Venue, RuleKind::VenueUse,
    RuleKind::TeacherLimit, RuleKind::Meeting, RuleKind::SubjectTime };

// Where a row keeps what it stands for.
constexpr int kKindRole = Qt::UserRole;
// The rule's place in the list of its kind, counted from 0, or kHeading.
constexpr int kIndexRole = Qt::UserRole + 1;
// The kind number of the class-holes rows.
constexpr int kClassHolesKind = -1;
// The index of a heading.
constexpr int kHeading = -1;

const char* const kClassHolesWords = "各班的空节排在一天的最后：不在两节课之间，第一节也不空";

// The name handed to apply() with a change: “增加” becomes “增加排课规则”.
QString stepName(const char* what)
{
    return QString::fromUtf8(what) + QStringLiteral("排课规则");
}

} // namespace

// Both references are kept for the life of the dialog, so their objects must outlive it.
RulesDialog::RulesDialog(SchoolChanges& changes, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , changes_(changes)
    , prompter_(prompter)
{
    setObjectName(QString::number(RulesControl::kDialog));
    setWindowTitle(QStringLiteral("排课规则 [连堂、合班、场地、教师限制、教研活动等]"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(DialogUnits::templateFont());
    buildControls();
    // The window's 撤销 and 重做 keys, which its menu cannot take while this
    // dialog is modal.
    for (const QKeySequence& keys :
        { QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace) })
        connect(new QShortcut(keys, this), &QShortcut::activated, &changes_, &SchoolChanges::undo);
    for (const QKeySequence& keys :
        { QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) })
        connect(new QShortcut(keys, this), &QShortcut::activated, &changes_, &SchoolChanges::redo);
    // Serves undo and redo as well as the dialog's own changes. The selection has to be read
    // first, because fillTree() clears the tree and the selection with it.
    connect(&changes_, &SchoolChanges::changed, this, [this] {
        const Row row = selectedRow();
        fillTree();
        selectRow(row);
    });
    fillTree();
    // The first kind chosen, so 增加 works at once.
    tree_->setCurrentItem(tree_->topLevelItem(0));
}

void RulesDialog::buildControls()
{
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QString::number(RulesControl::kRuleTree));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setMinimumSize(620, 380);
    // A long rule (a group of many classes) scrolls sideways rather than being cut.
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree_->header()->setStretchLastSection(false);

    const auto button = [this](const char* text, int id, void (RulesDialog::*handler)()) {
        auto* made = new QPushButton(QString::fromUtf8(text), this);
        made->setObjectName(QString::number(id));
        // A push button in a dialog is auto-default unless told otherwise, and Enter could then
        // set off a change such as a deletion. The close button keeps the usual setting.
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, handler);
        return made;
    };
    add_ = button("增加...", RulesControl::kAddButton, &RulesDialog::addRule);
    edit_ = button("修改...", RulesControl::kEditButton, &RulesDialog::editSelectedRule);
    switch_ = button("停用", RulesControl::kSwitchButton, &RulesDialog::switchSelectedRule);
    delete_ = button("删除", RulesControl::kDeleteButton, &RulesDialog::deleteSelectedRule);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QString::number(RulesControl::kCloseButton));
    // Each change was applied when it was made, so closing has nothing left to confirm or take
    // back.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    hint_ = new QLabel(QStringLiteral("选定一种规则后按“增加”；选定一条规则可修改、停用或删除。"
                                      "停用的规则保留在文件中，但排课时不遵守。"),
        this);
    hint_->setObjectName(QString::number(RulesControl::kHint));
    hint_->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* each : { add_, edit_, switch_, delete_ })
        buttons->addWidget(each);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    layout->addWidget(hint_);
    layout->addLayout(buttons);

    // updateButtons() uses the four buttons, so they have to exist before the tree's signals are
    // connected.
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &RulesDialog::updateButtons);
    // itemChanged is also emitted when code alters an item, which is why rowChecked() looks at
    // filling_ first.
    connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { rowChecked(item); });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // A heading has no index, and the class-holes rule has no kind and so no editor; a double
        // click on either opens nothing.
        if (const Row row = rowOf(item); row.kind && row.index)
            editSelectedRule();
    });
}

void RulesDialog::fillTree()
{
    // While this is set, rowChecked() ignores the check states written below; otherwise filling
    // the tree would look like the user ticking boxes.
    filling_ = true;
    tree_->clear();
    const SchoolRules& rules = changes_.document().school().rules;
    const auto checkable = [](QTreeWidgetItem* item, bool on) {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    };
    for (const RuleKind kind : kKinds) {
        const size_t count = RuleCount(rules, kind);
        auto* heading = new QTreeWidgetItem(
            tree_, { QStringLiteral("%1（%2 条）").arg(RuleKindTitle(kind)).arg(count) });
        heading->setData(0, kKindRole, static_cast<int>(kind));
        heading->setData(0, kIndexRole, kHeading);
        for (size_t index = 0; index < count; ++index) {
            const RuleRef ref { kind, index };
            auto* row = new QTreeWidgetItem(heading, { toQt(DescribeRule(rules, ref)) });
            row->setToolTip(0, row->text(0));
            row->setData(0, kKindRole, static_cast<int>(kind));
            row->setData(0, kIndexRole, static_cast<int>(index));
            checkable(row, RuleEnabled(rules, ref));
        }
    }
    // The class-holes rule is a single flag and not a list, so it gets a heading with one fixed
    // row at index 0. kClassHolesKind stands where the other rows have their RuleKind.
    auto* holes = new QTreeWidgetItem(tree_, { QStringLiteral("班级空节") });
    holes->setData(0, kKindRole, kClassHolesKind);
    holes->setData(0, kIndexRole, kHeading);
    auto* holesRule = new QTreeWidgetItem(holes, { QString::fromUtf8(kClassHolesWords) });
    holesRule->setData(0, kKindRole, kClassHolesKind);
    holesRule->setData(0, kIndexRole, 0);
    checkable(holesRule, rules.classHoles);
    tree_->expandAll();
    filling_ = false;
    // Nothing is selected after the refill, so the buttons are brought into line here; a later
    // selectRow() updates them again through the selection signal.
    updateButtons();
}

// A rule gives kind and index, for example Doubles and 2 for the third of its kind; a kind's
// heading gives the kind alone. The class-holes rule gives classHoles and index 0, and its heading
// classHoles alone. A null item gives an empty Row.
RulesDialog::Row RulesDialog::rowOf(const QTreeWidgetItem* item) const
{
    if (item == nullptr)
        return {};
    const int kind = item->data(0, kKindRole).toInt();
    const int index = item->data(0, kIndexRole).toInt();
    Row row;
    if (kind == kClassHolesKind)
        row.classHoles = true;
    else
        row.kind = static_cast<RuleKind>(kind);
    if (index != kHeading)
        row.index = static_cast<size_t>(index);
    return row;
}

RulesDialog::Row RulesDialog::selectedRow() const
{
    const auto selected = tree_->selectedItems();
    return selected.isEmpty() ? Row {} : rowOf(selected.first());
}

// Does nothing for an empty Row, since each heading has either a kind or classHoles and so cannot
// match it.
void RulesDialog::selectRow(const Row& row)
{
    for (int top = 0; top < tree_->topLevelItemCount(); ++top) {
        QTreeWidgetItem* heading = tree_->topLevelItem(top);
        const Row headingRow = rowOf(heading);
        if (headingRow.kind != row.kind || headingRow.classHoles != row.classHoles)
            continue;
        // With three rules and the last deleted, index 2 meets two children and min(2, 1) chooses
        // the new last one. When no rule is left, the heading stays chosen, and the test for
        // children keeps 0 - 1 from being computed.
        QTreeWidgetItem* chosen = heading;
        // The rule at that place, or the last of the kind when the list got shorter.
        if (row.index && heading->childCount() > 0)
            chosen
                = heading->child(static_cast<int>(std::min<size_t>(*row.index, heading->childCount() - 1)));
        tree_->setCurrentItem(chosen);
        chosen->setSelected(true);
        return;
    }
}

void RulesDialog::updateButtons()
{
    const Row row = selectedRow();
    const bool rule = row.kind && row.index;
    // A heading is enough for adding, which needs just a kind. Editing and deleting need a rule of
    // a kind, while switching also takes the class-holes rule, which has an index but no kind.
    add_->setEnabled(row.kind.has_value());
    edit_->setEnabled(rule);
    delete_->setEnabled(rule);
    switch_->setEnabled(row.index.has_value());
    // The button names what a press will do, so a rule that is on shows “停用”. That is also the
    // text while no rule is selected and the button is disabled.
    bool on = true;
    if (rule)
        on = RuleEnabled(changes_.document().school().rules, RuleRef { *row.kind, *row.index });
    else if (row.classHoles && row.index)
        on = changes_.document().school().rules.classHoles;
    switch_->setText(on ? QStringLiteral("停用") : QStringLiteral("启用"));
}

void RulesDialog::addRule()
{
    const Row row = selectedRow();
    if (!row.kind)
        return prompter_.inform(this, QStringLiteral("请先在列表中选定要增加的规则种类，如“连堂”或“场地”"),
            QStringLiteral("排课规则"));
    if (const QString missing = NothingToChooseFor(changes_.document().school(), *row.kind);
        !missing.isEmpty())
        return prompter_.inform(this, missing, QStringLiteral("排课规则"));
    RuleEditorDialog editor(changes_.document().school(), *row.kind, std::nullopt, prompter_, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    // Filled by the callback, which reads editor.rule() while the editor still exists. The refill
    // has put the selection back on the old row, so it is moved to the new rule afterwards; if the
    // callback did not run, it is left alone.
    std::optional<RuleRef> added;
    changes_.apply(stepName("增加"),
        [&](CzorvexDoc::Edit& edit) { added = AddRule(edit.school().rules, editor.rule()); });
    if (added)
        selectRow(Row { added->kind, added->index, false });
}

void RulesDialog::editSelectedRule()
{
    const Row row = selectedRow();
    if (!row.kind || !row.index)
        return prompter_.inform(
            this, QStringLiteral("请先在列表中选定要修改的一条规则"), QStringLiteral("排课规则"));
    const RuleRef ref { *row.kind, *row.index };
    // Passing ref makes the editor start from the stored rule and lets its check know which rule
    // is being replaced.
    RuleEditorDialog editor(changes_.document().school(), ref.kind, ref, prompter_, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    changes_.apply(stepName("修改"),
        [&](CzorvexDoc::Edit& edit) { ReplaceRule(edit.school().rules, ref, editor.rule()); });
    selectRow(row);
}

void RulesDialog::switchSelectedRule()
{
    const Row row = selectedRow();
    if (!row.index)
        return prompter_.inform(
            this, QStringLiteral("请先在列表中选定要停用或启用的一条规则"), QStringLiteral("排课规则"));
    const SchoolRules& rules = changes_.document().school().rules;
    // The kind is dereferenced only when classHoles is false; a row with an index then has one, as
    // rowOf() sets one or the other.
    const bool on = row.classHoles ? rules.classHoles : RuleEnabled(rules, RuleRef { *row.kind, *row.index });
    setEnabled(row, !on);
}

void RulesDialog::rowChecked(QTreeWidgetItem* item)
{
    if (filling_)
        return;
    const Row row = rowOf(item);
    if (!row.index)
        return;
    const SchoolRules& rules = changes_.document().school().rules;
    const bool on = row.classHoles ? rules.classHoles : RuleEnabled(rules, RuleRef { *row.kind, *row.index });
    // Compared with the stored state because itemChanged does not say what changed; when the two
    // agree there is nothing to apply.
    const bool checked = item->checkState(0) == Qt::Checked;
    // After the box's own signal: the change refills the tree, which deletes the item.
    if (checked != on)
        QMetaObject::invokeMethod(
            this, [this, row, checked] { setEnabled(row, checked); }, Qt::QueuedConnection);
}

// Shared by the button and the tick boxes. The row must have an index and, unless it is the
// class-holes rule, a kind; both callers make sure of the index.
void RulesDialog::setEnabled(const Row& row, bool enabled)
{
    changes_.apply(stepName(enabled ? "启用" : "停用"), [&](CzorvexDoc::Edit& edit) {
        SchoolRules& rules = edit.school().rules;
        if (row.classHoles)
            rules.classHoles = enabled;
        else
            SetRuleEnabled(rules, RuleRef { *row.kind, *row.index }, enabled);
    });
    selectRow(row);
}

void RulesDialog::deleteSelectedRule()
{
    const Row row = selectedRow();
    if (!row.kind || !row.index)
        return prompter_.inform(
            this, QStringLiteral("请先在列表中选定要删除的一条规则"), QStringLiteral("排课规则"));
    const RuleRef ref { *row.kind, *row.index };
    const SchoolRules& rules = changes_.document().school().rules;
    QString text = QStringLiteral("确定要删除这条排课规则吗?\n%1").arg(toQt(DescribeRule(rules, ref)));
    // Deleting a venue touches the rules that name it, so the question lists them: uses go with
    // the venue, while groups stay and lose it. DeleteRule() makes the actual change, and this
    // text has to agree with it.
    if (ref.kind == RuleKind::Venue) {
        QStringList alongWith;
        for (const RuleRef& other : RulesNamingVenue(rules, rules.venues.at(ref.index).name)) {
            if (other.kind == RuleKind::VenueUse)
                alongWith << toQt(DescribeRule(rules, other));
            else if (other.kind == RuleKind::Together)
                alongWith << toQt(DescribeRule(rules, other)) + QStringLiteral("（保留，不再使用该场地）");
        }
        if (!alongWith.isEmpty())
            text += QStringLiteral("\n\n使用该场地的规则：\n") + alongWith.join(QLatin1Char('\n'))
                + QStringLiteral("\n场地使用规则将一并删除。");
    }
    const Prompter::Message question { text, QStringLiteral("删除确认"), Prompter::Buttons::OkCancel,
        Prompter::Icon::Warning };
    if (prompter_.ask(this, question) != Prompter::Answer::Ok)
        return;
    changes_.apply(stepName("删除"), [&](CzorvexDoc::Edit& edit) { DeleteRule(edit.school().rules, ref); });
    // The old index now belongs to the rule that followed: after deleting index 1 of four, the
    // former index 2 is selected. If the last was deleted, selectRow() falls back to the new last
    // or to the heading.
    selectRow(row);
}

} // namespace zorvex
