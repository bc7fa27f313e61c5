#pragma once
// The analytics front end's tracker over the OrtAnalytics framework: the
// factory the app hands the hub makes the framework's one tracker with the
// front end's settings, and records pass through to it.

#include <memory>

#include "util/KWAnalyticsService.h"

namespace tolvan {

class OATracker;

class KWOrtAnalyticsTracker : public KWAnalyticsTracker {
 public:
  explicit KWOrtAnalyticsTracker(std::shared_ptr<OATracker> tracker);

  // Sets the framework's console log, then makes (or reuses) its tracker;
  // none when the settings are refused (an empty id or URL).
  static KWAnalyticsService::TrackerFactory factory();

  void logCmd(const std::string& cmd, const std::string& description, uint64_t uid,
              const std::string& country, platform::WallTime timestamp) override;
  const std::shared_ptr<OATracker>& tracker() const { return tracker_; }

 private:
  std::shared_ptr<OATracker> tracker_;
};

}  // namespace tolvan
