#pragma once

#include "entry_ui/name_list_screen.h"
#include "model/document.h"

#include <QIcon>
#include <QObject>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QWidget;

namespace zorvex {

class DialogUnits;
class Prompter;

// The working part of a name-list screen, shared by the standalone dialogs
// and the wizard pages: it puts the label, the name field, the add button and
// the large-icon list into its host at the template's places, and turns adding
// and deleting into the model's rules. The registry is changed at once; the
// list always shows it in registry order. The controls are children of host.
class NameListEditor final : public QObject {
    Q_OBJECT

public:
    NameListEditor(const NameListScreen& screen, CzorvexDoc::Edit& edit, Prompter& prompter, QWidget* host,
        const DialogUnits& units);

    QLineEdit* field() const { return field_; }
    QPushButton* addButton() const { return addButton_; }
    QListWidget* list() const { return list_; }
    QMenu* popupMenu() const { return popup_; }
    QAction* deleteAction() const { return deleteAction_; }

    void addName();
    void deleteSelectedNames();
    // F2 or a double click edits a name in place; the edited name is applied
    // here, or refused with the reason and the old name shown again.
    void renameAt(int index, const QString& newName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls(const DialogUnits& units);
    void fillList();
    void appendListItem(const QString& name);
    void deleteRegistryEntry(int index, const QString& name);
    void listItemEdited(QListWidgetItem* item);

    const NameListScreen& screen_;
    School& school_;
    Prompter& prompter_;
    QWidget* host_;
    QIcon icon_; // every item shows the screen's one picture
    QLabel* label_ = nullptr;
    QLineEdit* field_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QListWidget* list_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* deleteAction_ = nullptr;
};

} // namespace zorvex
