#pragma once
// What the app delegate needs of the platform's application object: the
// application itself (passed along with life-cycle events), background tasks
// and the window. The default does the bookkeeping of background tasks and
// has no window; the desktop and tests drive it.

#include <cstdint>
#include <functional>
#include <map>

#include "platform/ui/Forward.h"

namespace tolvan {

class KWApplicationHost {
 public:
  using TaskIdentifier = uint64_t;
  static constexpr TaskIdentifier kInvalidBackgroundTask = 0;

  virtual ~KWApplicationHost() = default;

  virtual platform::ui::Application* application() { return nullptr; }
  // A running background task; the handler runs if the system ends it first.
  virtual TaskIdentifier beginBackgroundTask(std::function<void()> expirationHandler);
  virtual void endBackgroundTask(TaskIdentifier task);
  // Makes the window with the main screen's bounds, key and visible.
  virtual void makeWindow() {}

  // The system ends a running task: its expiration handler runs (tests).
  void expireBackgroundTask(TaskIdentifier task);
  size_t runningBackgroundTasks() const { return tasks_.size(); }

 private:
  TaskIdentifier next_ = 1;
  std::map<TaskIdentifier, std::function<void()>> tasks_;
};

}  // namespace tolvan
