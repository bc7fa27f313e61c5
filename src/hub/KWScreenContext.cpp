#include "hub/KWScreenContext.h"

#include "hub/KWClientStream.h"

namespace tolvan {

std::shared_ptr<KWNotify> KWScreenContext::notify() const {
  auto hub = hub_.lock();
  return hub ? hub->notify() : nullptr;
}

std::shared_ptr<KWAnalyticsService> KWScreenContext::analytics() const {
  auto hub = hub_.lock();
  return hub ? hub->analytics() : nullptr;
}

}  // namespace tolvan
