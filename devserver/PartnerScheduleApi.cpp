#include "devserver/PartnerScheduleApi.h"

#include "devserver/DevServer.h"
#include "devserver/HttpRouter.h"
#include "devserver/WebApiSupport.h"

namespace devserver {

namespace {

constexpr const char* kSchedulePrefix = "/restful/schedule/";
constexpr const char* kChannelPrefix = "/restful/channel/default/detail/";

}  // namespace

std::shared_ptr<PartnerScheduleApi> PartnerScheduleApi::install(DevServer& server) {
  auto api = std::make_shared<PartnerScheduleApi>();
  WebApiRegistry::put(server, "PartnerScheduleApi", api);
  std::weak_ptr<PartnerScheduleApi> weak = api;
  server.router().get(std::string(kSchedulePrefix) + "*", [weak](const HttpRequest& r) {
    auto self = weak.lock();
    if (!self) return HttpResponse::notFound();
    std::lock_guard lock(self->mutex_);
    return self->answer(self->schedules_, r.path.substr(std::string(kSchedulePrefix).size()),
                        {{"v2", nlohmann::json::array()}});
  });
  server.router().get(std::string(kChannelPrefix) + "*", [weak](const HttpRequest& r) {
    auto self = weak.lock();
    if (!self) return HttpResponse::notFound();
    std::lock_guard lock(self->mutex_);
    return self->answer(self->channels_, r.path.substr(std::string(kChannelPrefix).size()),
                        {{"channels", nlohmann::json::array()}});
  });
  return api;
}

std::shared_ptr<PartnerScheduleApi> PartnerScheduleApi::of(const DevServer& server) {
  return WebApiRegistry::of<PartnerScheduleApi>(server, "PartnerScheduleApi");
}

void PartnerScheduleApi::setSchedule(const std::string& alias, nlohmann::json reply) {
  std::lock_guard lock(mutex_);
  schedules_[alias] = std::move(reply);
}

void PartnerScheduleApi::setLiveChannels(const std::string& alias, nlohmann::json reply) {
  std::lock_guard lock(mutex_);
  channels_[alias] = std::move(reply);
}

HttpResponse PartnerScheduleApi::answer(const std::map<std::string, nlohmann::json>& replies,
                                        const std::string& alias, const nlohmann::json& empty) const {
  auto it = replies.find(alias);
  return HttpResponse::json(it == replies.end() ? empty : it->second);
}

}  // namespace devserver
