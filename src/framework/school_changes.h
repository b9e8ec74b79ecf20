#pragma once

#include "model/document.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <string>

namespace zorvex {

// The window's record of the school's changes: it observes the document's
// edits (CzorvexDoc::edit), and when the outermost one ends with the school's
// bytes changed it becomes one undo step, the document's modified flag
// follows the stack's clean state, and changed() tells the view and the open
// windows once.
//
// A step keeps the school's .edu bytes before and after (shared between
// neighbouring steps), so undo and redo put back exactly what was there.
// Undo and redo replace every record of the school: windows holding pointers
// into it rebuild on changed(Kind::Replaced). The stack keeps at most
// kStepLimit steps and byteLimit() bytes of school, dropping the oldest.
// The document is borrowed and must outlive this object.
class SchoolChanges final : public QObject, private SchoolEditObserver {
    Q_OBJECT

public:
    enum class Kind {
        // A screen changed the school in place; its records stay valid.
        Edited = static_cast<int>(SchoolChangeKind::Edited),
        // Undo, redo, a recovered school or an import that rebuilds the
        // registries: every record is new.
        Replaced = static_cast<int>(SchoolChangeKind::Replaced),
    };
    Q_ENUM(Kind)

    static constexpr int kStepLimit = 100;
    static constexpr qint64 kByteLimit = 64LL * 1024 * 1024;

    explicit SchoolChanges(CzorvexDoc& doc, QObject* parent = nullptr);
    ~SchoolChanges() override;

    const CzorvexDoc& document() const { return doc_; }
    const QUndoStack& stack() const { return stack_; }

    // Opens a change named stepName ("分配课程"); it is recorded when the
    // last owner of the edit lets it go. Inside an open change it belongs to
    // that one.
    CzorvexDoc::Edit edit(const QString& stepName);
    // Runs change inside one edit. True when the school changed and the change
    // was recorded (never inside an open change: the open one records it).
    bool apply(const QString& stepName, const std::function<void(CzorvexDoc::Edit&)>& change);
    bool hasOpenChange() const { return doc_.isEditing(); }

    bool canUndo() const { return stack_.canUndo(); }
    bool canRedo() const { return stack_.canRedo(); }
    QString undoText() const { return stack_.undoText(); }
    QString redoText() const { return stack_.redoText(); }
    void undo();
    void redo();

    // New, Open, closing: no steps; the school as it is is the saved state.
    void reset();
    // Takes over a recovered school (bytes as a snapshot holds them): no
    // steps, and the school is unsaved. False, and nothing changed, when the
    // bytes are not a timetable.
    bool recover(const std::string& bytes);
    // After a save: the school as it is is the saved state.
    void markSaved();

    // The bytes of school the steps hold (each state once).
    qint64 heldBytes() const;
    qint64 byteLimit() const { return byteLimit_; }
    // Tests bound the stack more tightly.
    void setByteLimit(qint64 bytes) { byteLimit_ = bytes; }

Q_SIGNALS:
    // Once per recorded change, undo, redo or recovery of the school.
    void changed(zorvex::SchoolChanges::Kind kind);
    // Whether there is something to undo or redo, or its name, changed.
    void stepsChanged();
    // After undo or redo, with the name of the step taken back or done again,
    // so the window can say what happened.
    void undone(const QString& stepName);
    void redone(const QString& stepName);

private:
    using State = std::shared_ptr<const std::string>;
    class Step;

    void editOpened(const std::string& stepName) override;
    void editClosed(SchoolChangeKind kind) override;
    bool hasUnsavedChanges() const override { return !stack_.isClean(); }

    State snapshot();
    bool restore(const State& state);
    void push(const QString& stepName, State before, State after);
    void trimToByteLimit();

    CzorvexDoc& doc_;
    QUndoStack stack_;
    qint64 byteLimit_ = kByteLimit;
    // The school as the newest step left it, shared with the next step.
    State current_;
    // While an edit is open: the school before it and the step's name.
    State openBefore_;
    QString openName_;
    // Counts the recorded changes, so apply() can say whether it made one.
    quint64 recorded_ = 0;
    // Undo and redo put states back through an edit of their own.
    bool restoring_ = false;
};

} // namespace zorvex
