/*
 * Tracks which activity is current and which ones the search may list, in one registry shared by
 * the process. becomeCurrent fills both places, resignCurrent empties only the first, and
 * invalidate clears both and bars the activity from returning. The registry has no lock and relies
 * on the main loop.
 */
#include "platform/spotlight/UserActivity.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"

namespace platform::spotlight {
namespace {

struct Registry {
  std::weak_ptr<UserActivity> current;
  // Held weakly, as the system keeps only what the app still holds.
  std::vector<std::weak_ptr<UserActivity>> searchable;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

void UserActivity::becomeCurrent() {
  TOLVAN_ASSERT_MAIN();
  if (!valid_) return;
  // Requires that a shared_ptr already owns the activity; otherwise shared_from_this throws.
  auto self = shared_from_this();
  auto& r = registry();
  r.current = self;
  if (eligibleForSearch) {
    auto known = std::find_if(r.searchable.begin(), r.searchable.end(),
                              [&](const auto& weak) { return weak.lock() == self; });
    // An activity made current again keeps its first place, so the list stays oldest first without
    // duplicates.
    if (known == r.searchable.end()) r.searchable.push_back(self);
  }
}

void UserActivity::resignCurrent() {
  TOLVAN_ASSERT_MAIN();
  auto& r = registry();
  // An activity that was already replaced must not clear its successor.
  if (r.current.lock().get() == this) r.current.reset();
}

void UserActivity::invalidate() {
  TOLVAN_ASSERT_MAIN();
  resignCurrent();
  valid_ = false;
  auto& r = registry();
  std::erase_if(r.searchable, [this](const auto& weak) {
    auto a = weak.lock();
    return !a || a.get() == this;
  });
}

bool UserActivity::isExpired() const {
  return expirationDate && clock().now() >= *expirationDate;
}

std::shared_ptr<UserActivity> UserActivity::current() {
  return registry().current.lock();
}

std::vector<std::shared_ptr<UserActivity>> UserActivity::searchableActivities() {
  std::vector<std::shared_ptr<UserActivity>> out;
  for (const auto& weak : registry().searchable) {
    auto a = weak.lock();
    if (a && a->valid_ && a->eligibleForSearch && !a->isExpired()) out.push_back(std::move(a));
  }
  return out;
}

void UserActivity::resetAll() {
  auto& r = registry();
  r.current.reset();
  r.searchable.clear();
}

}  // namespace platform::spotlight
