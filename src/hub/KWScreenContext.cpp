/*
 * Answers a screen's requests by locking the weakly held hub for the length of one call and
 * forwarding to it. A context therefore does not keep its hub alive, and callers must handle null.
 */
#include "hub/KWScreenContext.h"

#include "hub/KWClientStream.h"

namespace tolvan {

KWScreenContext KWScreenContext::of(const std::weak_ptr<KWClientStream>& hub) {
  auto h = hub.lock();
  // With the hub gone, the default context has neither hub nor ports.
  return h ? h->screenContext() : KWScreenContext();
}

std::shared_ptr<KWNotify> KWScreenContext::notify() const {
  auto hub = hub_.lock();
  return hub ? hub->notify() : nullptr;
}

std::shared_ptr<KWAnalyticsService> KWScreenContext::analytics() const {
  auto hub = hub_.lock();
  return hub ? hub->analytics() : nullptr;
}

std::shared_ptr<KWThemeManager> KWScreenContext::themes() const {
  auto hub = hub_.lock();
  return hub ? hub->themes() : nullptr;
}

std::shared_ptr<KWLanguage> KWScreenContext::language() const {
  auto hub = hub_.lock();
  return hub ? hub->language() : nullptr;
}

std::shared_ptr<const platform::Configuration> KWScreenContext::configuration() const {
  auto hub = hub_.lock();
  return hub ? hub->configuration() : nullptr;
}

}  // namespace tolvan
