/*
 * Keeps undo and redo as two stacks of action groups, where the running actions fill the opposite
 * stack: what they register during undo() becomes redo, and the reverse. Nested groupings collapse
 * into one step, pushed when the outermost ends; an empty one is dropped.
 */
#include "frameworks/imageeditor/Manager/ZIEUndoManager.h"

#include <utility>

namespace tolvan {

void ZIEUndoManager::setLevelsOfUndo(size_t levels) {
  // With five steps held, a limit of 3 forgets the two oldest; 0 forgets none.
  levels_ = levels;
  while (levels_ > 0 && undoStack_.size() > levels_) undoStack_.pop_front();
}

void ZIEUndoManager::beginUndoGrouping() {
  if (depth_++ == 0) open_.clear();
}

void ZIEUndoManager::endUndoGrouping() {
  if (depth_ == 0) return;
  if (--depth_ == 0 && !open_.empty()) push(std::exchange(open_, {}));
}

void ZIEUndoManager::registerUndo(Action action) {
  if (depth_ > 0) {
    open_.push_back(std::move(action));
  } else {
    push(Group{std::move(action)});
  }
}

void ZIEUndoManager::push(Group group) {
  if (undoing_) {
    redoStack_.push_back(std::move(group));
    return;
  }
  // A new step (not one that a redo registers) forgets what could be redone.
  if (!redoing_) redoStack_.clear();
  undoStack_.push_back(std::move(group));
  while (levels_ > 0 && undoStack_.size() > levels_) undoStack_.pop_front();
}

void ZIEUndoManager::undo() {
  if (undoStack_.empty() || undoing_ || redoing_) return;
  Group group = std::move(undoStack_.back());
  undoStack_.pop_back();
  // Set before the actions run, because push() reads it to choose the stack.
  undoing_ = true;
  for (auto it = group.rbegin(); it != group.rend(); ++it) (*it)();
  undoing_ = false;
}

void ZIEUndoManager::redo() {
  if (redoStack_.empty() || undoing_ || redoing_) return;
  Group group = std::move(redoStack_.back());
  redoStack_.pop_back();
  redoing_ = true;
  for (auto it = group.rbegin(); it != group.rend(); ++it) (*it)();
  redoing_ = false;
}

}  // namespace tolvan
