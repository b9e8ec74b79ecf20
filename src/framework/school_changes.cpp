#include "framework/school_changes.h"

#include "model/document.h"

#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QUndoCommand>

#include <set>
#include <utility>
#include <vector>

namespace zorvex {

// Undo and redo put back the bytes on either side. The school is already in
// its new state when a step is pushed, so the push's own redo does nothing.
class SchoolChanges::Step final : public QUndoCommand {
public:
    Step(SchoolChanges& owner, const QString& text, State before, State after)
        : QUndoCommand(text)
        , owner_(owner)
        , before(std::move(before))
        , after(std::move(after))
    {
    }

    void undo() override { put(before); }
    void redo() override
    {
        if (pushed_)
            put(after);
        pushed_ = true;
    }

private:
    SchoolChanges& owner_;
    bool pushed_ = false;

    void put(const State& state)
    {
        if (!owner_.restore(state))
            qWarning("an undo step held bytes that do not read back as a timetable");
    }

public:
    const State before;
    const State after;
};

SchoolChanges::SchoolChanges(CzorvexDoc& doc, QObject* parent)
    : QObject(parent)
    , doc_(doc)
{
    stack_.setUndoLimit(kStepLimit);
    doc_.setEditObserver(this);
}

SchoolChanges::~SchoolChanges()
{
    doc_.setEditObserver(nullptr);
}

CzorvexDoc::Edit SchoolChanges::edit(const QString& stepName)
{
    return doc_.edit(stepName.toStdString());
}

bool SchoolChanges::apply(const QString& stepName, const std::function<void(CzorvexDoc::Edit&)>& change)
{
    const quint64 before = recorded_;
    {
        CzorvexDoc::Edit edit = this->edit(stepName);
        change(edit);
    }
    return recorded_ != before;
}

void SchoolChanges::editOpened(const std::string& stepName)
{
    if (restoring_)
        return;
    openBefore_ = snapshot();
    openName_ = QString::fromStdString(stepName);
}

void SchoolChanges::editClosed(SchoolChangeKind kind)
{
    if (restoring_)
        return;
    const State before = std::exchange(openBefore_, nullptr);
    const State after = snapshot();
    if (before && after && (before == after || *before == *after)) {
        // Records rebuilt into the same bytes are still new records.
        if (kind == SchoolChangeKind::Replaced)
            Q_EMIT changed(Kind::Replaced);
        return;
    }
    if (before && after) {
        push(openName_, before, after);
    } else {
        // Text the file cannot hold (entry never lets it in): the change
        // cannot be taken back, so no older step may be either.
        stack_.clear();
        stack_.resetClean();
        current_ = after;
    }
    ++recorded_;
    Q_EMIT changed(static_cast<Kind>(kind));
    Q_EMIT stepsChanged();
}

void SchoolChanges::undo()
{
    // Within an open change the school is half done: no step may replace it.
    if (hasOpenChange() || !stack_.canUndo())
        return;
    const QString stepName = stack_.undoText();
    stack_.undo();
    Q_EMIT changed(Kind::Replaced);
    Q_EMIT stepsChanged();
    Q_EMIT undone(stepName);
}

void SchoolChanges::redo()
{
    // Within an open change the school is half done: no step may replace it.
    if (hasOpenChange() || !stack_.canRedo())
        return;
    const QString stepName = stack_.redoText();
    stack_.redo();
    Q_EMIT changed(Kind::Replaced);
    Q_EMIT stepsChanged();
    Q_EMIT redone(stepName);
}

void SchoolChanges::reset()
{
    current_.reset();
    stack_.clear();
    Q_EMIT stepsChanged();
}

bool SchoolChanges::recover(const std::string& bytes)
{
    if (!restore(std::make_shared<const std::string>(bytes)))
        return false;
    reset();
    stack_.resetClean();
    return true;
}

void SchoolChanges::markSaved()
{
    stack_.setClean();
}

qint64 SchoolChanges::heldBytes() const
{
    std::set<const std::string*> seen;
    qint64 total = 0;
    const auto count = [&](const State& state) {
        if (state && seen.insert(state.get()).second)
            total += static_cast<qint64>(state->size());
    };
    for (int i = 0; i < stack_.count(); ++i) {
        const auto* step = static_cast<const Step*>(stack_.command(i));
        count(step->before);
        count(step->after);
    }
    return total;
}

SchoolChanges::State SchoolChanges::snapshot()
{
    std::optional<std::string> bytes = doc_.snapshot();
    if (!bytes)
        return nullptr;
    // Unchanged since the newest step: share its bytes rather than hold them twice.
    if (current_ && *current_ == *bytes)
        return current_;
    // The writer grows its string by doubling: held as written, a state would
    // take up to twice its bytes, and the byte bound would not be the memory
    // the stack really holds.
    bytes->shrink_to_fit();
    return std::make_shared<const std::string>(std::move(*bytes));
}

bool SchoolChanges::restore(const State& state)
{
    if (state) {
        const QScopedValueRollback quiet(restoring_, true);
        CzorvexDoc::Edit edit = doc_.edit();
        if (!edit.restore(*state))
            return false;
    }
    current_ = state;
    return true;
}

void SchoolChanges::push(const QString& stepName, State before, State after)
{
    current_ = after;
    stack_.push(new Step(*this, stepName, std::move(before), std::move(after)));
    trimToByteLimit();
}

// QUndoStack drops old steps only by count; over the byte bound the stack is
// rebuilt without its oldest steps. Pushes happen at the top, so there is
// nothing to redo, and the signals stay quiet: what can be undone next, its
// name and the clean state are the same before and after.
void SchoolChanges::trimToByteLimit()
{
    if (heldBytes() <= byteLimit_ || stack_.count() <= 1)
        return;
    struct Kept {
        QString text;
        State before;
        State after;
    };
    std::vector<Kept> steps;
    for (int i = 0; i < stack_.count(); ++i) {
        const auto* step = static_cast<const Step*>(stack_.command(i));
        steps.push_back({ step->text(), step->before, step->after });
    }
    const auto bytesFrom = [&steps](size_t first) {
        std::set<const std::string*> seen;
        qint64 total = 0;
        for (size_t i = first; i < steps.size(); ++i)
            for (const State* state : { &steps[i].before, &steps[i].after })
                if (seen.insert(state->get()).second)
                    total += static_cast<qint64>((*state)->size());
        return total;
    };
    size_t dropped = 0;
    while (dropped + 1 < steps.size() && bytesFrom(dropped) > byteLimit_)
        ++dropped;
    const int clean = stack_.cleanIndex() < 0 ? -1 : stack_.cleanIndex() - static_cast<int>(dropped);

    const QSignalBlocker quiet(&stack_);
    stack_.clear();
    for (size_t i = dropped; i < steps.size(); ++i) {
        if (static_cast<int>(i - dropped) == clean)
            stack_.setClean();
        stack_.push(new Step(*this, steps[i].text, steps[i].before, steps[i].after));
    }
    if (clean == stack_.count())
        stack_.setClean();
    else if (clean < 0)
        stack_.resetClean();
}

} // namespace zorvex
