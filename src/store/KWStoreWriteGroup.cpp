#include "store/KWStoreWriteGroup.h"

#include "platform/foundation/RunLoop.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ObjectContext.h"
#include "store/MoxCoreDataStack.h"

namespace tolvan {
namespace {

// Writes the context's pending rows into its open transaction (every fetch
// does so first), through a count that matches nothing: false when they
// cannot be written.
bool storeWriteGroupRowsWritten(platform::store::ObjectContext& context) {
  if (!context.hasChanges() || context.model().entities().empty()) return true;
  platform::store::FetchRequest probe(context.model().entities().front()->name());
  probe.where(platform::store::Predicate::alwaysFalse());
  return context.count(probe).ok();
}

}  // namespace

rx::Disposable KWStoreWriteGroup::add(const std::shared_ptr<MoxCoreDataStack>& stack, Write write,
                                      Answer answer) {
  auto& self = stack->writeGroup();
  const auto& context = stack->privateContext();
  auto disposable = rx::Disposable::action([] {});
  Entry entry{std::move(write), std::move(answer), disposable};
  std::lock_guard lock(self.mutex_);
  // Nothing queued since the open group: it is still the queue's last unit.
  if (auto open = self.open_.lock(); open && !open->started && context->queuedCount() == self.openAt_) {
    open->entries.push_back(std::move(entry));
    return disposable;
  }
  auto group = std::make_shared<Group>();
  group->entries.push_back(std::move(entry));
  const uint64_t before = context->queuedCount();
  std::weak_ptr<MoxCoreDataStack> weak = stack;
  auto scheduled = stack->privateScheduler().schedule([weak, group] { run(weak, group); });
  if (scheduled.isDisposed()) {
    // It can never run (the user changed): the entry goes with the group, unanswered.
    self.open_.reset();
    return scheduled;
  }
  // Another thread's unit queued between the two readings may sit behind
  // this group: then later writes start a group of their own.
  const uint64_t after = context->queuedCount();
  if (after == before + 1) {
    self.open_ = group;
    self.openAt_ = after;
  } else {
    self.open_.reset();
  }
  return disposable;
}

void KWStoreWriteGroup::run(const std::weak_ptr<MoxCoreDataStack>& weakStack,
                            const std::shared_ptr<Group>& group) {
  auto stack = weakStack.lock();
  if (!stack) return;
  auto& self = stack->writeGroup();
  {
    std::lock_guard lock(self.mutex_);
    group->started = true;
    if (self.open_.lock() == group) self.open_.reset();
  }
  auto entries = std::make_shared<std::vector<Entry>>(std::move(group->entries));
  std::erase_if(*entries, [](const Entry& e) { return e.disposable.isDisposed(); });
  auto failures = std::make_shared<std::vector<std::optional<platform::Error>>>(entries->size());
  auto& context = *stack->privateContext();
  // A later write's reads write the earlier ones' rows first, so a row that
  // cannot be written would fail inside another write's work: each write's
  // rows are written before the next one runs, and the first that fails
  // sends the whole group to the writes one by one.
  bool rowsFailed = false;
  for (size_t i = 0; i < entries->size() && !rowsFailed; ++i) {
    if ((*entries)[i].write) (*entries)[i].write(*stack);
    if (i + 1 < entries->size() && !storeWriteGroupRowsWritten(context)) rowsFailed = true;
  }
  platform::Result<void> saved = rowsFailed ? platform::Result<void>() : stack->savePrivateContext();
  if (rowsFailed || !saved.ok()) {
    if (entries->size() == 1) {
      (*failures)[0] = saved.error();
    } else {
      // Rolled back (a failed save rolls back by itself): each write again, saved alone.
      if (rowsFailed) context.rollback();
      for (size_t i = 0; i < entries->size(); ++i) {
        if ((*entries)[i].write) (*entries)[i].write(*stack);
        auto alone = stack->savePrivateContext();
        if (!alone.ok()) (*failures)[i] = alone.error();
      }
    }
  }
  stack->mainScheduler().schedule([entries, failures] {
    for (size_t i = 0; i < entries->size(); ++i)
      if ((*entries)[i].answer) (*entries)[i].answer((*failures)[i]);
  });
  // The store is released on the main loop, which its observer belongs to.
  platform::dispatchMain([held = std::move(stack)] {});
}

}  // namespace tolvan
