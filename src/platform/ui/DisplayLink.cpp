/*
 * Turns a repeating timer into frame callbacks stamped with the monotonic clock. From addToRunLoop
 * on, the link owns itself through retainSelf_, until invalidate drops that reference; the timer's
 * closure holds only a weak one.
 */
#include "platform/ui/DisplayLink.h"

#include <chrono>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

namespace platform::ui {

std::shared_ptr<DisplayLink> DisplayLink::create(Callback callback) {
  return std::shared_ptr<DisplayLink>(new DisplayLink(std::move(callback)));
}

DisplayLink::DisplayLink(Callback callback) : callback_(std::move(callback)) {}

DisplayLink::~DisplayLink() {
  if (timer_) timer_->invalidate();
}

void DisplayLink::addToRunLoop() {
  if (!valid_ || timer_) return;
  retainSelf_ = shared_from_this();
  std::weak_ptr<DisplayLink> weak = retainSelf_;
  const auto interval = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(duration()));
  timer_ = Timer::scheduled(interval, true, [weak](Timer&) {
    if (auto self = weak.lock()) self->frame();
  });
}

void DisplayLink::frame() {
  if (!valid_ || !callback_) return;
  timestamp_ = std::chrono::duration<double>(clock().monotonicNow().time_since_epoch()).count();
  // While this is set, invalidate leaves callback_ alone, since clearing a std::function during
  // its own call would destroy captures still in use. The check after the call clears it instead.
  firing_ = true;
  callback_(*this);
  firing_ = false;
  if (!valid_) callback_ = nullptr;
}

void DisplayLink::invalidate() {
  if (!valid_) return;
  valid_ = false;
  if (timer_) timer_->invalidate();
  if (!firing_) callback_ = nullptr;
  // The caller (or frame()) keeps this alive for the rest of its turn.
  auto keep = std::move(retainSelf_);
}

}  // namespace platform::ui
