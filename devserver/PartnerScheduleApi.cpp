#include "devserver/PartnerScheduleApi.h"

#include <algorithm>
#include <cstdio>

#include "platform/foundation/Clock.h"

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
    const std::string alias = r.path.substr(std::string(kSchedulePrefix).size());
    if (alias == kDemoAlias && !self->schedules_.count(alias))
      return HttpResponse::json(demoSchedule(platform::clock().now()));
    return self->answer(self->schedules_, alias, {{"v2", nlohmann::json::array()}});
  });
  server.router().get(std::string(kChannelPrefix) + "*", [weak](const HttpRequest& r) {
    auto self = weak.lock();
    if (!self) return HttpResponse::notFound();
    std::lock_guard lock(self->mutex_);
    // Stream addresses lead back to this devserver under the name the request used.
    return self->answer(self->channels_, r.path.substr(std::string(kChannelPrefix).size()),
                        {{"channels", nlohmann::json::array()}}, &r);
  });
  api->setLiveChannels(
      kDemoAlias,
      {{"channels",
        {{{"id", kDemoChannel},
          {"title", "Kesk Arena"},
          {"channeldetails",
           {{{"ChannelSource", {{"name", "Arena"}}},
             {"ChannelDetail",
              {{"streamkey", "demo"}, {"mobileurl", "https://{stream}/hls/kesk1/360.m3u8"}}}}}}}}}});
  return api;
}

nlohmann::json PartnerScheduleApi::demoSchedule(std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  // The partner's clock.
  const auto partner = now + hours(7);
  const auto today = floor<days>(partner);
  auto dayText = [](sys_days d) {
    const year_month_day ymd(d);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return std::string(text);
  };
  auto hhmm = [](minutes m) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(m.count() / 60 % 24),
                  static_cast<int>(m.count() % 60));
    return std::string(text);
  };
  const auto sinceMidnight = floor<minutes>(partner - today);
  // The show on air started an hour ago (at midnight when that is earlier), the next one in three hours.
  const minutes onAir = std::max(minutes(0), sinceMidnight - hours(1));
  const minutes next = std::min(minutes(23 * 60 + 59), sinceMidnight + hours(3));
  auto programme = [](const std::string& title, const std::string& id, const std::string& time) {
    return nlohmann::json{{"title", title}, {"schedule_id", id}, {"time", time}};
  };
  auto day = [&](sys_days d, nlohmann::json details) {
    return nlohmann::json{
        {"day", dayText(d)},
        {"games",
         {{{"game_alias", kDemoAlias},
           {"game_id", 1},
           {"game_title", "Demo"},
           {"channels",
            {{{"channel_id", kDemoChannel}, {"channel_title", "Kesk Arena"}, {"details", details}}}}}}}};
  };
  return {{"v2",
           {day(today, {programme("Group stage", "demo-1", hhmm(onAir)),
                        programme("Quarter final", "demo-2", hhmm(next))}),
            day(today + days(1),
                {programme("Semi final", "demo-3", "18:00"), programme("Grand final", "demo-4", "20:30")})}}};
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
                                        const std::string& alias, const nlohmann::json& empty,
                                        const HttpRequest* request) const {
  auto it = replies.find(alias);
  const auto& reply = it == replies.end() ? empty : it->second;
  return HttpResponse::json(request ? withStreamHosts(reply, *request) : reply);
}

}  // namespace devserver
