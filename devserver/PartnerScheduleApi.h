#pragma once
// The esports partner's REST service under "/restful/": a game's programme
// schedule ("GET /restful/schedule/<alias>", {"v2": days}) and its live
// channels ("GET /restful/channel/default/detail/<alias>", {"channels"}).
// Replies are set per alias; an unknown alias gets empty lists. The demo
// game ("demo") has, unless set otherwise, a schedule made at each request
// around the platform clock's today on the partner's clock (UTC+7): a show
// on air since an hour ago, one in three hours, and two tomorrow; and one
// live channel ("kesk1") with a stream.

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "devserver/HttpMessage.h"

namespace devserver {

class DevServer;

class PartnerScheduleApi {
 public:
  static std::shared_ptr<PartnerScheduleApi> install(DevServer& server);
  static std::shared_ptr<PartnerScheduleApi> of(const DevServer& server);

  void setSchedule(const std::string& alias, nlohmann::json reply);
  void setLiveChannels(const std::string& alias, nlohmann::json reply);

  static constexpr const char* kDemoAlias = "demo";
  static constexpr const char* kDemoChannel = "kesk1";
  // The demo schedule as the partner would send it at `now`.
  static nlohmann::json demoSchedule(std::chrono::system_clock::time_point now);

 private:
  // The stored reply (else `empty`); with a request, its "{stream}" hosts filled in.
  HttpResponse answer(const std::map<std::string, nlohmann::json>& replies, const std::string& alias,
                      const nlohmann::json& empty, const HttpRequest* request = nullptr) const;

  mutable std::mutex mutex_;
  std::map<std::string, nlohmann::json> schedules_;
  std::map<std::string, nlohmann::json> channels_;
};

}  // namespace devserver
