#pragma once
// The video site's data API as the video channel uses it: "GET
// /youtube/v3/search" (a channel's videos by date or by view count, or the
// videos related to one, with page tokens) and "GET /youtube/v3/videos" (the
// resources of listed ids). Every request must carry the configured key
// ("key"); a wrong one answers 400 "keyInvalid", and an exhausted quota
// answers 403 "quotaExceeded", both in the site's error form. Videos are
// held in memory, newest first per channel.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/HttpMessage.h"

namespace devserver {

class DevServer;

class VideoSiteApi {
 public:
  static constexpr const char* kDefaultKey = "devserver-youtube-key";

  static std::shared_ptr<VideoSiteApi> install(DevServer& server);
  static std::shared_ptr<VideoSiteApi> of(const DevServer& server);

  // A video resource ("id", "snippet" with "publishedAt" as RFC 3339 UTC and
  // thumbnails, "statistics" with counts as text).
  static nlohmann::json makeVideo(const std::string& id, const std::string& title,
                                  const std::string& publishedAt, int64_t views);
  // Adds a video of `channelID` (newest first: add the newest last).
  void addVideo(const std::string& channelID, nlohmann::json video);
  void setRelated(const std::string& videoID, std::vector<std::string> relatedIDs);
  void setKey(std::string key);
  void setQuotaExceeded(bool exceeded);
  // A channel with a few videos for the demo run.
  void seedDemo();

  HttpResponse search(const HttpRequest& request) const;
  HttpResponse videos(const HttpRequest& request) const;

 private:
  std::optional<HttpResponse> refusal(const std::map<std::string, std::string>& query) const;

  mutable std::mutex mutex_;
  std::string key_ = kDefaultKey;
  bool quotaExceeded_ = false;
  std::map<std::string, std::vector<nlohmann::json>> channels_;  // newest first
  std::map<std::string, std::vector<std::string>> related_;
};

}  // namespace devserver
