#pragma once
// An activity the app makes current (a screen the user is on), as the phone's
// user activities: its type, title and user information, whether it may be
// handed to another device or found in the system search, and an optional
// expiration date. The current activity and the activities eligible for
// search are kept process-wide. Main loop only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/spotlight/SearchableItem.h"

namespace platform::spotlight {

class UserActivity : public std::enable_shared_from_this<UserActivity> {
 public:
  explicit UserActivity(std::string activityType) : activityType_(std::move(activityType)) {}

  const std::string& activityType() const { return activityType_; }
  std::optional<std::string> title;
  std::map<std::string, std::string> userInfo;
  bool eligibleForHandoff = true;
  bool eligibleForSearch = false;
  std::optional<SearchableItemAttributeSet> contentAttributeSet;
  std::optional<WallTime> expirationDate;

  // Makes this the current activity (the previous one resigns); one eligible
  // for search joins the searchable activities.
  void becomeCurrent();
  void resignCurrent();
  // Leaves the current place and the searchable activities for good.
  void invalidate();
  bool isValid() const { return valid_; }
  // Passed its expiration date on the clock in force.
  bool isExpired() const;

  static std::shared_ptr<UserActivity> current();
  // Valid, unexpired activities eligible for search, oldest first.
  static std::vector<std::shared_ptr<UserActivity>> searchableActivities();
  // Forgets every activity (tests, logout of the platform).
  static void resetAll();

 private:
  std::string activityType_;
  bool valid_ = true;
};

}  // namespace platform::spotlight
