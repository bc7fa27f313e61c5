#include "util/KWSignalAdditions.h"

#include "platform/foundation/RunLoop.h"
#include "util/KWLog.h"

namespace tolvan {

std::map<std::string, KWRegisteredSignal>& kw_registeredSignals() {
  static auto* registry = [] {
    auto* map = new std::map<std::string, KWRegisteredSignal>();
    // A key is freed by its run's end or by its time-out, a main-loop timer.
    // A loop reset (between tests) drops both the timers and the answers the
    // runs wait for, so it frees every key: a later caller starts afresh
    // instead of joining a run that can no longer end.
    platform::RunLoop::main().addResetHook([map] {
      std::map<std::string, KWRegisteredSignal> dropped;
      dropped.swap(*map);
    });
    return map;
  }();
  return *registry;
}

void kw_releaseSideEffectKey(const std::string& key, uint64_t run) {
  auto& registry = kw_registeredSignals();
  auto it = registry.find(key);
  if (it != registry.end() && it->second.run == run) registry.erase(it);
}

uint64_t kw_nextSideEffectRun() {
  static uint64_t next = 0;
  return ++next;
}

void kw_logUnhandledError(const rx::Error& error) {
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("RACSignal"), "kw_subscribeEmpty", 1, "Unhandled error: %@",
                       error);
}

}  // namespace tolvan
