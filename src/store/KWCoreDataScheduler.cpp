/*
 * Runs work on a store context's queue for as long as the hub's user is the one the scheduler was
 * made for. Both ways in, schedule and the rx scheduler, check the user at hand-over and again
 * when the work's turn comes, since the user can change in between.
 */
#include "store/KWCoreDataScheduler.h"

#include "platform/store/ObjectContext.h"

namespace tolvan {

namespace {

// The rx form goes through the same checks, twice: when the event is handed
// over and again when its turn comes on the context's queue.
bool stale(const KWHubUserID& hub, uint64_t user) {
  // Without a cell nothing is ever stale.
  return hub && hub->load(std::memory_order_acquire) != user;
}

rx::Scheduler makeScheduler(std::weak_ptr<platform::store::ObjectContext> weakContext, uint64_t user,
                            KWHubUserID hub) {
  return rx::Scheduler::make(
      [weakContext, user, hub](platform::Task task) {
        // The context is held weakly, so the scheduler does not keep it alive, and work handed
        // over after it is gone is dropped.
        auto context = weakContext.lock();
        if (!context || stale(hub, user)) return;
        context->perform([task = std::move(task), hub, user] {
          if (stale(hub, user)) return;
          task();
        });
      },
      [weakContext] {
        auto context = weakContext.lock();
        return context && context->isOnQueue();
      });
}

}  // namespace

// scheduler_ is built from the members, not the parameters, which have been moved from by then. It
// must therefore stay declared after them.
KWCoreDataScheduler::KWCoreDataScheduler(std::weak_ptr<platform::store::ObjectContext> context,
                                         uint64_t currentUserID, KWHubUserID hubCurrentUserID)
    : context_(std::move(context)),
      currentUserID_(currentUserID),
      hubCurrentUserID_(std::move(hubCurrentUserID)),
      scheduler_(makeScheduler(context_, currentUserID_, hubCurrentUserID_)) {}

bool KWCoreDataScheduler::stillCurrent() const {
  return !stale(hubCurrentUserID_, currentUserID_);
}

rx::Disposable KWCoreDataScheduler::schedule(platform::Task work) {
  auto disposable = rx::Disposable::action([] {});
  auto context = context_.lock();
  if (!context || !stillCurrent()) {
    disposable.dispose();
    return disposable;
  }
  context->perform([disposable, work = std::move(work), hub = hubCurrentUserID_, user = currentUserID_] {
    if (stale(hub, user)) {
      disposable.dispose();
      return;
    }
    // The closure's copy shares its state with the one returned, so disposing before the work's
    // turn cancels it.
    if (!disposable.isDisposed()) work();
  });
  return disposable;
}

}  // namespace tolvan
