#pragma once
// The undo history of the edit model, in the manner of the phone's undo
// manager: registered actions grouped into steps, a level limit (the oldest
// steps are forgotten), and an undo that registers its own redo.

#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

#include "frameworks/imageeditor/ZIEExport.h"

namespace tolvan {

class ZIE_EXPORT ZIEUndoManager {
 public:
  using Action = std::function<void()>;

  size_t levelsOfUndo() const { return levels_; }
  void setLevelsOfUndo(size_t levels);
  bool groupsByEvent() const { return groupsByEvent_; }
  void setGroupsByEvent(bool v) { groupsByEvent_ = v; }

  void beginUndoGrouping();
  void endUndoGrouping();
  // Adds an action to the open group (or a step of its own when none is open).
  void registerUndo(Action action);

  bool canUndo() const { return !undoStack_.empty(); }
  bool canRedo() const { return !redoStack_.empty(); }
  bool isUndoing() const { return undoing_; }
  bool isRedoing() const { return redoing_; }
  void undo();
  void redo();

 private:
  using Group = std::vector<Action>;
  void push(Group group);

  size_t levels_ = 0;  // 0 = no limit
  bool groupsByEvent_ = true;
  int depth_ = 0;
  Group open_;
  bool undoing_ = false;
  bool redoing_ = false;
  std::deque<Group> undoStack_;
  std::deque<Group> redoStack_;
};

}  // namespace tolvan
