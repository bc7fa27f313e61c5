/*
 * Plays a resumable video upload service: a session key buys a token, the token buys an upload
 * address, and PUTs to that address append the video piece by piece. The routes hold weak
 * pointers, so they answer not found once the service is gone. Tokens and uploads are kept in
 * memory behind one mutex and number themselves from one counter. A scripted token error, probe
 * answer or break is stored until a request that reaches it uses it up.
 */
#include "devserver/VideoSharingService.h"

#include <algorithm>
#include <cstdlib>

#include "devserver/DevServer.h"

namespace devserver {
namespace {

std::optional<size_t> videoSharingServiceNumber(const std::string& text) {
  // Eighteen digits stay below 2^63, so strtoull cannot overflow. The digit check also refuses the
  // signs and leading spaces that strtoull would accept.
  if (text.empty() || text.size() > 18) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return static_cast<size_t>(std::strtoull(text.c_str(), nullptr, 10));
}

struct ContentRange {
  size_t first = 0, last = 0, total = 0;
};
// "bytes F-L/T".
std::optional<ContentRange> parseRange(const std::string& header) {
  const std::string prefix = "bytes ";
  if (header.rfind(prefix, 0) != 0) return std::nullopt;
  const std::string rest = header.substr(prefix.size());
  const size_t dash = rest.find('-'), slash = rest.find('/');
  if (dash == std::string::npos || slash == std::string::npos || dash > slash) return std::nullopt;
  auto f = videoSharingServiceNumber(rest.substr(0, dash)),
       l = videoSharingServiceNumber(rest.substr(dash + 1, slash - dash - 1)),
       t = videoSharingServiceNumber(rest.substr(slash + 1));
  // The last position is inclusive and not below the first, so put can compute last - first + 1
  // without wrapping: 0-499 is 500 bytes.
  if (!f || !l || !t || *l < *f) return std::nullopt;
  return ContentRange{*f, *l, *t};
}

}  // namespace

std::shared_ptr<VideoSharingService> VideoSharingService::install(DevServer& server) {
  auto service = std::make_shared<VideoSharingService>();
  service->server_ = &server;
  WebApiRegistry::put(server, "videoSharing", service);
  std::weak_ptr<VideoSharingService> weak = service;
  server.router().post(kTokenPath, [weak](const HttpRequest& r) {
    auto self = weak.lock();
    if (!self) return HttpResponse::notFound();
    int status = 200;
    auto answer = self->token(r.json(), r.service == "https", status);
    return HttpResponse::json(answer, status);
  });
  server.router().post(kUploadURLPath, [weak](const HttpRequest& r) {
    auto self = weak.lock();
    if (!self) return HttpResponse::notFound();
    // Built from the Host header, so the upload address leads back to the name and port the client
    // used.
    const std::string base = (r.service == "https" ? "https://" : "http://") + r.header("Host").value_or("");
    return HttpResponse::json(self->uploadURL(r.formParams(), base));
  });
  server.router().put(std::string(kUploadPrefix) + "*", [weak](const HttpRequest& r) {
    auto self = weak.lock();
    if (!self) return HttpResponse::notFound();
    int status = 200;
    auto answer = self->put(r.path.substr(std::string(kUploadPrefix).size()),
                            r.header("Content-Range").value_or(""), r.body, status);
    return HttpResponse::json(answer, status);
  });
  return service;
}

std::shared_ptr<VideoSharingService> VideoSharingService::of(const DevServer& server) {
  return WebApiRegistry::of<VideoSharingService>(server, "videoSharing");
}

nlohmann::json VideoSharingService::token(const nlohmann::json& body, bool overTLS, int& status) {
  std::lock_guard lock(mutex_);
  ++tokenRequests_;
  // Tested before the scripted error, so a plain HTTP request leaves that error waiting. This
  // refusal alone sets a status; the later ones are error texts under 200.
  if (!overTLS) {
    status = 403;
    return {{"error", {"error_insecure"}}};
  }
  if (nextTokenError_) {
    auto text = *nextTokenError_;
    nextTokenError_.reset();
    return {{"error", {text}}};
  }
  const std::string key = body.is_object() ? body.value("session_key", "") : "";
  // A uid sent as text or as a negative number counts as 0 and is refused.
  const uint64_t uid = body.is_object() && body.contains("uid") && body["uid"].is_number_unsigned()
                           ? body["uid"].get<uint64_t>()
                           : 0;
  if (uid == 0) return {{"error", {"error_invalid_uid"}}};
  auto found = sessions_.lookup(key, webApiNow());
  if (found.status == WebApiSessions::Status::Unknown) return {{"error", {"error_invalid_session_key"}}};
  if (found.status == WebApiSessions::Status::Expired) return {{"error", {"error_expired_session_key"}}};
  // The messenger's own keys do not say whose they are here.
  if (found.uid != sessions_.defaultUser() && found.uid != uid)
    return {{"error", {"error_session_key_uid_not_match"}}};
  const std::string token = "vtok-" + std::to_string(++nextID_);
  tokens_[token] = uid;
  return {{"result", {{"token", token}}}};
}

nlohmann::json VideoSharingService::uploadURL(const std::map<std::string, std::string>& form,
                                              const std::string& base) {
  std::lock_guard lock(mutex_);
  auto value = [&](const char* key) {
    auto it = form.find(key);
    return it == form.end() ? std::string() : it->second;
  };
  auto token = tokens_.find(value("token"));
  // The token is looked up but not used up, so one token can open several uploads.
  if (token == tokens_.end()) return {{"status", 1}, {"message", "unknown token"}};
  auto size = videoSharingServiceNumber(value("size"));
  if (!size || *size == 0 || *size > kMaxVideoBytes) return {{"status", 2}, {"message", "size refused"}};
  const std::string id = "u" + std::to_string(++nextID_);
  // Starts with nothing stored. The base is kept because put needs it for the address of the
  // finished video.
  uploads_[id] = Upload{token->second, *size, {}, base};
  return {{"status", 0}, {"message", base + kUploadPrefix + id}};
}

nlohmann::json VideoSharingService::put(const std::string& id, const std::string& range,
                                        const std::string& body, int& status) {
  std::lock_guard lock(mutex_);
  // Recorded before any check, so ranges for unknown uploads and refused pieces are listed too.
  contentRanges_.push_back(range);
  auto it = uploads_.find(id);
  if (it == uploads_.end()) {
    status = 404;
    return {{"message", "no such upload"}};
  }
  Upload& upload = it->second;
  // The stored span: "0-B", or "0--1" for none.
  auto span = [&]() -> nlohmann::json {
    status = 308;
    // The signed cast makes an empty upload give -1 instead of a huge unsigned number; 500 stored
    // bytes give "0-499".
    return {{"message", "0-" + std::to_string(static_cast<long long>(upload.stored.size()) - 1)}};
  };
  auto spanAnswer = [&]() -> nlohmann::json {
    if (!upload.complete()) return span();
    status = 201;
    // The video's address below "/video/", where the service plays it back
    // as it came (its preview below "/preview/").
    return {{"message", upload.base + "/video/" + id + ".mp4"}};
  };
  // This form reports the span with 308 even for a complete upload; the form that names the size
  // gets 201 and the video's address then.
  if (range == "bytes */*") {
    if (nextProbe_) {
      auto [scripted, message] = *nextProbe_;
      nextProbe_.reset();
      status = scripted;
      return message ? nlohmann::json{{"message", *message}} : nlohmann::json::object();
    }
    return span();
  }
  if (range == "bytes */" + std::to_string(upload.size) && body.empty()) return spanAnswer();
  auto parsed = parseRange(range);
  // Counts bytes sent again, even though such a piece is refused just below: with 1000 stored,
  // 800-1199 adds min(1000, 1200) - 800 = 200.
  if (parsed && parsed->first < upload.stored.size())
    overlappingBytes_ += std::min(upload.stored.size(), parsed->last + 1) - parsed->first;
  // A piece must start exactly where the stored bytes end, match its body's length and stay within
  // the size. With 500 of 1000 stored, 500-999/1000 with 500 bytes fits. This keeps stored free of
  // gaps and never longer than the size.
  if (!parsed || parsed->total != upload.size || parsed->first != upload.stored.size() ||
      parsed->last - parsed->first + 1 != body.size() || parsed->last >= upload.size) {
    status = 400;
    return {{"message", "the range does not continue the upload"}};
  }
  if (breakAfter_) {
    // Keeps just the front of a piece that would have been accepted: a break after 300 stores 300
    // of 500 bytes, and the client has to resume from there.
    const size_t kept = std::min(*breakAfter_, body.size());
    breakAfter_.reset();
    upload.stored += body.substr(0, kept);
    status = 500;
    return {{"message", "broken"}};
  }
  upload.stored += body;
  return spanAnswer();
}

void VideoSharingService::addSessionKey(const std::string& key, uint64_t uid, std::optional<int64_t> expiry) {
  std::lock_guard lock(mutex_);
  sessions_.add(key, uid, expiry);
}

void VideoSharingService::failNextTokenRequest(std::string text) {
  std::lock_guard lock(mutex_);
  nextTokenError_ = std::move(text);
}

// Two parts work together: breakAfter_ limits what put keeps, and a fault good for one use is set
// on the upload route. The lock ends first, so the service's mutex is not held during the call
// into the server.
void VideoSharingService::breakNextUploadAfter(size_t bytes) {
  {
    std::lock_guard lock(mutex_);
    breakAfter_ = bytes;
  }
  Fault drop = Fault::dropped();
  drop.times = 1;
  if (server_) server_->faults().set("PUT", std::string(kUploadPrefix) + "*", drop);
}

void VideoSharingService::scriptNextProbe(int status, std::optional<std::string> message) {
  std::lock_guard lock(mutex_);
  nextProbe_ = std::make_pair(status, std::move(message));
}

// Tokens and the id counter stay: a PUT to a forgotten address gets 404, while the same token can
// open a new upload under a fresh id.
void VideoSharingService::forgetUploads() {
  std::lock_guard lock(mutex_);
  uploads_.clear();
}

std::optional<VideoSharingService::Upload> VideoSharingService::upload(const std::string& id) const {
  std::lock_guard lock(mutex_);
  auto it = uploads_.find(id);
  if (it == uploads_.end()) return std::nullopt;
  // A copy, so the caller can read it without the lock while further pieces arrive.
  return it->second;
}

std::vector<std::string> VideoSharingService::uploadIDs() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> ids;
  for (const auto& [id, u] : uploads_) ids.push_back(id);
  return ids;
}

int VideoSharingService::tokenRequests() const {
  std::lock_guard lock(mutex_);
  return tokenRequests_;
}

size_t VideoSharingService::overlappingBytes() const {
  std::lock_guard lock(mutex_);
  return overlappingBytes_;
}

std::vector<std::string> VideoSharingService::contentRanges() const {
  std::lock_guard lock(mutex_);
  return contentRanges_;
}

}  // namespace devserver
