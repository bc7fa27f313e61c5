/*
 * Serves nine POST operations under "/api/" from state held in memory. The routes lead to handle,
 * which counts and logs the request, then serves a scripted answer if one is queued, and otherwise
 * checks the session and works on the maps kept per user. The methods for tests read and change
 * the same state under the same mutex. handle holds that mutex from start to end and it is not
 * recursive, so code inside handle must not call the public methods that lock.
 */
#include "devserver/BroadcastApi.h"

#include "devserver/ContentFiles.h"
#include "devserver/DevServer.h"
#include "devserver/HttpRouter.h"
#include "devserver/LiveApi.h"

namespace devserver {

using nlohmann::json;

namespace {

// Each name becomes a route and is compared again in handle, so a new operation needs both an
// entry here and a branch there.
const std::vector<std::string>& operations() {
  static const std::vector<std::string> ops = {
      "session_token_get",     "refresh_token_get",   "channel_info_get",
      "channel_register",      "channel_info_update", "channel_stream_init",
      "channel_stream_verify", "channel_stream_stop", "heartbeat"};
  return ops;
}

json success(json reply) {
  return {{"result", "success"}, {"reply", std::move(reply)}};
}
json failure(const std::string& result) {
  return {{"result", result}};
}

// Anything but a whole number reads as 0: a missing key, a string, a fraction, and also a negative
// such as -5. The unsigned test comes first because is_number_integer is true for unsigned values
// too, and reading those above the int64 range as signed would spoil them.
uint64_t number(const json& body, const char* key) {
  auto it = body.find(key);
  if (it == body.end()) return 0;
  if (it->is_number_unsigned()) return it->get<uint64_t>();
  if (it->is_number_integer()) return static_cast<uint64_t>(std::max<int64_t>(0, it->get<int64_t>()));
  return 0;
}

// A value of the wrong type reads like a missing one, so get never throws on a client's body.
std::string broadcastApiText(const json& body, const char* key) {
  auto it = body.find(key);
  return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Demo categories: two broadcast apps and two regions.
json defaultCategories() {
  return {{"apps",
           {{{"bundle_id", "com.tolvan.demo.racer"}, {"cat_id", 11}},
            {{"bundle_id", "com.tolvan.demo.puzzle"}, {"cat_id", 12}}}},
          {"others", {{{"region", "SG"}, {"cat_id", 1}}, {{"region", "TH"}, {"cat_id", 2}}}}};
}

}  // namespace

std::shared_ptr<BroadcastApi> BroadcastApi::install(DevServer& server) {
  auto api = std::make_shared<BroadcastApi>();
  // Must be set before the setCategories calls below, which do nothing without a server. They also
  // need ContentFiles to be present for this server already, or the category files are skipped
  // silently.
  api->server_ = &server;
  WebApiRegistry::put(server, "BroadcastApi", api);
  // The routes hold a weak pointer, so they do not keep the object alive and answer not found once
  // it is gone.
  std::weak_ptr<BroadcastApi> weak = api;
  DevServer* s = &server;
  for (const auto& op : operations()) {
    server.router().post("/api/" + op, [weak, op, s](const HttpRequest& r) {
      // One path, two services: the live web API's requests always carry its
      // CSRF header, the broadcast API's never do.
      if (op == "channel_info_get" && r.header("X-CSRFToken")) {
        // Looked up on each request, so the live API may be installed after this one. Requests
        // that go this way are neither counted nor logged here.
        auto live = LiveApi::of(*s);
        return live ? live->handle(op, r) : HttpResponse::notFound();
      }
      auto self = weak.lock();
      return self ? self->handle(op, r) : HttpResponse::notFound();
    });
  }
  api->setCategories(false, defaultCategories());
  api->setCategories(true, defaultCategories());
  return api;
}

std::shared_ptr<BroadcastApi> BroadcastApi::of(const DevServer& server) {
  return WebApiRegistry::of<BroadcastApi>(server, "BroadcastApi");
}

int64_t BroadcastApi::now() const {
  return webApiNow();
}

void BroadcastApi::addSession(const std::string& token, uint64_t uid) {
  std::lock_guard lock(mutex_);
  sessions_.add(token, uid);
}

void BroadcastApi::setDefaultUser(uint64_t uid) {
  std::lock_guard lock(mutex_);
  sessions_.setDefaultUser(uid);
}

// The counter issued_ also numbers session tokens and stream keys, so no number is given out
// twice. The first token for uid 5 has the id 701 and the text "rt-5-701". Ids therefore start
// above 0, the value number() gives for a missing token_id.
json BroadcastApi::issueRefreshToken(uint64_t uid) {
  std::lock_guard lock(mutex_);
  const uint64_t id = ++issued_ + 700;
  const std::string token = "rt-" + std::to_string(uid) + "-" + std::to_string(id);
  refreshTokens_[id] = {token, uid};
  return {{"token_id", id}, {"token", token}};
}

void BroadcastApi::putChannel(uint64_t uid, json channel) {
  std::lock_guard lock(mutex_);
  channels_[uid] = std::move(channel);
}

std::optional<json> BroadcastApi::channelOf(uint64_t uid) const {
  std::lock_guard lock(mutex_);
  auto it = channels_.find(uid);
  return it == channels_.end() ? std::nullopt : std::optional<json>(it->second);
}

std::optional<json> BroadcastApi::streamOf(uint64_t uid) const {
  std::lock_guard lock(mutex_);
  auto it = streams_.find(uid);
  return it == streams_.end() ? std::nullopt : std::optional<json>(it->second);
}

// For a user without a stream this creates an entry that holds only the status.
// channel_stream_verify then matches it only when the request's stream_key is empty or missing.
void BroadcastApi::setStreamStatus(uint64_t uid, const std::string& status) {
  std::lock_guard lock(mutex_);
  streams_[uid]["status"] = status;
}

void BroadcastApi::setViewers(uint32_t viewers) {
  std::lock_guard lock(mutex_);
  viewers_ = viewers;
}

void BroadcastApi::rotateSessionTokenOnNextHeartbeat(const std::string& token) {
  std::lock_guard lock(mutex_);
  nextHeartbeatToken_ = token;
}

std::vector<json> BroadcastApi::stops() const {
  std::lock_guard lock(mutex_);
  return stops_;
}

std::vector<int64_t> BroadcastApi::heartbeatTimes() const {
  std::lock_guard lock(mutex_);
  return heartbeats_;
}

void BroadcastApi::setCategories(bool test, const json& file) {
  if (!server_) return;
  if (auto files = ContentFiles::of(*server_))
    files->setFile(test ? "/zub_dev/tarpo/cat_ios.json" : "/zub/tarpo/cat_ios.json", file);
}

// Answers for one operation queue up and the front one is served. A positive times counts down and
// then makes room for the next; zero or a negative value stays at the front for good, so anything
// queued behind it is not reached. With times 2 followed by times -1, the first two requests get
// the first answer and later ones the second.
void BroadcastApi::setAnswer(const std::string& operation, int status, json body, int times) {
  std::lock_guard lock(mutex_);
  answers_[operation].push_back(Answer{status, std::move(body), times});
}

int BroadcastApi::requestCount(const std::string& operation) const {
  std::lock_guard lock(mutex_);
  auto it = counts_.find(operation);
  return it == counts_.end() ? 0 : it->second;
}

std::vector<json> BroadcastApi::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

HttpResponse BroadcastApi::handle(const std::string& op, const HttpRequest& request) {
  std::lock_guard lock(mutex_);
  // Counting and logging come before any check, so scripted and refused requests show up in
  // requestCount and requests too. A body that is not an object is logged with its "op" alone.
  ++counts_[op];
  json body = request.json();
  json logged = body.is_object() ? body : json::object();
  logged["op"] = op;
  requests_.push_back(logged);
  if (auto a = answers_.find(op); a != answers_.end() && !a->second.empty()) {
    Answer& answer = a->second.front();
    // A string body goes out as plain text, which allows replies that are not valid JSON; null
    // gives an empty body. The response is built before the erase below, because erasing ends the
    // life of what answer refers to.
    HttpResponse scripted = answer.body.is_string()
                                ? HttpResponse::text(answer.body.get<std::string>(), answer.status)
                            : answer.body.is_null() ? HttpResponse::empty(answer.status)
                                                    : HttpResponse::json(answer.body, answer.status);
    if (answer.times > 0 && --answer.times == 0) a->second.erase(a->second.begin());
    return scripted;
  }
  // Comes after the scripted answers, so those are served whatever the body holds.
  if (!body.is_object()) return HttpResponse::json(failure("error_params"));

  // Stands before the session check because the caller has no session token yet. The id, the token
  // text and the owner must all match. The refresh token is not removed and can be exchanged
  // again; each exchange gives a new session token, good until now() + 3600.
  if (op == "session_token_get") {
    auto it = refreshTokens_.find(number(body, "token_id"));
    if (it == refreshTokens_.end() || it->second.first != broadcastApiText(body, "token") ||
        it->second.second != number(body, "uid"))
      return HttpResponse::json(failure("error_token_invalid"));
    const std::string token = "bst-" + std::to_string(it->second.second) + "-" + std::to_string(++issued_);
    sessions_.add(token, it->second.second, now() + kSessionLifetime);
    return HttpResponse::json(success({{"session_token", token}}));
  }

  const auto session = sessions_.lookup(broadcastApiText(body, "session_token"), now());
  // Only an expired token gets its own error; every other failed lookup asks for a login.
  if (session.status != WebApiSessions::Status::Valid)
    return HttpResponse::json(failure(
        session.status == WebApiSessions::Status::Expired ? "error_token_expired" : "error_login_required"));
  // The branches below dereference uid without a test, relying on a Valid lookup to supply one.
  const std::optional<uint64_t> uid = session.uid;

  if (op == "refresh_token_get") {
    // The same steps as issueRefreshToken, which cannot be called here because it would lock
    // mutex_ a second time.
    const uint64_t id = ++issued_ + 700;
    const std::string token = "rt-" + std::to_string(*uid) + "-" + std::to_string(id);
    refreshTokens_[id] = {token, *uid};
    return HttpResponse::json(success({{"token_id", id}, {"token", token}}));
  }
  if (op == "channel_info_get") {
    auto it = channels_.find(*uid);
    if (it == channels_.end()) return HttpResponse::json(failure("error_channel_not_exist"));
    return HttpResponse::json(success(it->second));
  }
  if (op == "channel_register") {
    // The ids follow from the uid: 42 gets channel 3042 and chat room 93042. Registering again
    // replaces the stored channel under the same ids.
    const uint64_t channelID = 3000 + *uid;
    channels_[*uid] = {{"channel_id", channelID},
                       {"uid", *uid},
                       {"ownder_uid", *uid},
                       {"name", broadcastApiText(body, "name")},
                       {"profile_pic", broadcastApiText(body, "profile_pic")},
                       {"description", broadcastApiText(body, "description")},
                       {"chat_room_id", channelID + 90000}};
    return HttpResponse::json(success({{"channel_id", channelID}, {"chat_rooom_id", channelID + 90000}}));
  }
  if (op == "channel_info_update") {
    auto it = channels_.find(*uid);
    if (it == channels_.end()) return HttpResponse::json(failure("error_channel_not_exist"));
    // Only the keys present in the body are overwritten, with whatever JSON value they carry; the
    // others keep their stored value.
    for (const char* key : {"name", "profile_pic", "description"})
      if (body.contains(key)) it->second[key] = body[key];
    return HttpResponse::json({{"result", "success"}});
  }
  if (op == "channel_stream_init") {
    if (!channels_.count(*uid)) return HttpResponse::json(failure("error_channel_not_exist"));
    const std::string key = "live_" + std::to_string(*uid) + "_" + std::to_string(++issued_);
    // Replaces the user's former stream, whose key from then on verifies as finished.
    streams_[*uid] = {{"stream_key", key},
                      {"status", "STREAM_STATUS_INIT"},
                      {"category_id", number(body, "category_id")},
                      {"region", broadcastApiText(body, "region")},
                      {"machine_id", broadcastApiText(body, "machine_id")},
                      {"bitrate", number(body, "bitrate")},
                      {"resolution", number(body, "resolution")}};
    // The category the server files the stream under may differ from the one asked for.
    return HttpResponse::json(success({{"stream_server_address", "rtmp://ingest.live.tolvan.test/live"},
                                       {"stream_key", key},
                                       {"category_id", 0}}));
  }
  if (op == "channel_stream_verify") {
    auto it = streams_.find(*uid);
    const std::string key = broadcastApiText(body, "stream_key");
    // An unknown user or a key that is not the current one is no error: it reads like a stream
    // that has ended.
    if (it == streams_.end() || it->second.value("stream_key", "") != key)
      return HttpResponse::json(success({{"status", "STREAM_STATUS_FINISHED"}}));
    return HttpResponse::json(success({{"status", it->second["status"]}}));
  }
  if (op == "channel_stream_stop") {
    json stop = body;
    stop.erase("session_token");
    // Every stop is recorded, even without a stream, and its stream_key is not compared with the
    // current one. The stream entry stays in the map as finished, so streamOf still returns it.
    stops_.push_back(stop);
    if (auto it = streams_.find(*uid); it != streams_.end()) it->second["status"] = "STREAM_STATUS_FINISHED";
    return HttpResponse::json({{"result", "success"}});
  }
  if (op == "heartbeat") {
    heartbeats_.push_back(now());
    json reply = {{"update_time", now()}, {"number_viewer", viewers_}};
    // The scripted token goes to whichever user sends the next heartbeat and is then cleared, so
    // it is handed out once. It is registered before the reply leaves, so the client can use it at
    // once; the old token is not removed here.
    if (nextHeartbeatToken_) {
      sessions_.add(*nextHeartbeatToken_, *uid, now() + kSessionLifetime);
      reply["session_token"] = *nextHeartbeatToken_;
      nextHeartbeatToken_.reset();
    }
    return HttpResponse::json(success(reply));
  }
  return HttpResponse::notFound();
}

}  // namespace devserver
