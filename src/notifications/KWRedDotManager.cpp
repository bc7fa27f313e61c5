#include "notifications/KWRedDotManager.h"

#include "app/core/KWNotify.h"

namespace tolvan {

void KWRedDotManager::addRedDots(const std::vector<KWRedDotItem>& items) {
  bool stored = false;
  for (const auto& item : items) {
    auto found = entries_.find(item.id);
    if (found != entries_.end()) {
      const Entry& e = found->second;
      if ((e.seenAt && *e.seenAt > item.createdAt) || e.createdAt >= item.createdAt) continue;
    }
    entries_[item.id] = Entry{item.createdAt, std::nullopt};
    stored = true;
  }
  if (stored) KWNotify::sharedInstance().notifyDidUpdateRedDotStore();
}

bool KWRedDotManager::clearRedDotWithId(const std::string& id, bool broadcast) {
  const bool wasShowing = isShowing(id);
  entries_[id].seenAt = platform::clock().now();
  if (broadcast) KWNotify::sharedInstance().notifyDidUpdateRedDotStore();
  return wasShowing;
}

bool KWRedDotManager::isShowing(const std::string& id) const {
  auto found = entries_.find(id);
  return found != entries_.end() &&
         (!found->second.seenAt || *found->second.seenAt < found->second.createdAt);
}

}  // namespace tolvan
