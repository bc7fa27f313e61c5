#pragma once
// A scheduler that holds work until its bridge has loaded its script: work
// scheduled while the bridge loads waits in order and runs on the main loop
// when the bridge's loaded (or failed) notice comes; afterwards work runs at
// once. It keeps the loaded state, not the bridge, so a bridge the host
// manager replaces can go.

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Disposable.h"
#include "platform/foundation/RunLoop.h"
#include "rx/Scheduler.h"

namespace platform::script {
class ScriptBridge;
}

namespace tolvan {

class KWRNLoadedScheduler {
 public:
  explicit KWRNLoadedScheduler(const std::shared_ptr<platform::script::ScriptBridge>& bridge);
  ~KWRNLoadedScheduler();

  bool isLoading() const { return state_->loading; }
  // Runs `task` now when the script has loaded, else queues it.
  void schedule(platform::Task task);
  // Runs the queued work in order, then empties the queue.
  void dequeueBlocks();
  // This scheduler as one of the reactive library's.
  rx::Scheduler scheduler() const;

 private:
  struct State {
    bool loading = true;
    std::vector<platform::Task> queue;
  };
  std::shared_ptr<State> state_;
  platform::Subscription loaded_;
  platform::Subscription failed_;
};

}  // namespace tolvan
