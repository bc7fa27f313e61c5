#pragma once
// The chat manager's store step: work on the private context's queue (the
// only writer), one save, then a follow-up on the main scheduler that reads
// the main context, which the save has merged into. A step queued for a user
// who has since signed out is dropped by the scheduler, and its signal then
// sends nothing. Internal to the chat engine.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/store/ObjectContext.h"
#include "rx/Signal.h"
#include "store/KWCoreDataScheduler.h"
#include "store/MoxCoreDataStack.h"

namespace tolvan {

// The stack is released on the main loop: the hub may have let it go while a
// step held it, and its observer belongs to the main loop.
inline void kwReleaseOnMain(std::shared_ptr<MoxCoreDataStack>& stack) {
  platform::dispatchMain([held = std::move(stack)] {});
}

template <class P, class R>
rx::Signal<R> kwStoreStep(std::weak_ptr<MoxCoreDataStack> weakStack,
                          std::function<P(MoxCoreDataStack&, platform::store::ObjectContext&)> work,
                          std::function<R(platform::store::ObjectContext&, P&)> finish) {
  return rx::Signal<R>::create([weakStack, work, finish](const rx::Subscriber<R>& s) {
    auto stack = weakStack.lock();
    if (!stack) {
      s.sendCompleted();
      return rx::Disposable();
    }
    return stack->privateScheduler().schedule([weakStack, work, finish, s] {
      auto stack = weakStack.lock();
      if (!stack) return;
      auto passed = std::make_shared<P>(work(*stack, *stack->privateContext()));
      (void)stack->savePrivateContext();
      stack->mainScheduler().schedule([weakStack, finish, passed, s] {
        auto stack = weakStack.lock();
        if (!stack) return;
        auto& main = *stack->mainContext();
        std::optional<R> result;
        main.performAndWait([&] { result.emplace(finish(main, *passed)); });
        s.sendNext(*result);
        s.sendCompleted();
      });
      kwReleaseOnMain(stack);
    });
  });
}

// The objects of the ids on `context`, in order; ids no longer stored are left out.
template <class Entity>
std::vector<Entity> kwObjectsWithIDs(platform::store::ObjectContext& context,
                                     const std::vector<platform::store::ObjectID>& ids) {
  std::vector<Entity> out;
  out.reserve(ids.size());
  for (const auto& id : ids) {
    auto object = context.existingObjectWithID(id);
    if (object.ok() && *object) out.emplace_back(*object);
  }
  return out;
}

}  // namespace tolvan
