#pragma once
// A scheduler bound to one store context and to the user it was made for.
// Work runs on the context's queue in the order it was scheduled; once the
// hub's user differs from the scheduler's (a sign-out or another sign-in),
// every further unit is dropped, including units already queued, and a
// signal delivered through it sends nothing more.
//
// The hub's user is read on the context's queue (a writer thread) while the
// main loop changes the session, so the hub publishes it in an atomic cell
// that the scheduler shares; the scheduler never reaches into the hub.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/foundation/RunLoop.h"
#include "rx/Disposable.h"
#include "rx/Scheduler.h"

namespace platform::store {
class ObjectContext;
}

namespace tolvan {

// The hub's signed-in user (0 for none), written by the hub on the main loop.
using KWHubUserID = std::shared_ptr<const std::atomic<uint64_t>>;

class KWCoreDataScheduler {
 public:
  // Without a hub user cell the scheduler never goes stale.
  KWCoreDataScheduler(std::weak_ptr<platform::store::ObjectContext> context, uint64_t currentUserID,
                      KWHubUserID hubCurrentUserID);

  // A disposed disposable when the work can never run.
  rx::Disposable schedule(platform::Task work);
  // For delivering signals on this scheduler (observeOn).
  const rx::Scheduler& scheduler() const { return scheduler_; }

  std::shared_ptr<platform::store::ObjectContext> context() const { return context_.lock(); }
  uint64_t currentUserID() const { return currentUserID_; }

 private:
  bool stillCurrent() const;

  std::weak_ptr<platform::store::ObjectContext> context_;
  uint64_t currentUserID_;
  KWHubUserID hubCurrentUserID_;
  rx::Scheduler scheduler_;
};

}  // namespace tolvan
