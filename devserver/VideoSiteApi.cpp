/*
 * Answers the search and video-list requests from videos held in memory, behind a key and quota
 * check. Installing registers the instance under its server, adds the two routes and fills in a
 * demo channel. A request is checked first, then its videos are collected from the channel or
 * related lists, and the finished JSON gets its picture addresses filled in for the host that was
 * asked. One mutex guards the lists, the key and the quota flag, so scripts may change them while
 * requests run.
 */
#include "devserver/VideoSiteApi.h"

#include <algorithm>

#include "devserver/DevServer.h"
#include "devserver/HttpRouter.h"
#include "devserver/WebApiSupport.h"

namespace devserver {

namespace {

using nlohmann::json;

// The videos' pictures on the host and scheme the request reached (LivePictures
// draws them), so that every address the site answers with is served.
json onHostAsked(const json& value, const HttpRequest& request) {
  // The scheme must be changed while "{stream}" still stands in the text, because withStreamHosts
  // puts the host name in its place and the pattern would no longer match. Only addresses on that
  // placeholder change; other https addresses stay as they are.
  if (request.service != "http") return withStreamHosts(value, request);
  return withStreamHosts(json::parse(replacedAll(value.dump(), "https://{stream}/", "http://{stream}/")),
                         request);
}

// The status goes out twice, as the HTTP status and as "code" in the body, and the message stands
// both at the top and inside the "errors" list next to the reason.
HttpResponse siteError(int status, const std::string& reason, const std::string& message) {
  return HttpResponse::json({{"error",
                              {{"code", status},
                               {"message", message},
                               {"errors", json::array({{{"reason", reason}, {"message", message}}})}}}},
                            status);
}

// A missing parameter and one given without a value both come back as empty text, so callers treat
// the two alike.
std::string videoSiteApiParam(const std::map<std::string, std::string>& query, const std::string& name) {
  auto it = query.find(name);
  return it == query.end() ? std::string() : it->second;
}

// Counts are stored as text and must become numbers before sorting, since as text "9000" would
// rank above "12000". A video with no count, or one that does not parse, ranks as 0.
int64_t views(const json& video) {
  try {
    return std::stoll(video.at("statistics").at("viewCount").get<std::string>());
  } catch (const std::exception&) {
    return 0;
  }
}

std::string videoID(const json& video) {
  auto it = video.find("id");
  return it != video.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// The registry holds the owning pointer, while the routes hold weak ones: a request that comes
// after the instance is gone gets a 404, and lock() keeps the instance alive while a request runs.
std::shared_ptr<VideoSiteApi> VideoSiteApi::install(DevServer& server) {
  auto api = std::make_shared<VideoSiteApi>();
  WebApiRegistry::put(server, "VideoSiteApi", api);
  std::weak_ptr<VideoSiteApi> weak = api;
  server.router().get("/youtube/v3/search", [weak](const HttpRequest& r) {
    auto self = weak.lock();
    return self ? self->search(r) : HttpResponse::notFound();
  });
  server.router().get("/youtube/v3/videos", [weak](const HttpRequest& r) {
    auto self = weak.lock();
    return self ? self->videos(r) : HttpResponse::notFound();
  });
  api->seedDemo();
  return api;
}

// The name must be the one install used, because the registry stores untyped pointers and casts
// them back without a check.
std::shared_ptr<VideoSiteApi> VideoSiteApi::of(const DevServer& server) {
  return WebApiRegistry::of<VideoSiteApi>(server, "VideoSiteApi");
}

json VideoSiteApi::makeVideo(const std::string& id, const std::string& title, const std::string& publishedAt,
                             int64_t viewCount) {
  // Pictures on the host the request reached: LivePictures draws "/thumb/".
  const std::string thumbs = "https://{stream}/thumb/" + id;
  // The address keeps its "{stream}" placeholder until a reply is made, so one stored video can
  // serve requests under different hosts. Likes are a tenth of the views in whole numbers: 1000
  // views give "100".
  return {{"kind", "youtube#video"},
          {"id", id},
          {"snippet",
           {{"publishedAt", publishedAt},
            {"title", title},
            {"description", "About " + title},
            {"thumbnails",
             {{"default", {{"url", thumbs + "_default.jpg"}}},
              {"medium", {{"url", thumbs + "_mqdefault.jpg"}}}}}}},
          {"statistics",
           {{"viewCount", std::to_string(viewCount)}, {"likeCount", std::to_string(viewCount / 10)}}}};
}

void VideoSiteApi::addVideo(const std::string& channelID, json video) {
  std::lock_guard lock(mutex_);
  auto& list = channels_[channelID];
  // Inserting at the front makes the last video added the first one found, which search relies on
  // for its default order.
  list.insert(list.begin(), std::move(video));
}

void VideoSiteApi::setRelated(const std::string& id, std::vector<std::string> relatedIDs) {
  std::lock_guard lock(mutex_);
  related_[id] = std::move(relatedIDs);
}

void VideoSiteApi::setKey(std::string key) {
  std::lock_guard lock(mutex_);
  key_ = std::move(key);
}

void VideoSiteApi::setQuotaExceeded(bool exceeded) {
  std::lock_guard lock(mutex_);
  quotaExceeded_ = exceeded;
}

// Holds no lock itself, because addVideo and setRelated each take the mutex and it cannot be taken
// twice by one thread. A second call would list the demo videos twice.
void VideoSiteApi::seedDemo() {
  const std::string channel = "UCdemoEsportsChannel000";
  // Made once per process: every devserver a test starts seeds them.
  static const std::vector<json> videos = [] {
    std::vector<json> made;
    for (int i = 1; i <= 12; ++i) {
      // The leading zero keeps ids and dates two digits wide, so video 3 is "demoVideo03" of
      // "2026-12-03", and dates compare correctly as text.
      const std::string day = (i < 10 ? "0" : "") + std::to_string(i);
      made.push_back(
          makeVideo("demoVideo" + day, "Match highlights " + day, "2026-12-" + day + "T10:00:00Z", 1000 * i));
    }
    return made;
  }();
  for (const auto& video : videos) addVideo(channel, video);
  // Each demo video's related videos: the three before it.
  for (int i = 4; i <= 12; ++i) {
    auto id = [](int n) { return std::string("demoVideo") + (n < 10 ? "0" : "") + std::to_string(n); };
    // Video 4 gets 03, 02 and 01. The loop starts at 4 because earlier videos do not have three
    // before them.
    setRelated(id(i), {id(i - 1), id(i - 2), id(i - 3)});
  }
}

// Reads the key and the quota flag without locking, so the caller must already hold the mutex. The
// key is checked first: a wrong key answers 400 even when the quota is used up.
std::optional<HttpResponse> VideoSiteApi::refusal(const std::map<std::string, std::string>& query) const {
  if (videoSiteApiParam(query, "key") != key_) return siteError(400, "keyInvalid", "API key not valid.");
  if (quotaExceeded_)
    return siteError(403, "quotaExceeded", "The request cannot be completed: quota exceeded.");
  return std::nullopt;
}

HttpResponse VideoSiteApi::search(const HttpRequest& request) const {
  const auto query = request.queryParams();
  std::lock_guard lock(mutex_);
  if (auto r = refusal(query)) return *r;
  std::vector<json> found;
  const std::string related = videoSiteApiParam(query, "relatedToVideoId");
  // A related id takes precedence and "channelId" is then ignored. An unknown video or channel
  // leaves the list empty, which is a normal reply and not an error.
  if (!related.empty()) {
    auto it = related_.find(related);
    if (it != related_.end())
      for (const auto& id : it->second) found.push_back({{"id", id}});
  } else {
    auto it = channels_.find(videoSiteApiParam(query, "channelId"));
    if (it != channels_.end()) found = it->second;
  }
  const std::string after = videoSiteApiParam(query, "publishedAfter");
  if (!after.empty()) {
    // Times are compared as text, which matches their order in time as long as both sides use the
    // same UTC form. A video published exactly at the given time stays.
    std::erase_if(found, [&](const json& v) {
      return v.value("/snippet/publishedAt"_json_pointer, std::string()) < after;
    });
  }
  // The stable sort leaves videos with equal counts newest first, so pages do not shuffle between
  // requests.
  if (videoSiteApiParam(query, "order") == "viewCount")
    std::stable_sort(found.begin(), found.end(),
                     [](const json& a, const json& b) { return views(a) > views(b); });
  size_t max = 5;
  try {
    // A missing or unreadable value throws and leaves the page size at 5; larger numbers are cut
    // to 50.
    max = std::clamp<size_t>(std::stoul(videoSiteApiParam(query, "maxResults")), 0, 50);
  } catch (const std::exception&) {
  }
  size_t offset = 0;
  const std::string token = videoSiteApiParam(query, "pageToken");
  // The token carries the index of the page's first video, as written at the end of this method.
  // An index past the last video gives an empty page.
  if (!token.empty()) {
    if (token.rfind("page-", 0) != 0) return siteError(400, "invalidPageToken", "Invalid page token.");
    try {
      offset = std::stoul(token.substr(5));
    } catch (const std::exception&) {
      return siteError(400, "invalidPageToken", "Invalid page token.");
    }
  }
  json items = json::array();
  for (size_t i = offset; i < found.size() && i < offset + max; ++i)
    items.push_back({{"kind", "youtube#searchResult"},
                     {"id", {{"kind", "youtube#video"}, {"videoId", videoID(found[i])}}}});
  json reply = {{"kind", "youtube#searchListResponse"}, {"items", items}};
  // With 12 videos and the default size of 5, the replies carry "page-5", then "page-10", then no
  // token, since 15 is not below 12.
  if (offset + max < found.size()) reply["nextPageToken"] = "page-" + std::to_string(offset + max);
  return HttpResponse::json(onHostAsked(reply, request));
}

HttpResponse VideoSiteApi::videos(const HttpRequest& request) const {
  const auto query = request.queryParams();
  std::lock_guard lock(mutex_);
  if (auto r = refusal(query)) return *r;
  json items = json::array();
  std::string ids = videoSiteApiParam(query, "id");
  size_t start = 0;
  // The loop splits at commas: for "a,b" it takes "a" from 0 and "b" from 2, then stops at 4.
  // Items follow the order of the ids asked for, an id listed twice is answered twice, and an
  // unknown one is left out.
  while (start <= ids.size()) {
    size_t end = ids.find(',', start);
    if (end == std::string::npos) end = ids.size();
    const std::string id = ids.substr(start, end - start);
    for (const auto& [channel, list] : channels_)
      for (const auto& v : list)
        if (videoID(v) == id) items.push_back(v);
    start = end + 1;
  }
  return HttpResponse::json(onHostAsked({{"kind", "youtube#videoListResponse"}, {"items", items}}, request));
}

}  // namespace devserver
