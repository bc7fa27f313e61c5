/*
 * Runs blocks on the main loop or on one serial queue: at once, synchronously, after a delay, or
 * at most once per interval. Delays for both targets are timed by the main loop, which passes a
 * block for the image queue on when its time comes. Throttling keeps the active identifiers in a
 * locked set, and a delayed block takes each one out again.
 */
#include "util/KWDispatch.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

#include "platform/foundation/SerialQueue.h"

namespace tolvan {
namespace {

struct ThrottleMap {
  std::mutex mutex;
  std::set<std::string> identifiers;
};
ThrottleMap& throttleMap() {
  static ThrottleMap* map = new ThrottleMap;  // kept for the process
  return *map;
}

platform::Duration dispatchSeconds(double s) {
  return std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(s < 0 ? 0 : s));
}

}  // namespace

platform::SerialQueue& KWDispatch::imageQueue() {
  static platform::SerialQueue* queue = new platform::SerialQueue("KWDispatchImage");
  return *queue;
}

void KWDispatch::dispatchAsync(Target target, Block block) {
  if (target == Target::Main) {
    platform::dispatchMain(std::move(block));
  } else {
    imageQueue().async(std::move(block));
  }
}

void KWDispatch::dispatchSync(Target target, const Block& block) {
  if (target == Target::Image) {
    imageQueue().sync(block);
    return;
  }
  if (platform::isMainThread()) {
    block();
    return;
  }
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  platform::dispatchMain([&] {
    block();
    std::lock_guard lock(m);
    done = true;
    // Notifying under the lock keeps the waiter from waking, returning and destroying cv on its
    // stack while this call still uses it.
    cv.notify_one();
  });
  std::unique_lock lock(m);
  cv.wait(lock, [&] { return done; });
}

void KWDispatch::dispatchDelay(Target target, Block block, double delay) {
  if (target == Target::Main) {
    platform::dispatchMainAfter(dispatchSeconds(delay), std::move(block));
  } else {
    platform::dispatchMainAfter(dispatchSeconds(delay), [block = std::move(block)]() mutable {
      imageQueue().async(std::move(block));
    });
  }
}

void KWDispatch::runBlock(Target target, Block block, const std::string& identifier, double throttle) {
  auto& map = throttleMap();
  {
    std::lock_guard lock(map.mutex);
    // Test and insert are one step under the lock, so of two threads racing with one identifier
    // only one goes on.
    if (!map.identifiers.insert(identifier).second) return;
  }
  // The interval starts with the accepted call, and dropped calls do not extend it. With 2 s, a
  // call at 1.999 s is dropped and one at 2 s can run.
  dispatchDelay(
      target,
      [identifier] {
        std::lock_guard lock(throttleMap().mutex);
        throttleMap().identifiers.erase(identifier);
      },
      throttle);
  dispatchAsync(target, std::move(block));
}

size_t KWDispatch::mappingsCount() {
  std::lock_guard lock(throttleMap().mutex);
  return throttleMap().identifiers.size();
}

}  // namespace tolvan
