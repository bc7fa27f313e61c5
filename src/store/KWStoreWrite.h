#pragma once
// The one way a manager writes the messenger store: on subscription, `write`
// runs on the private context's queue (the only writer), the context is
// saved, and the value `write` returned is sent on the main loop, where the
// main context has already merged the save. It answers exactly once:
// - the value, then completion, after a successful save;
// - the save's error when the save failed (the save is rolled back, so the
//   store stays as the last good save left it);
// - platform::Error::cancelled() when the store is gone, or the hub's user
//   is no longer the store's (the schedulers drop the work), before the
//   write or before the answer.
// The store is released on the main loop, which its observer belongs to.
// Writes asked for while an earlier one still waits for the writer share
// its save (KWStoreWriteGroup): each still answers after its own data is on
// disk, and only with its own save's failure.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class MoxCoreDataStack;

// The untyped form the typed one builds on.
rx::Signal<rx::Unit> kwStoreWriteUnit(std::weak_ptr<MoxCoreDataStack> stack,
                                      std::function<void(MoxCoreDataStack&)> write);

template <class T>
rx::Signal<T> kwStoreWrite(std::weak_ptr<MoxCoreDataStack> stack, std::function<T(MoxCoreDataStack&)> write) {
  return rx::Signal<T>::defer([stack = std::move(stack), write = std::move(write)] {
    // One slot per subscription: the writer's queue fills it, the main loop reads it.
    auto slot = std::make_shared<std::optional<T>>();
    return kwStoreWriteUnit(stack, [slot, write](MoxCoreDataStack& s) { slot->emplace(write(s)); })
        .map([slot](const rx::Unit&) { return std::move(**slot); });
  });
}

inline rx::Signal<rx::Unit> kwStoreWrite(std::weak_ptr<MoxCoreDataStack> stack,
                                         std::function<void(MoxCoreDataStack&)> write) {
  return kwStoreWriteUnit(std::move(stack), std::move(write));
}

}  // namespace tolvan
