/*
 * Pairs each structured analytics record with the command it is logged under. A model is filled at
 * construction, and KWAnalyticsService::logModel reads its key() and toJSON() to make the record.
 * KWAnalyticsProtocol stands apart from the models: a screen implements it to supply the text of a
 * view record.
 */
#pragma once
// The structured analytics records: each has the command word it is logged
// under (key) and its JSON members. Dates are seconds since 1970 with fraction.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"

namespace tolvan {

// An object that names itself for view records (screens).
class KWAnalyticsProtocol {
 public:
  virtual ~KWAnalyticsProtocol() = default;
  // The default nullopt means unnamed: KWAnalyticsService::logViewDidAppear then logs nothing.
  virtual std::optional<std::string> analyticsDescription() const { return std::nullopt; }
};

class KWAnalyticsModel {
 public:
  virtual ~KWAnalyticsModel() = default;
  virtual std::string key() const = 0;
  // Strings put in here must be valid UTF-8, because logJSONValue dumps strictly and drops a
  // record that fails.
  virtual nlohmann::json toJSON() const = 0;
};

class KWAnalyticsSessionTimestamp : public KWAnalyticsModel {
 public:
  // The start is optional because a session can be logged before a move to the foreground has set
  // one.
  KWAnalyticsSessionTimestamp(uint32_t gameID, std::optional<platform::WallTime> start,
                              platform::WallTime end)
      : gameID_(gameID), startTime_(start), endTime_(end) {}
  std::string key() const override { return "session"; }
  nlohmann::json toJSON() const override;

 private:
  uint32_t gameID_;
  std::optional<platform::WallTime> startTime_;  // 0 in the JSON when absent
  platform::WallTime endTime_;
};

class KWAnalyticsWebTimestamp : public KWAnalyticsModel {
 public:
  KWAnalyticsWebTimestamp(std::string url, platform::WallTime start, platform::WallTime end)
      : url_(std::move(url)), startTime_(start), endTime_(end) {}
  std::string key() const override { return "web"; }
  nlohmann::json toJSON() const override;

 private:
  std::string url_;
  platform::WallTime startTime_, endTime_;
};

class KWAnalyticsWithGameID : public KWAnalyticsModel {
 public:
  // The caller picks the command word, so one class serves different events whose only data is a
  // game; forumViewKey() is one such word.
  KWAnalyticsWithGameID(uint32_t gameID, std::string key) : gameID_(gameID), key_(std::move(key)) {}
  std::string key() const override { return key_; }
  nlohmann::json toJSON() const override;
  static std::string forumViewKey() { return "forum_view"; }

 private:
  uint32_t gameID_;
  std::string key_;
};

class KWAnalyticsForumTopic : public KWAnalyticsModel {
 public:
  KWAnalyticsForumTopic(uint32_t gameID, std::string url) : gameID_(gameID), url_(std::move(url)) {}
  std::string key() const override { return "forum_topic_tap"; }
  nlohmann::json toJSON() const override;

 private:
  uint32_t gameID_;
  std::string url_;
};

}  // namespace tolvan
