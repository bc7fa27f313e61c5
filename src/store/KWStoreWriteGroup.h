#pragma once
// Group commit of the store's writes (store/KWStoreWrite.h). A write asked
// for while the one before it still waits for its turn on the writer's queue
// joins it: when their turn comes the writer runs each in the order asked,
// saves once and answers each on the main loop in one turn. Every write is
// on disk before its answer, as alone, and none waits longer than the write
// in flight when it was asked: the disk's flush per save is the cost of a
// save, so writes that pile up behind a slow flush share the next one.
//
// A write joins only a group that is the last unit on the queue (nothing
// else queued behind it since), so the queue's order stays as asked. When a
// group's save fails, the save is rolled back and each of its writes runs
// again with a save of its own, so that one write's failure stays its own.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/foundation/Error.h"
#include "rx/Disposable.h"

namespace tolvan {

class MoxCoreDataStack;

class KWStoreWriteGroup {
 public:
  using Write = std::function<void(MoxCoreDataStack&)>;
  // On the main loop, with the save's error or none. Dropped unanswered when
  // the store or its user goes away first (its owner answers then).
  using Answer = std::function<void(const std::optional<platform::Error>&)>;

  // Queues `write` on the stack's writer, in a group with the last one
  // queued when that group has not started. Disposing the result before
  // the write's turn leaves it out.
  // The stack's own group (MoxCoreDataStack::writeGroup()) is the one used.
  static rx::Disposable add(const std::shared_ptr<MoxCoreDataStack>& stack, Write write, Answer answer);

 private:
  struct Entry {
    Write write;
    Answer answer;
    rx::Disposable disposable;
  };
  struct Group {
    std::vector<Entry> entries;
    bool started = false;
  };

  static void run(const std::weak_ptr<MoxCoreDataStack>& weakStack, const std::shared_ptr<Group>& group);

  std::mutex mutex_;
  // The last group queued, while it may still take writes. Only its queued
  // unit owns it: a unit the scheduler drops (the user changed) takes the
  // group and its answers with it, so none waits for a run that never comes.
  std::weak_ptr<Group> open_;
  uint64_t openAt_ = 0;  // the queue's count just after the open group was queued
};

}  // namespace tolvan
