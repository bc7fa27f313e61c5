#pragma once
// Running blocks on the main loop (KWDispatchMain) or on the shared serial
// image queue "KWDispatchImage": at once, after a delay on the platform clock,
// or throttled by an identifier. One throttle map serves both, so an
// identifier throttles across them.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"

namespace platform {
class SerialQueue;
}

namespace tolvan {

class KWDispatch {
 public:
  using Block = std::function<void()>;
  enum class Target { Main, Image };

  static void dispatchAsync(Target target, Block block);
  // Waits for the block. On the target itself (the main loop for Main) it runs
  // inline instead of waiting for itself.
  static void dispatchSync(Target target, const Block& block);
  static void dispatchDelay(Target target, Block block, double seconds);
  // Runs the block unless one ran under `identifier` less than `throttle`
  // seconds ago (counted from that run); a throttled call is dropped.
  static void runBlock(Target target, Block block, const std::string& identifier, double throttle);
  // Identifiers currently throttled.
  static size_t mappingsCount();

  // The image queue, created on first use and kept for the process.
  static platform::SerialQueue& imageQueue();
};

// The operations of one target, as class operations.
template <KWDispatch::Target T>
class KWDispatchOn {
 public:
  static void dispatchAsync(KWDispatch::Block b) { KWDispatch::dispatchAsync(T, std::move(b)); }
  static void dispatchSync(const KWDispatch::Block& b) { KWDispatch::dispatchSync(T, b); }
  static void dispatchDelay(KWDispatch::Block b, double seconds) {
    KWDispatch::dispatchDelay(T, std::move(b), seconds);
  }
  static void runBlock(KWDispatch::Block b, const std::string& identifier, double throttle) {
    KWDispatch::runBlock(T, std::move(b), identifier, throttle);
  }
};

using KWDispatchMain = KWDispatchOn<KWDispatch::Target::Main>;
using KWDispatchImage = KWDispatchOn<KWDispatch::Target::Image>;

}  // namespace tolvan
