/*
 * Builds the "script has loaded" signals from a single value delivered on a scheduler tied to the
 * script bridge. That scheduler is made at first use and then kept, so the bridge source is asked
 * just once.
 */
#include "scriptui/KWSchedulingManager.h"

#include "platform/script/ScriptBridge.h"
#include "rx/Scheduler.h"
#include "scriptui/KWRNLoadedScheduler.h"

namespace tolvan {

KWSchedulingManager::KWSchedulingManager(KWClientStream& stream, BridgeSource bridge)
    : KWManager(stream, "KWSchedulingManager"), bridge_(std::move(bridge)) {}

KWSchedulingManager::~KWSchedulingManager() = default;

KWRNLoadedScheduler& KWSchedulingManager::rnLoadedScheduler() {
  if (!scheduler_) scheduler_ = std::make_unique<KWRNLoadedScheduler>(bridge_ ? bridge_() : nullptr);
  return *scheduler_;
}

rx::Signal<rx::Unit> KWSchedulingManager::loaded(bool delayed) {
  auto signal = rx::Signal<rx::Unit>::just(rx::Unit()).deliverOn(rnLoadedScheduler().scheduler());
  if (delayed) signal = signal.delay(kLoadedDelay, rx::Scheduler::main());
  // The timeout wraps the delay as well: a script loaded at 4.8 s would send at 5.3 s, so the 5 s
  // limit answers first.
  return signal.timeout(kLoadedTimeout, rx::Scheduler::main())
      .catchTo(rx::Signal<rx::Unit>::just(rx::Unit()));
}

rx::Signal<rx::Unit> KWSchedulingManager::onRNLoaded() {
  return loaded(true);
}

rx::Signal<rx::Unit> KWSchedulingManager::onRNLoadedWithoutDelay() {
  return loaded(false);
}

}  // namespace tolvan
