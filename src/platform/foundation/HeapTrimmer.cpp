#include "platform/foundation/HeapTrimmer.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>

#include "platform/foundation/RelocationPages.h"
#include "platform/foundation/WeakSelf.h"

namespace platform {
namespace {

// Raised by trimAtNextRest, lowered by the trim that answers it.
std::atomic<bool> gHeapTrimmerRestTrimAsked{false};

}  // namespace

void HeapTrimmer::trimAtNextRest() {
  gHeapTrimmerRestTrimAsked.store(true, std::memory_order_relaxed);
}

HeapTrimmer::HeapTrimmer(RunLoop& loop, Trim trim) : loop_(loop), trim_(std::move(trim)) {
  if (!trim_) {
    trim_ = [] {
      (void)malloc_trim(0);
      releaseRelocationTablePages();
    };
  }
}

void HeapTrimmer::start() {
  observer_ = loop_.addBeforeWaitObserver(platform::bindWeak(this, &HeapTrimmer::beforeWait));
}

void HeapTrimmer::configureAllocator() {
  (void)mallopt(M_ARENA_MAX, kArenas);
  // Fixing the mapping size fixes the trim size too (glibc stops moving
  // both): the heap's top goes back once 128 KB of it is free.
  (void)mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes));
}

HeapTrimmer::~HeapTrimmer() {
  loop_.removeBeforeWaitObserver(observer_);
  if (timer_) loop_.cancel(timer_);
}

void HeapTrimmer::beforeWait() {
  // The trim's own turn is no work to wait out.
  if (ownTurn_ != 0 && loop_.turnsRun() == ownTurn_) return;
  if (timer_) loop_.cancel(timer_);
  Duration wait = kQuiet;
  if (trims_ > 0 && !gHeapTrimmerRestTrimAsked.load(std::memory_order_relaxed))
    wait = std::max(wait, Duration(lastTrim_ + kLeastBetweenTrims - clock().monotonicNow()));
  timer_ = loop_.schedule(wait, platform::bindWeak(this, &HeapTrimmer::quietEnded));
}

void HeapTrimmer::quietEnded() {
  timer_ = 0;
  gHeapTrimmerRestTrimAsked.store(false, std::memory_order_relaxed);
  trim_();
  ++trims_;
  lastTrim_ = clock().monotonicNow();
  ownTurn_ = loop_.turnsRun();
}

}  // namespace platform
