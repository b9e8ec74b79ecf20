#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zorvex {

class CzorvexDoc;

// The one way the window changes the school. Every screen and button runs
// its change through apply(); when the school's bytes differ afterwards the
// change becomes one undo step, the modified flag follows the stack's clean
// state, and changed() tells the view and the open windows once.
//
// A step keeps the school's .edu bytes before and after (shared between
// neighbouring steps), so undo and redo put back exactly what was there.
// Undo and redo replace every record of the school: windows holding pointers
// into it rebuild on changed(Kind::Restored). The stack keeps at most
// kStepLimit steps and byteLimit() bytes of school, dropping the oldest.
// The document is borrowed and must outlive this object.
class SchoolChanges final : public QObject {
    Q_OBJECT

public:
    enum class Kind {
        // A screen changed the school in place; its records stay valid.
        Edited,
        // Undo, redo or a recovered school: every record is new.
        Restored,
    };
    Q_ENUM(Kind)

    static constexpr int kStepLimit = 100;
    static constexpr qint64 kByteLimit = 64LL * 1024 * 1024;

    explicit SchoolChanges(CzorvexDoc& doc, QObject* parent = nullptr);
    ~SchoolChanges() override;

    CzorvexDoc& document() { return doc_; }
    const QUndoStack& stack() const { return stack_; }

    // Runs change on the school and records it as one step named stepName
    // ("分配课程") when the school really changed. Inside an open change
    // (below) it only runs change: the open one records it. True when the
    // school changed.
    bool apply(const QString& stepName, const std::function<void()>& change);
    // A change spread over several events, such as the marks of one tree
    // click: open it before the first, close it after the last. Opening an
    // open change does nothing.
    void openChange();
    bool closeChange(const QString& stepName);
    bool hasOpenChange() const { return openBefore_.has_value(); }

    bool canUndo() const { return stack_.canUndo(); }
    bool canRedo() const { return stack_.canRedo(); }
    QString undoText() const { return stack_.undoText(); }
    QString redoText() const { return stack_.redoText(); }
    void undo();
    void redo();

    // New, Open, closing: no steps; the school as it is is the saved state.
    void reset();
    // A recovered school: no steps, and the school is unsaved.
    void resetUnsaved();
    // After a save: the school as it is is the saved state.
    void markSaved();

    // The bytes of school the steps hold (each state once).
    qint64 heldBytes() const;
    qint64 byteLimit() const { return byteLimit_; }
    // Tests bound the stack more tightly.
    void setByteLimit(qint64 bytes) { byteLimit_ = bytes; }

Q_SIGNALS:
    // Once per recorded change, undo, redo or reset of the school.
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

    State snapshot();
    void restore(const State& state);
    void push(const QString& stepName, State before, State after);
    void trimToByteLimit();
    void syncModified();

    CzorvexDoc& doc_;
    QUndoStack stack_;
    qint64 byteLimit_ = kByteLimit;
    // The school as the newest step left it, shared with the next step.
    State current_;
    std::optional<State> openBefore_;
};

} // namespace zorvex
