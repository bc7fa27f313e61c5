#pragma once
// The esports partner's REST service under "/restful/": a game's programme
// schedule ("GET /restful/schedule/<alias>", {"v2": days}) and its live
// channels ("GET /restful/channel/default/detail/<alias>", {"channels"}).
// Replies are set per alias; an unknown alias gets empty lists.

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

 private:
  HttpResponse answer(const std::map<std::string, nlohmann::json>& replies, const std::string& alias,
                      const nlohmann::json& empty) const;

  mutable std::mutex mutex_;
  std::map<std::string, nlohmann::json> schedules_;
  std::map<std::string, nlohmann::json> channels_;
};

}  // namespace devserver
