#pragma once
// The chat manager's store step: work on the private context's queue (the
// only writer), one save, then a follow-up on the main scheduler that reads
// the main context, which the save has merged into. Built on the store's one
// write primitive (store/KWStoreWrite.h), so a failed save fails the step and
// a step for a user who has since signed out ends with the cancellation
// error. Internal to the chat engine.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/RunLoop.h"
#include "platform/store/ObjectContext.h"
#include "rx/Signal.h"
#include "store/KWStoreWrite.h"
#include "store/MoxCoreDataStack.h"

namespace tolvan {

// A store write (kwStoreWrite) whose value `finish` then reads on the main
// context. It fails with the save's error, or with the cancellation error
// once the store or its user is gone.
template <class P, class R>
rx::Signal<R> kwStoreStep(std::weak_ptr<MoxCoreDataStack> weakStack,
                          std::function<P(MoxCoreDataStack&, platform::store::ObjectContext&)> work,
                          std::function<R(platform::store::ObjectContext&, P&)> finish) {
  using Passed = std::shared_ptr<P>;
  return kwStoreWrite<Passed>(weakStack,
                              [work](MoxCoreDataStack& stack) {
                                return std::make_shared<P>(work(stack, *stack.privateContext()));
                              })
      .flattenMap([weakStack, finish](const Passed& passed) -> rx::Signal<R> {
        auto stack = weakStack.lock();
        if (!stack) return rx::Signal<R>::error(platform::Error::cancelled());
        auto& main = *stack->mainContext();
        std::optional<R> result;
        main.performAndWait([&] { result.emplace(finish(main, *passed)); });
        return rx::Signal<R>::just(std::move(*result));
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
