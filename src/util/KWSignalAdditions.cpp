#include "util/KWSignalAdditions.h"

#include "util/KWLog.h"

namespace tolvan {

std::map<std::string, KWRegisteredSignal>& kw_registeredSignals() {
  static auto* registry = new std::map<std::string, KWRegisteredSignal>();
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
