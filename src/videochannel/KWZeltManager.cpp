#include "videochannel/KWZeltManager.h"

#include <nlohmann/json.hpp>

#include "app/core/KWClientStream.h"
#include "util/KWFileManager.h"
#include "videochannel/KWZeltWebService.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

namespace {

using nlohmann::json;

// The whole cache file as one object; an object of nothing when it is
// missing or unreadable, so that the next write replaces it.
json readCache(KWClientStream& stream, const char* name) {
  auto files = stream.managerFile();
  if (!files) return json::object();
  auto data = files->loadFromRoot(name);
  if (!data) return json::object();
  json parsed;
  if (KWJSONAdaptor::parse(*data, parsed) || !parsed.is_object()) return json::object();
  return parsed;
}

void writeCacheEntry(KWClientStream& stream, const char* name, const std::string& key, json value) {
  auto files = stream.managerFile();
  if (!files) return;
  json all = readCache(stream, name);
  all[key] = std::move(value);
  files->writeToRoot(name, platform::toBytes(all.dump()));
}

json videosJSON(const std::vector<KWZeltVideo>& videos) {
  json out = json::array();
  for (const auto& v : videos) {
    json one;
    KWJSONAdaptor::JSONDictionaryFromModel(v, one);
    out.push_back(std::move(one));
  }
  return out;
}

std::vector<KWZeltVideo> cachedVideos(KWClientStream& stream, const char* name,
                                      const std::optional<std::string>& channelID) {
  if (!channelID) return {};
  json all = readCache(stream, name);
  auto entry = all.find(*channelID);
  if (entry == all.end() || !entry->is_array()) return {};
  auto videos = KWJSONAdaptor::modelsOfClass<KWZeltVideo>(*entry);
  return videos ? std::move(*videos) : std::vector<KWZeltVideo>{};
}

}  // namespace

KWZeltManager::KWZeltManager(KWClientStream& stream, std::shared_ptr<KWZeltWebService> web)
    : KWManager(stream, "KWZeltManager"),
      web_(web ? std::move(web)
               : std::make_shared<KWZeltWebService>(KWZeltWebSettings::fromConfiguration())) {}

KWZeltManager::~KWZeltManager() = default;

std::vector<KWZeltVideo> KWZeltManager::cachedTopViewedVideosForChannel(
    const std::optional<std::string>& channelID) const {
  return cachedVideos(stream(), kKWZeltTopViewedCacheFile, channelID);
}

std::vector<KWZeltVideo> KWZeltManager::cachedRecentVideosForChannel(
    const std::optional<std::string>& channelID) const {
  return cachedVideos(stream(), kKWZeltRecentCacheFile, channelID);
}

std::optional<KWZeltSchedule> KWZeltManager::cachedScheduleForGameAlias(
    const std::optional<std::string>& alias) const {
  if (!alias) return std::nullopt;
  json all = readCache(stream(), kKWZeltScheduleCacheFile);
  auto entry = all.find(*alias);
  if (entry == all.end()) return std::nullopt;
  auto schedule = web_->scheduleFromReply(*entry, *alias);
  if (!schedule) return std::nullopt;
  return std::move(*schedule);
}

rx::Signal<std::vector<KWZeltVideo>> KWZeltManager::topViewedVideosForChannel(
    const std::optional<std::string>& channelID) {
  using Videos = std::vector<KWZeltVideo>;
  if (!channelID) return rx::Signal<Videos>::just({});
  auto weak = weakSelf(this);
  const std::string id = *channelID;
  return web_->requestTopViewedVideosForChannel(id).doNext([weak, id](const Videos& videos) {
    if (auto self = weak.lock()) writeCacheEntry(self->stream(), kKWZeltTopViewedCacheFile, id, videosJSON(videos));
  });
}

rx::Signal<std::optional<KWZeltVideoArrAndToken>> KWZeltManager::recentVideosForChannel(
    const std::optional<std::string>& channelID, const std::optional<std::string>& pageToken) {
  using Page = std::optional<KWZeltVideoArrAndToken>;
  if (!channelID) return rx::Signal<Page>::just(std::nullopt);
  auto weak = weakSelf(this);
  const std::string id = *channelID;
  const bool firstPage = !pageToken;
  return web_->requestRecentVideoForChannelID(id, pageToken)
      .doNext([weak, id, firstPage](const KWZeltVideoArrAndToken& page) {
        if (!firstPage) return;
        if (auto self = weak.lock())
          writeCacheEntry(self->stream(), kKWZeltRecentCacheFile, id, videosJSON(page.videoArr));
      })
      .map([](const KWZeltVideoArrAndToken& page) { return Page(page); });
}

rx::Signal<KWZeltSchedule> KWZeltManager::zeltScheduleForGameAlias(const std::optional<std::string>& alias) {
  if (!alias) return rx::Signal<KWZeltSchedule>::error(kNilParamError());
  auto weak = weakSelf(this);
  const std::string key = *alias;
  auto web = web_;
  return web_->requestScheduleReplyForGameAlias(alias).flattenMap(
      [weak, key, web](const json& reply) -> rx::Signal<KWZeltSchedule> {
        auto schedule = web->scheduleFromReply(reply, key);
        if (!schedule) return rx::Signal<KWZeltSchedule>::error(schedule.error());
        if (auto self = weak.lock()) writeCacheEntry(self->stream(), kKWZeltScheduleCacheFile, key, reply);
        return rx::Signal<KWZeltSchedule>::just(std::move(*schedule));
      });
}

rx::Signal<KWZeltGameLiveChannel> KWZeltManager::liveChannelForGameAlias(const std::optional<std::string>& alias) {
  return web_->requestLiveChannelForGameAlias(alias);
}

rx::Signal<std::vector<KWZeltVideo>> KWZeltManager::relatedVideosForVideoID(
    const std::optional<std::string>& videoID) {
  return web_->requestRelatedVideosForVideoID(videoID);
}

}  // namespace tolvan
