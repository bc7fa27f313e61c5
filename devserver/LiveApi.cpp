/*
 * Plays a live streaming service for the devserver's clients: JSON operations under POST /api/, a
 * web page per channel and a chat over WebSocket at "/". install creates the object, registers it
 * and binds the routes through weak pointers. handle answers the operations and chatPacket the
 * chat frames, both from the same maps, which the setters and seedDemo fill. mutex_ guards that
 * state: the setters, handle and the chat handlers take it, while helpers such as channelView,
 * userOfKey and the methods ending in Locked count on their caller holding it. A gift bought
 * through handle therefore reaches the chat room in the same step.
 */
#include "devserver/LiveApi.h"

#include <algorithm>

#include "devserver/DemoAccount.h"
#include "devserver/DemoLiveRanking.h"
#include "devserver/DevServer.h"
#include "devserver/HtmlText.h"
#include "devserver/HttpRouter.h"
#include "devserver/Messenger.h"
#include "devserver/WebApiSupport.h"
#include "platform/foundation/RunLoop.h"

namespace devserver {

using nlohmann::json;

namespace {

// install binds one route per name and handle picks its branch by the same name. A name added here
// alone answers error_unknown; a branch added to handle alone is not reached through a route.
const std::vector<std::string>& liveApiOperations() {
  static const std::vector<std::string> ops = {"channel_info_get",
                                               "channel_stream_get",
                                               "channel_follow",
                                               "channel_unfollow",
                                               "gift_info_list_get",
                                               "point_balance_get",
                                               "point_gift_send",
                                               "point_subscribe_channel",
                                               "account_info_get",
                                               "emoji_by_region_list_get",
                                               "sticker_channel_list_get",
                                               "sticker_get",
                                               "subscribe_channel_info_get",
                                               "gift_ranking_get",
                                               "free_gift_by_viewing_status",
                                               "free_gift_by_gifting_status",
                                               "free_gift_by_viewing_claim",
                                               "coin_info_get",
                                               "free_gift_send",
                                               "channel_profile_panel_info_list_get",
                                               "playback_stream_get",
                                               "channel_info_list_category_first_all_get",
                                               "channel_info_list_get",
                                               "playback_info_list_get"};
  return ops;
}

// The outcome travels in the body's "result": apart from the CSRF refusal and scripted answers,
// handle sends its failures through the same reply() as its successes.
json liveApiSuccess(json reply) {
  return {{"result", "success"}, {"reply", std::move(reply)}};
}
json liveApiFailure(const std::string& result) {
  return {{"result", result}};
}

// Reads a number leniently: a missing key, a negative integer, a fraction, another type or text
// that does not start with a number gives 0, so callers cannot tell 0 from "not given". Text is
// read up to the first character that is no digit: "12ab" gives 12.
uint64_t liveApiNumber(const json& body, const char* key) {
  auto it = body.find(key);
  if (it == body.end()) return 0;
  // Unsigned is asked first because is_number_integer is true for both kinds, and a value above
  // the int64_t range would not survive the signed path.
  if (it->is_number_unsigned()) return it->get<uint64_t>();
  if (it->is_number_integer()) return static_cast<uint64_t>(std::max<int64_t>(0, it->get<int64_t>()));
  if (it->is_string()) {
    try {
      return std::stoull(it->get<std::string>());
    } catch (const std::exception&) {
    }
  }
  return 0;
}

}  // namespace

std::shared_ptr<LiveApi> LiveApi::install(DevServer& server) {
  auto api = std::make_shared<LiveApi>();
  // server_ is a plain pointer, used later for channel pages and the messenger, so the server has
  // to outlive those uses.
  api->server_ = &server;
  WebApiRegistry::put(server, "LiveApi", api);
  // The handlers hold only a weak pointer: the router then does not keep the object alive, and a
  // request that comes after its end gets a "not found" reply.
  std::weak_ptr<LiveApi> weak = api;
  for (const auto& op : liveApiOperations()) {
    server.router().post("/api/" + op, [weak, op](const HttpRequest& r) {
      auto self = weak.lock();
      return self ? self->handle(op, r) : HttpResponse::notFound();
    });
  }
  WebSocketHandler chat;
  chat.onOpen = [weak](const std::shared_ptr<WebSocketConnection>& c) {
    if (auto self = weak.lock()) self->chatOpen(c);
  };
  chat.onText = [weak](const std::shared_ptr<WebSocketConnection>& c, const std::string& text) {
    if (auto self = weak.lock()) self->chatText(c, text);
  };
  chat.onClose = [weak](const std::shared_ptr<WebSocketConnection>& c, uint16_t) {
    if (auto self = weak.lock()) self->chatClose(c);
  };
  server.router().addWebSocket("/", chat);
  return api;
}

std::shared_ptr<LiveApi> LiveApi::of(const DevServer& server) {
  return WebApiRegistry::of<LiveApi>(server, "LiveApi");
}

// One clock for session checks, chat times and subscription ends, in seconds: a subscription adds
// its days as 86400 each.
int64_t LiveApi::now() const {
  return webApiNow();
}

void LiveApi::addSession(const std::string& key, uint64_t uid) {
  std::lock_guard lock(mutex_);
  sessions_.add(key, uid);
}

void LiveApi::setDefaultUser(uint64_t uid) {
  std::lock_guard lock(mutex_);
  sessions_.setDefaultUser(uid);
}

// Derives the related ids from the channel's: channel 1001 has owner 6001 and chat room 91001. The
// chat finds a room's channel through chat_room_id and stops at the first match, so two channels
// should not share a room.
json LiveApi::makeChannel(uint64_t channelID, const std::string& alias, bool streaming) {
  return {{"uid", channelID + 5000},
          {"ownder_uid", channelID + 5000},
          {"owner_nickname", "Streamer " + std::to_string(channelID)},
          {"owner_username", "streamer" + std::to_string(channelID)},
          {"channel_id", channelID},
          {"chat_room_id", channelID + 90000},
          {"name", "Channel " + std::to_string(channelID)},
          {"alias", alias},
          // Pictures on the host the request reached (LivePictures draws them).
          {"profile_pic", "https://{stream}/pic/" + std::to_string(channelID) + ".png"},
          {"offline_pic", "https://{stream}/offline/" + std::to_string(channelID) + ".png"},
          {"description", "A live channel"},
          {"url", "https://live.tolvan.test/" + std::to_string(channelID)},
          {"follower_count", 1200},
          {"number_viewer", streaming ? 345 : 0},
          {"create_time", 1700000000},
          {"update_time", 1700000100},
          {"stream_thumbnail", "https://{stream}/thumb/" + std::to_string(channelID) + ".jpg"},
          {"is_streaming", streaming},
          {"is_partner", true}};
}

void LiveApi::putChannel(json channel, std::optional<json> streams) {
  std::lock_guard lock(mutex_);
  // The channel is filed under its own channel_id; one without it lands under 0.
  const uint64_t id = liveApiNumber(channel, "channel_id");
  // Without given streams the channel gets three HLS entries and one of format 1, not in order of
  // resolution. For 720 the bitrate is 720 * 2000 = 1440000. Putting a channel again without
  // streams resets what setStreams stored.
  if (!streams) {
    // Streams in several formats and resolutions, each with its stream key
    // in the query (a secret the client must never log). The host is the
    // one the request reached (see streamHosts); HLS serves the pictures.
    const std::string base = "https://{stream}/hls/" + std::to_string(id) + "/";
    json list = json::array();
    for (uint32_t res : {720u, 360u, 1080u})
      list.push_back({{"format", 3},
                      {"resolution", res},
                      {"bitrate", res * 2000},
                      {"url", base + std::to_string(res) + ".m3u8?stream_key=sk-" + std::to_string(id)}});
    list.push_back({{"format", 1}, {"resolution", 480}, {"bitrate", 900000}, {"url", base + "480.flv"}});
    streams = json{{"streams", list}, {"backup_domains", {"{backup1}", "{backup2}"}}};
  }
  streams_[id] = *streams;
  // Taken before the assignment below, which makes the entry exist. The page route is added only
  // for a new id; it looks the channel up at each request, so a replaced channel shows its new
  // data through the old route.
  const bool added = !channels_.contains(id);
  channels_[id] = std::move(channel);
  if (added && server_) {
    std::weak_ptr<LiveApi> weak = weak_from_this();
    server_->router().get("/" + std::to_string(id), [weak, id](const HttpRequest&) {
      auto self = weak.lock();
      return self ? self->channelPage(id) : HttpResponse::notFound();
    });
  }
}

HttpResponse LiveApi::channelPage(uint64_t channelID) const {
  std::lock_guard lock(mutex_);
  auto it = channels_.find(channelID);
  if (it == channels_.end()) return HttpResponse::notFound();
  // Name and description go into both attribute values and element text, where a quote or "<" of
  // their own would break the markup.
  const std::string name = escapeHTML(it->second.value("name", ""));
  const std::string about = escapeHTML(it->second.value("description", ""));
  return HttpResponse::text("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + name +
                                "</title><meta property=\"og:title\" content=\"" + name +
                                "\"><meta property=\"og:description\" content=\"" + about +
                                "\"></head><body><h1>" + name + "</h1><p>" + about + "</p></body></html>",
                            200, "text/html; charset=utf-8");
}

void LiveApi::setStreaming(uint64_t channelID, bool streaming) {
  std::lock_guard lock(mutex_);
  // Changes the flag alone: number_viewer keeps its value, while channel_stream_get starts or
  // stops answering. find is used so that an unknown channel does not gain an empty entry.
  if (auto it = channels_.find(channelID); it != channels_.end()) (*it).second["is_streaming"] = streaming;
}

void LiveApi::setStreams(uint64_t channelID, json streams) {
  std::lock_guard lock(mutex_);
  // Nothing here asks whether the channel exists, and a later putChannel for the id overwrites
  // these streams.
  streams_[channelID] = std::move(streams);
}

// Returns a copy of the stored form, so placeholders such as "{stream}" are still in it and
// is_following has not been added.
std::optional<json> LiveApi::channel(uint64_t channelID) const {
  std::lock_guard lock(mutex_);
  auto it = channels_.find(channelID);
  return it == channels_.end() ? std::nullopt : std::optional<json>(it->second);
}

std::set<uint64_t> LiveApi::follows(uint64_t uid) const {
  std::lock_guard lock(mutex_);
  auto it = follows_.find(uid);
  return it == follows_.end() ? std::set<uint64_t>() : it->second;
}

void LiveApi::setRecommendations(uint64_t channelID, std::vector<uint64_t> ids) {
  std::lock_guard lock(mutex_);
  recommendations_[channelID] = std::move(ids);
}

void LiveApi::setGifts(json gifts) {
  std::lock_guard lock(mutex_);
  gifts_ = std::move(gifts);
}
json LiveApi::gifts() const {
  std::lock_guard lock(mutex_);
  return gifts_;
}
// Crystals are the balance that point_gift_send and point_subscribe_channel take from and that
// replies call point_balance. The coins below are a separate balance, spent by free_gift_send.
void LiveApi::setCrystalBalance(uint64_t uid, uint32_t balance) {
  std::lock_guard lock(mutex_);
  crystals_[uid] = balance;
}
uint32_t LiveApi::crystalBalance(uint64_t uid) const {
  std::lock_guard lock(mutex_);
  auto it = crystals_.find(uid);
  return it == crystals_.end() ? 0 : it->second;
}
void LiveApi::setCoinBalance(uint64_t uid, uint32_t balance) {
  std::lock_guard lock(mutex_);
  coins_[uid] = balance;
}
uint32_t LiveApi::coinBalance(uint64_t uid) const {
  std::lock_guard lock(mutex_);
  auto it = coins_.find(uid);
  return it == coins_.end() ? 0 : it->second;
}
void LiveApi::setRanking(uint64_t channelID, json ranking) {
  std::lock_guard lock(mutex_);
  rankings_[channelID] = std::move(ranking);
}
void LiveApi::setSubscriptionPlans(uint64_t channelID, json plans) {
  std::lock_guard lock(mutex_);
  plans_[channelID] = std::move(plans);
}
void LiveApi::setFreeGiftLevels(json levels) {
  std::lock_guard lock(mutex_);
  freeGiftLevels_ = std::move(levels);
}
void LiveApi::setGiftingStatus(uint32_t claimed, uint32_t max) {
  std::lock_guard lock(mutex_);
  giftingStatus_ = {claimed, max};
  // The day's state is given anew, so the coins earned since the last call are forgotten; without
  // this they would count on top of `claimed`.
  earnedByGifting_.clear();
}
void LiveApi::setPanels(uint64_t channelID, json panels) {
  std::lock_guard lock(mutex_);
  panels_[channelID] = std::move(panels);
}
void LiveApi::setPlaybacks(uint64_t channelID, json playbacks) {
  std::lock_guard lock(mutex_);
  playbacks_[channelID] = std::move(playbacks);
}
void LiveApi::setStickers(uint64_t channelID, json reply) {
  std::lock_guard lock(mutex_);
  stickers_[channelID] = std::move(reply);
}
void LiveApi::setEmoji(json reply) {
  std::lock_guard lock(mutex_);
  emoji_ = std::move(reply);
}

void LiveApi::setAnswer(const std::string& operation, int status, json body, int times) {
  std::lock_guard lock(mutex_);
  // Answers for one operation queue up: handle serves the first until its `times` are used up,
  // then the next. With times 0 or less it stays until clearAnswers and hides those behind it.
  answers_[operation].push_back(Answer{status, std::move(body), times});
}
void LiveApi::clearAnswers() {
  std::lock_guard lock(mutex_);
  answers_.clear();
}
// Counts each request that reached handle, including those refused by the CSRF check or answered
// by a script.
int LiveApi::requestCount(const std::string& operation) const {
  std::lock_guard lock(mutex_);
  auto it = counts_.find(operation);
  return it == counts_.end() ? 0 : it->second;
}

// Takes no lock itself: handle calls it with mutex_ held, and sessions_ is read under that lock.
std::optional<uint64_t> LiveApi::userOf(const HttpRequest& request) const {
  auto cookies = request.cookies();
  auto it = cookies.find("sso_session");
  if (it == cookies.end() || it->second.empty()) return std::nullopt;
  return userOfKey(it->second);
}

std::optional<uint64_t> LiveApi::userOfKey(const std::string& key) const {
  // A key of the live app the messenger issued is the key of the user it
  // was issued to; the default user stands for the live app's keys nobody
  // issued (tests that sign nobody in at the messenger).
  const std::string prefix = "session-" + std::to_string(kAppID) + "-";
  // rfind with position 0 tests only the start of the key. A key the messenger does not know falls
  // through to sessions_, which also serves keys of other forms.
  if (server_ && key.rfind(prefix, 0) == 0)
    if (auto uid = server_->messenger().sessionKeyUser(key)) return uid;
  return sessions_.userOf(key, now());
}

// Adds to a copy what depends on the asking user, so the stored channel stays the same for
// everybody. Without a user is_following is false.
json LiveApi::channelView(const json& channel, std::optional<uint64_t> uid) const {
  json view = channel;
  const uint64_t id = liveApiNumber(channel, "channel_id");
  bool following = false;
  if (uid) {
    auto it = follows_.find(*uid);
    following = it != follows_.end() && it->second.count(id);
  }
  view["is_following"] = following;
  return view;
}

HttpResponse LiveApi::reply(const json& body) const {
  return HttpResponse::json(body);
}

HttpResponse LiveApi::handle(const std::string& op, const HttpRequest& request) {
  // Held for the whole request, so a balance check and the deduction after it are one step against
  // other requests and the chat.
  std::lock_guard lock(mutex_);
  ++counts_[op];
  // The CSRF check comes first, as on the real service.
  auto cookies = request.cookies();
  // The cookie must be there, not empty and equal to the header. Since scripted answers come after
  // this check, a refused request uses none of them up.
  auto token = cookies.find("csrftoken");
  auto header = request.header("X-CSRFToken");
  if (token == cookies.end() || token->second.empty() || !header || *header != token->second)
    return HttpResponse::json({{"detail", "CSRF Failed"}}, 403);
  if (auto a = answers_.find(op); a != answers_.end() && !a->second.empty()) {
    Answer& answer = a->second.front();
    // A text body goes out as it stands; a null one as no body at all.
    HttpResponse scripted = answer.body.is_string()
                                ? HttpResponse::text(answer.body.get<std::string>(), answer.status)
                            : answer.body.is_null() ? HttpResponse::empty(answer.status)
                                                    : HttpResponse::json(answer.body, answer.status);
    // `answer` refers into the queue, so the response is built before the erase that destroys it.
    if (answer.times > 0 && --answer.times == 0) a->second.erase(a->second.begin());
    return scripted;
  }
  json body = request.json();
  // The branches below look up keys in body, so anything but an object ends here.
  if (!body.is_object()) return reply(liveApiFailure("error_params"));
  // Having no user is no error yet: branches that need one refuse with error_login_required, the
  // others show public data.
  const auto uid = userOf(request);
  auto needsUser = [&]() { return !uid.has_value(); };

  if (op == "channel_info_get") {
    // An alias in the body decides alone, even when a channel_id is also there; one that is not a
    // string matches nothing.
    if (auto alias = body.find("alias"); alias != body.end()) {
      for (const auto& [id, channel] : channels_)
        if (alias->is_string() && channel.value("alias", "") == alias->get<std::string>())
          return reply(liveApiSuccess(withStreamHosts(channelView(channel, uid), request)));
      return reply(liveApiFailure("error_channel_not_exist"));
    }
    auto it = channels_.find(liveApiNumber(body, "channel_id"));
    if (it == channels_.end()) return reply(liveApiFailure("error_channel_not_exist"));
    return reply(liveApiSuccess(withStreamHosts(channelView(it->second, uid), request)));
  }
  if (op == "channel_stream_get") {
    auto it = channels_.find(liveApiNumber(body, "channel_id"));
    if (it == channels_.end()) return reply(liveApiFailure("error_channel_not_exist"));
    // Streams stay stored while a channel is offline, but are handed out only while is_streaming
    // is set.
    if (!it->second.value("is_streaming", false)) return reply(liveApiFailure("error_not_streaming"));
    return reply(liveApiSuccess(withStreamHosts(streams_[it->first], request)));
  }
  if (op == "channel_follow" || op == "channel_unfollow") {
    if (needsUser()) return reply(liveApiFailure("error_login_required"));
    const uint64_t id = liveApiNumber(body, "channel_id");
    if (!channels_.count(id)) return reply(liveApiFailure("error_channel_not_exist"));
    // Following twice, or unfollowing a channel that is not followed, succeeds without effect,
    // since the follows are a set.
    if (op == "channel_follow") {
      follows_[*uid].insert(id);
    } else {
      follows_[*uid].erase(id);
    }
    return reply(liveApiSuccess(json::object()));
  }
  if (op == "gift_info_list_get") return reply(liveApiSuccess(withStreamHosts({{"gifts", gifts_}}, request)));
  if (op == "point_balance_get") {
    if (needsUser()) return reply(liveApiFailure("error_login_required"));
    return reply(liveApiSuccess({{"point_balance", crystals_[*uid]}}));
  }
  if (op == "point_gift_send") {
    if (needsUser()) return reply(liveApiFailure("error_login_required"));
    const uint64_t item = liveApiNumber(body, "item_id");
    const uint64_t amount = liveApiNumber(body, "amount");
    // Points into gifts_, which cannot change while the lock is held. With two gifts of one
    // item_id the later one is taken, as the loop does not stop at a match.
    const json* gift = nullptr;
    for (const auto& g : gifts_)
      if (liveApiNumber(g, "item_id") == item) gift = &g;
    // Flag 4 is the free gift, which cannot be bought with crystals.
    if (!gift || amount == 0 || liveApiNumber(*gift, "flag") == 4)
      return reply(liveApiFailure("error_params"));
    if (!channels_.count(liveApiNumber(body, "channel_id")))
      return reply(liveApiFailure("error_channel_not_exist"));
    const uint64_t cost = liveApiNumber(*gift, "point_price") * amount;
    // This test is what makes the subtraction below valid: cost is at most the balance, so it fits
    // 32 bits and cannot wrap.
    if (cost > crystals_[*uid]) return reply(liveApiFailure("error_point_not_enough"));
    crystals_[*uid] -= static_cast<uint32_t>(cost);
    // Every 10 crystals spent earn one free-gift coin, up to the day's limit.
    const uint32_t today = giftingStatus_.first + earnedByGifting_[*uid];
    // With 8 claimed of 10 and a gift of 50 crystals, left is 2 and earned is min(5, 2) = 2. The
    // comparison keeps the unsigned difference from wrapping when more than the limit is already
    // claimed. Crystals short of a full ten earn nothing: 25 give 2 coins.
    const uint32_t left = giftingStatus_.second > today ? giftingStatus_.second - today : 0;
    const uint32_t earned = static_cast<uint32_t>(std::min<uint64_t>(cost / 10, left));
    coins_[*uid] += earned;
    earnedByGifting_[*uid] += earned;
    // The room sees the gift: a gift frame from the sender to every viewer.
    pushRoomGiftLocked(liveApiNumber(body, "channel_id"), *uid, demoUserName(*uid), item, amount);
    return reply(liveApiSuccess({{"point_balance", crystals_[*uid]}, {"free_gift_amount", earned}}));
  }
  if (op == "point_subscribe_channel") {
    if (needsUser()) return reply(liveApiFailure("error_login_required"));
    const uint64_t channelID = liveApiNumber(body, "channel_id");
    const uint64_t type = liveApiNumber(body, "subscription_type");
    // The first plan of the wanted type is bought; no such plan, or a channel without plans, ends
    // in error_params below.
    for (const auto& plan : plans_[channelID]) {
      if (liveApiNumber(plan, "subscription_type") != type) continue;
      const uint64_t cost = liveApiNumber(plan, "point_price");
      if (cost > crystals_[*uid]) return reply(liveApiFailure("error_point_not_enough"));
      crystals_[*uid] -= static_cast<uint32_t>(cost);
      // A first purchase makes an entry of zeros, so the maximum below picks now; a renewal counts
      // from the current end. With 10 days left, a 30-day plan ends 40 days from now. The new type
      // replaces the old one at once.
      auto& sub = subscriptions_[{*uid, channelID}];
      sub.first = static_cast<uint32_t>(type);
      sub.second = std::max(sub.second, now()) +
                   static_cast<int64_t>(liveApiNumber(plan, "subscription_period")) * 86400;
      announceSubscriptionLocked(*uid, channelID, plan);
      return reply(liveApiSuccess({{"point_balance", crystals_[*uid]}}));
    }
    return reply(liveApiFailure("error_params"));
  }
  if (op == "account_info_get") {
    if (needsUser()) return reply(liveApiFailure("error_login_required"));
    return reply(liveApiSuccess(
        {{"account_info",
          {{"uid", *uid},
           {"username", demoUserName(*uid)},
           {"nickname", demoUserName(*uid)},
           {"channel_id", 0},
           {"avatar_url", "https://live.tolvan.test/avatar/" + std::to_string(*uid) + ".png"}}}}));
  }
  if (op == "emoji_by_region_list_get") {
    json out = emoji_;
    out["region"] = body.value("region", "");
    return reply(liveApiSuccess(out));
  }
  if (op == "sticker_channel_list_get") {
    const uint64_t id = liveApiNumber(body, "channel_id");
    json out = stickers_.count(id) ? stickers_[id] : json{{"channel_id", id}};
    // Set per request from subscriptions_, so the flag that setStickers stored is always
    // overwritten here.
    out["is_channel_subscribed"] = uid && subscriptions_.count({*uid, id}) > 0;
    return reply(liveApiSuccess(out));
  }
  if (op == "sticker_get") {
    const uint64_t id = liveApiNumber(body, "id");
    return reply(
        liveApiSuccess({{"id", id},
                        {"image_url", "https://live.tolvan.test/sticker/" + std::to_string(id) + ".png"},
                        {"update_time", 1700000000}}));
  }
  if (op == "subscribe_channel_info_get") {
    const uint64_t id = liveApiNumber(body, "channel_id");
    json out = {{"subscriptions", plans_[id]}};
    // A request without a session still gets the plans; the current subscription is added only for
    // a user who has one. Its total_subscribed_period is a fixed 30.
    if (uid) {
      if (auto it = subscriptions_.find({*uid, id}); it != subscriptions_.end()) {
        out["current_subscription_type"] = it->second.first;
        out["expiry_time"] = it->second.second;
        out["total_subscribed_period"] = 30;
      }
    }
    return reply(liveApiSuccess(out));
  }
  if (op == "gift_ranking_get") {
    const uint64_t id = liveApiNumber(body, "channel_id");
    return reply(liveApiSuccess(rankings_.count(id) ? rankings_[id]
                                                    : json{{"gift_ranking_weekly", json::array()},
                                                           {"gift_ranking_lifetime", json::array()}}));
  }
  if (op == "free_gift_by_viewing_status") {
    if (needsUser()) return reply(liveApiFailure("error_login_required"));
    return reply(liveApiSuccess({{"free_gifts", freeGiftLevels_}}));
  }
  if (op == "free_gift_by_gifting_status") {
    if (needsUser()) return reply(liveApiFailure("error_login_required"));
    // Capped, so a scripted claimed amount above the maximum is reported as the maximum.
    const uint32_t today = std::min(giftingStatus_.second, giftingStatus_.first + earnedByGifting_[*uid]);
    return reply(liveApiSuccess({{"claimed_amount", today}, {"max_amount", giftingStatus_.second}}));
  }
  if (op == "free_gift_by_viewing_claim") {
    if (needsUser()) return reply(liveApiFailure("error_login_required"));
    // Claims one level per request, the first that is available and not yet claimed. The levels
    // are shared by all users, and a claim does not unlock the next. After seedDemo the first
    // claim yields level 1 with 2 coins, from 5 to 7; the second finds level 2 without
    // is_available and gets error_free_gift_limit.
    for (auto& level : freeGiftLevels_) {
      if (!level.value("is_available", false) || level.value("is_claimed", false)) continue;
      level["is_claimed"] = true;
      level["is_available"] = false;
      const auto amount = static_cast<uint32_t>(liveApiNumber(level, "amount"));
      coins_[*uid] += amount;
      return reply(liveApiSuccess({{"claimed_level", liveApiNumber(level, "level")},
                                   {"claimed_amount", amount},
                                   {"coin_balance", coins_[*uid]}}));
    }
    return reply(liveApiFailure("error_free_gift_limit"));
  }
  if (op == "coin_info_get") {
    if (needsUser()) return reply(liveApiFailure("error_login_required"));
    return reply(liveApiSuccess({{"coin_balance", coins_[*uid]}}));
  }
  if (op == "free_gift_send") {
    if (needsUser()) return reply(liveApiFailure("error_login_required"));
    const uint64_t amount = liveApiNumber(body, "amount");
    // Zero and more than the balance share one error; past this point the amount fits the 32-bit
    // balance.
    if (amount == 0 || amount > coins_[*uid]) return reply(liveApiFailure("error_point_not_enough"));
    coins_[*uid] -= static_cast<uint32_t>(amount);
    return reply(liveApiSuccess({{"coin_balance", coins_[*uid]}, {"channel_coin_amount", amount}}));
  }
  if (op == "channel_profile_panel_info_list_get") {
    const uint64_t id = liveApiNumber(body, "channel_id");
    return reply(liveApiSuccess(
        withStreamHosts({{"panel_info_list", panels_.count(id) ? panels_[id] : json::array()}}, request)));
  }
  if (op == "playback_stream_get") {
    // The request names no channel, so the lists of all channels are searched for the video. Each
    // known video gets the same three resolutions, with its id in the URLs.
    const uint64_t vod = liveApiNumber(body, "playback_stream_id");
    for (const auto& [channel, list] : playbacks_)
      for (const auto& video : list)
        if (liveApiNumber(video, "playback_stream_id") == vod)
          return reply(liveApiSuccess(
              withStreamHosts({{"stream_list",
                                {{{"format", 3},
                                  {"resolution", 1080},
                                  {"bitrate", 3000000},
                                  {"url", "https://{stream}/vod/" + std::to_string(vod) + "/1080.m3u8"}},
                                 {{"format", 3},
                                  {"resolution", 720},
                                  {"bitrate", 1500000},
                                  {"url", "https://{stream}/vod/" + std::to_string(vod) + "/720.m3u8"}},
                                 {{"format", 3},
                                  {"resolution", 360},
                                  {"bitrate", 600000},
                                  {"url", "https://{stream}/vod/" + std::to_string(vod) + "/360.m3u8"}}}}},
                              request)));
    return reply(liveApiFailure("error_params"));
  }
  if (op == "channel_info_list_category_first_all_get") {
    const uint64_t id = liveApiNumber(body, "channel_id");
    json ids = json::array();
    // The ids go out as stored, the asking channel's own included; a channel without
    // recommendations gives an empty list.
    if (auto it = recommendations_.find(id); it != recommendations_.end()) ids = it->second;
    return reply(liveApiSuccess({{"channel_ids", ids}}));
  }
  if (op == "channel_info_list_get") {
    json channels = json::array();
    // Keeps the order of the request and skips ids that are unknown or not unsigned numbers, so
    // the reply can be shorter than the request.
    if (auto ids = body.find("channel_ids"); ids != body.end() && ids->is_array())
      for (const auto& id : *ids)
        if (id.is_number_unsigned())
          if (auto it = channels_.find(id.get<uint64_t>()); it != channels_.end())
            channels.push_back(channelView(it->second, uid));
    return reply(liveApiSuccess(withStreamHosts({{"channels", channels}}, request)));
  }
  if (op == "playback_info_list_get") {
    const uint64_t id = liveApiNumber(body, "channel_id");
    const uint64_t last = liveApiNumber(body, "last_id");
    json page = json::array();
    // last_id is the last video of the page before; 0 starts at the top. Videos up to and
    // including it are skipped, then at most 20 follow. With the demo's 7001 to 7025, the first
    // page ends at 7020 and last_id 7020 gives 7021 to 7025. An unknown last_id gives an empty
    // page.
    bool past = last == 0;
    for (const auto& video : playbacks_[id]) {
      if (!past) {
        past = liveApiNumber(video, "playback_stream_id") == last;
        continue;
      }
      if (page.size() == 20) break;
      page.push_back(video);
    }
    return reply(liveApiSuccess(withStreamHosts({{"playback_info_list", page}}, request)));
  }
  return reply(liveApiFailure("error_unknown"));
}

namespace {

// The demo channels' names and their streamers', as a person would pick them.
struct DemoChannelName {
  const char* name;
  const char* streamer;
  const char* title = nullptr;  // what the channel streams, when it says
};
// Taken by position: entry 0 is channel 1001, and the 26 entries reach to 1026, the last id
// demoChannels makes. An entry inserted in the middle renames the channels after it.
constexpr DemoChannelName kDemoChannelNames[] = {
    {"Kesk Arena", "Mira Lund", "Finals warm-up, come say hi"},
    {"Late Night Ladder", "Otto Berg"},
    {"Rook and Ranger", "Sanna Ek", "Speed runs of the new boards"},
    {"Frostbite Plays", "Jonas Falk", "Ranked climb to the top"},
    {"Harbor Cup", "Lea Holm"},
    {"Midlane Mondays", "Aki Sato"},
    {"Quiet Quests", "Ines Roth", "Chill games and chat"},
    {"Tower Rush", "Emil Dahl", "Time trials with viewers"},
    {"The Long Game", "Nora Vik"},
    {"Copper League", "Felix Brandt"},
    {"Snowfield Speedruns", "Ida Moen"},
    {"Second Wind", "Tariq Noor"},
    {"Lantern Lounge", "Elin Sund"},
    {"Open Lobby", "Marek Nowak"},
    {"Patch Notes Live", "Sofia Lind"},
    {"Backline Radio", "Hugo Strand"},
    {"Daily Drafts", "Alma Nilsson"},
    {"Last Hit", "Kai Vogel"},
    {"North Pier Gaming", "Ruth Eng"},
    {"Scrim Night", "Theo Sand"},
    {"Clutch Club", "Maja Kvist"},
    {"Fireside Tactics", "Leo Ahl"},
    {"Rift Walkers", "Vera Lund"},
    {"Morning Queue", "Nils Berg"},
    {"Overtime", "Selma Ros"},
    {"The Replay Room", "Arvid Ek"},
};

}  // namespace

const std::vector<json>& LiveApi::demoChannels() {
  // Built on the first call and shared after that; callers get a const reference, so seedDemo
  // hands putChannel copies.
  static const std::vector<json> channels = [] {
    std::vector<json> out;
    auto named = [](json channel) {
      const uint64_t id = channel["channel_id"].get<uint64_t>();
      // An id outside the table keeps the names makeChannel gave it, and an entry without a title
      // keeps the default description.
      if (id >= 1001 && id < 1001 + std::size(kDemoChannelNames)) {
        const auto& demo = kDemoChannelNames[id - 1001];
        channel["name"] = demo.name;
        channel["owner_nickname"] = demo.streamer;
        if (demo.title) channel["description"] = demo.title;
      }
      return channel;
    };
    out.push_back(named(makeChannel(1001, "demo", true)));
    out.push_back(named(makeChannel(1002, "quiet", false)));
    out.push_back(named(makeChannel(1003, "", true)));
    for (uint64_t id = 1004; id <= 1026; ++id) {
      // The numbers are derived from the id, so they are the same in each run. Channel 1004: 1004
      // % 3 = 2, so it streams, with 137548 % 4200 = 3148 viewers and 914644 % 20000 = 14644
      // followers, and 1004 % 4 = 0 makes it a partner.
      auto channel = named(makeChannel(id, "", id % 3 != 0));
      channel["number_viewer"] = id % 3 != 0 ? (id * 137) % 4200 : 0;
      channel["follower_count"] = (id * 911) % 20000;
      channel["is_partner"] = id % 4 == 0;
      out.push_back(std::move(channel));
    }
    return out;
  }();
  return channels;
}

void LiveApi::seedDemo(uint64_t uid) {
  // More channels to recommend: two batches' worth beside the demo channel.
  std::vector<uint64_t> recommended;
  // putChannel and the setters below each take mutex_ themselves, so seedDemo must be called
  // without the lock.
  for (const auto& channel : demoChannels()) {
    const uint64_t id = channel["channel_id"].get<uint64_t>();
    putChannel(channel);
    if (id != 1001) recommended.push_back(id);
  }
  recommended.push_back(1001);  // the channel itself, which the client leaves out
  setRecommendations(1001, recommended);
  setRecommendations(1002, {1001, 1003, 1004});
  // The catalogue's pictures are drawn by LivePictures on the host asked;
  // the free gift (flag 4) costs nothing.
  const std::string giftPics = "https://{stream}/gift/";
  setGifts(json::array({{{"item_id", 1},
                         {"name", "Rose"},
                         {"point_price", 10},
                         {"region", "SG"},
                         {"flag", 0},
                         {"icon", giftPics + "rose.png"}},
                        {{"item_id", 2},
                         {"name", "Cake"},
                         {"point_price", 50},
                         {"region", "SG"},
                         {"flag", 0},
                         {"icon", giftPics + "cake.png"}},
                        {{"item_id", 3},
                         {"name", "Star"},
                         {"point_price", 0},
                         {"region", "SG"},
                         {"flag", 4},
                         {"icon", giftPics + "star.png"}}}));
  // A second viewer of the demo channel: a while after each join of its room
  // Lina sends three roses, which everybody in the room sees.
  setRoomGifter(1001, {kDemoGifterUID, demoUserName(kDemoGifterUID), 1, 3, std::chrono::seconds(10)});
  // 500 crystals pay for both plans below, 100 + 270, with 130 left.
  setCrystalBalance(uid, 500);
  setCoinBalance(uid, 5);
  setSubscriptionPlans(1001, json::array({{{"subscription_type", 1},
                                           {"subscription_period", 30},
                                           {"point_price", 100},
                                           {"chat_user_role", 16},
                                           {"badge_image_url", "https://live.tolvan.test/badge/1.png"}},
                                          {{"subscription_type", 2},
                                           {"subscription_period", 90},
                                           {"point_price", 270},
                                           {"chat_user_role", 48},
                                           {"badge_image_url", "https://live.tolvan.test/badge/2.png"}}}));
  setFreeGiftLevels(json::array({{{"level", 1}, {"wait_time", 300}, {"amount", 2}, {"is_available", true}},
                                 {{"level", 2}, {"wait_time", 600}, {"amount", 3}, {"is_locked", true}}}));
  setRanking(1001, demoGiftRanking(uid));
  // The streamer's panels: pictures with and without their sizes, a panel
  // without a picture, links to the publisher's site, to another site and a
  // script, and one with a link alone (which the client leaves out).
  const std::string panels = "https://{stream}/panel_img/";
  setPanels(1001, json::array(
                      {{{"panel_id", 1},
                        {"title", "About the channel"},
                        {"content", "Ranked matches every evening at eight, with the community in the chat."},
                        {"image_url", panels + "about_750x420.png"},
                        {"image_width", 750},
                        {"image_height", 420},
                        {"link_url", "https://www.tolvan.test/demo"}},
                       {{"panel_id", 2},
                        {"title", "Schedule"},
                        {"content", "Mon to Fri 20:00 to 23:00\nSat 14:00 to 18:00\nSun: rest day"}},
                       {{"panel_id", 3},
                        {"title", "Sponsors"},
                        {"image_url", panels + "sponsor_640x360.png"},
                        {"link_url", "https://elsewhere.example.com/offer"}},
                       {{"panel_id", 4},
                        {"content", "Chat rules: be kind, no spam, no links."},
                        {"link_url", "javascript:alert(1)"}},
                       {{"panel_id", 5},
                        {"title", "Gear"},
                        {"content", "Camera, microphone and the chair."},
                        {"image_url", panels + "gear_500x700.png"},
                        {"image_width", 500},
                        {"image_height", 700}},
                       {{"panel_id", 6}, {"link_url", "https://live.tolvan.test/x"}}}));
  // 25 videos fill one page of 20 and start a second.
  json videos = json::array();
  for (uint64_t v = 1; v <= 25; ++v)
    videos.push_back({{"playback_stream_id", 7000 + v},
                      {"name", "Replay " + std::to_string(v)},
                      {"create_time", 1700000000 + v},
                      {"rec_time", 3600.5},
                      {"thumbnail", "https://{stream}/thumb/v" + std::to_string(7000 + v) + ".jpg"},
                      {"view_count", 10 * v}});
  setPlaybacks(1001, videos);
  auto sticker = [](uint64_t id) {
    return json{{"id", id},
                {"image_url", "https://live.tolvan.test/sticker/" + std::to_string(id) + ".png"},
                {"update_time", 1700000000}};
  };
  setStickers(1001, {{"channel_id", 1001},
                     {"channel_stickers", {sticker(501), sticker(502)}},
                     {"available_stickers", {sticker(601)}},
                     {"default_stickers", {sticker(701), sticker(702), sticker(703)}},
                     {"is_channel_subscribed", false}});
  // The room's emotes: faces the emoji folder has pictures of (EmoticonFiles).
  json common = json::array({{{"name", "smile"}, {"update_time", 42}}});
  for (const char* name : {"laugh", "wink", "love", "cool", "cry", "angry", "sleepy"})
    common.push_back({{"name", name}, {"update_time", 42}});
  json region = json::array();
  for (const char* name : {"smile_2", "laugh_2", "wink_2", "love_2"})
    region.push_back({{"name", name}, {"update_time", 42}});
  setEmoji({{"root_url", "https://live.tolvan.test/emoji"},
            {"common_emoji_list", common},
            {"region_emoji_list", region}});
}

// --- Chat ----------------------------------------------------------------------

void LiveApi::chatOpen(const std::shared_ptr<WebSocketConnection>& c) {
  std::lock_guard lock(mutex_);
  // Keyed by address, with a weak pointer beside it, so the map does not keep a connection alive.
  // A new connection starts in no room.
  chats_[c.get()] = {c, ChatConnection{}};
}

void LiveApi::chatClose(const std::shared_ptr<WebSocketConnection>& c) {
  std::lock_guard lock(mutex_);
  chats_.erase(c.get());
}

void LiveApi::chatText(const std::shared_ptr<WebSocketConnection>& c, const std::string& text) {
  // The drop waits until chatPacket has returned and let go of mutex_, since dropChatConnections
  // takes it itself.
  if (chatPacket(c, text)) dropChatConnections();
}

bool LiveApi::chatPacket(const std::shared_ptr<WebSocketConnection>& c, const std::string& text) {
  // Parsing without exceptions gives a discarded value for broken text, which is not an object and
  // is ignored without a reply.
  json packet = json::parse(text, nullptr, false);
  if (!packet.is_object()) return false;
  const auto cmd = static_cast<uint32_t>(liveApiNumber(packet, "cmd"));
  const uint64_t id = liveApiNumber(packet, "id");
  json params = packet.value("params", json::object());
  std::lock_guard lock(mutex_);
  auto it = chats_.find(c.get());
  // A frame from a connection that dropChatConnections has already taken out of the map is
  // ignored.
  if (it == chats_.end()) return false;
  ChatConnection& conn = it->second.second;
  const uint64_t roomID = liveApiNumber(params, "room_id");
  // Logged before the command is looked at, so refused and unknown commands show up too: joining
  // room 91001 is "1040:91001", a command without a room just its number.
  chatLog_.push_back(roomID ? std::to_string(cmd) + ":" + std::to_string(roomID) : std::to_string(cmd));
  // Replies repeat the packet's cmd and id, by which a client can match them to its request.
  auto answer = [&](uint32_t result, json data) {
    c->sendText(json{{"cmd", cmd}, {"id", id}, {"time", now()}, {"result", result}, {"data", std::move(data)}}
                    .dump());
  };
  switch (cmd) {
    case 1024: {
      const std::string key = params.value("session_token", "");
      const std::optional<uint64_t> uid = userOfKey(key);
      // A refused login gets result 3 and leaves the connection open, so the client may try again
      // on it.
      if (refuseChatLogin_ || !uid || liveApiNumber(params, "app_id") != kAppID) {
        answer(3, json::object());
        return false;
      }
      conn.uid = *uid;
      conn.loggedIn = true;
      chatLogins_.push_back(*uid);
      answer(0, json::object());
      return false;
    }
    case 1026:
      answer(0, json::object());
      return false;
    case 1040:
      // Joining asks for no login; sending does. Each join also sets off the channel's scripted
      // gifter, so a second join brings a second gift.
      conn.rooms.insert(roomID);
      answer(0, {{"message_size_limit", 100}, {"message_rate_limit", 5}, {"message_rate_interval", 10}});
      scheduleRoomGifterLocked(roomID);
      return false;
    case 1041:
      conn.rooms.erase(roomID);
      answer(0, json::object());
      return false;
    case 1042: {
      // The scripted result comes before the login check and replaces the whole send: nothing is
      // pushed and the send is not counted.
      if (sendResultTimes_ > 0) {
        --sendResultTimes_;
        answer(sendResult_, json::object());
        return false;
      }
      if (!conn.loggedIn) {
        answer(4, json::object());
        return false;
      }
      const int64_t time = now();
      json data = params.value("data", json::object());
      // The sender's answer goes out before the push, and a sender who joined the room receives
      // both. One who did not join still reaches the room.
      answer(0, {{"message", params.value("message", "")},
                 {"data", data},
                 {"type", liveApiNumber(params, "type")},
                 {"time", time},
                 {"role", 0},
                 {"wait_time", 0}});
      json item = {{"uid", conn.uid},
                   {"username", demoUserName(conn.uid)},
                   {"message", params.value("message", "")},
                   {"type", liveApiNumber(params, "type")},
                   {"create_time", time},
                   {"role", 0}};
      // Type 11 reaches the room without its data, though the sender's answer above carries it.
      if (liveApiNumber(params, "type") != 11) item["data"] = data;
      const std::string push = json{{"cmd", 2048}, {"time", time}, {"data", {item}}}.dump();
      // The text is serialized once and sent to each connection in the room; one that is gone no
      // longer locks and is passed over.
      for (auto& [ptr, entry] : chats_)
        if (entry.second.rooms.count(roomID))
          if (auto other = entry.first.lock()) other->sendText(push);
      // Only sends that got this far are counted. erase both tells whether this number was
      // scheduled and removes it, and true makes chatText drop all connections.
      return dropAfterSends_.erase(++sendCount_) > 0;
    }
    default:
      return false;  // 1043 and 1044 have no reply
  }
}

void LiveApi::dropChatConnections(uint16_t code) {
  std::vector<std::shared_ptr<WebSocketConnection>> open;
  {
    // Connections are gathered and forgotten under the lock but closed outside it, because
    // chatClose, the handler for a closed connection, takes the same lock. By then their entries
    // are gone and it has nothing to erase.
    std::lock_guard lock(mutex_);
    for (auto& [ptr, entry] : chats_)
      if (auto c = entry.first.lock()) open.push_back(c);
    chats_.clear();
  }
  for (auto& c : open) c->close(code, "dropped");
}

void LiveApi::setRefuseChatLogin(bool refuse) {
  std::lock_guard lock(mutex_);
  refuseChatLogin_ = refuse;
}

void LiveApi::setSendResult(uint32_t result, int times) {
  std::lock_guard lock(mutex_);
  // The next `times` sends get this result; 0 ends the script at once.
  sendResult_ = result;
  sendResultTimes_ = times;
}

void LiveApi::pushRoomMessage(uint64_t roomID, json message) {
  std::lock_guard lock(mutex_);
  // The message goes out as given, with no check of its fields or of the room, unlike
  // pushRoomGiftLocked, which builds its own.
  const std::string push = json{{"cmd", 2048}, {"time", now()}, {"data", {message}}}.dump();
  for (auto& [ptr, entry] : chats_)
    if (entry.second.rooms.count(roomID))
      if (auto c = entry.first.lock()) c->sendText(push);
}

void LiveApi::setRoomGifter(uint64_t channelID, RoomGifter gifter) {
  std::lock_guard lock(mutex_);
  // Takes effect at the next join of the room. A gift already scheduled keeps the values it was
  // scheduled with, even after removeRoomGifter.
  gifters_[channelID] = std::move(gifter);
}

void LiveApi::removeRoomGifter(uint64_t channelID) {
  std::lock_guard lock(mutex_);
  gifters_.erase(channelID);
}

void LiveApi::pushRoomGiftLocked(uint64_t channelID, uint64_t uid, const std::string& username,
                                 uint64_t itemID, uint64_t amount) {
  // Gifts are addressed by channel, the chat by room: channel 1001 leads to room 91001. For an
  // unknown channel or one without a room nothing is pushed.
  auto channel = channels_.find(channelID);
  if (channel == channels_.end()) return;
  const uint64_t roomID = liveApiNumber(channel->second, "chat_room_id");
  if (!roomID) return;
  const int64_t time = now();
  json item = {{"uid", uid},
               {"username", username},
               {"message", ""},
               {"type", 4},
               {"create_time", time},
               {"role", 0},
               {"data", {{"item_id", itemID}, {"amount", amount}}}};
  const std::string push = json{{"cmd", 2048}, {"time", time}, {"data", {item}}}.dump();
  for (auto& [ptr, entry] : chats_)
    if (entry.second.rooms.count(roomID))
      if (auto c = entry.first.lock()) c->sendText(push);
}

void LiveApi::scheduleRoomGifterLocked(uint64_t roomID) {
  // chatPacket calls this with mutex_ held. It looks for the channel that owns the room; a room of
  // no channel, or a channel without a gifter, schedules nothing.
  for (const auto& [channelID, channel] : channels_) {
    if (liveApiNumber(channel, "chat_room_id") != roomID) continue;
    auto gifter = gifters_.find(channelID);
    if (gifter == gifters_.end()) return;
    std::weak_ptr<LiveApi> weak = weak_from_this();
    // Copied by value because the callback runs later, when gifters_ may have changed.
    const RoomGifter g = gifter->second;
    const uint64_t id = channelID;
    platform::RunLoop::main().schedule(g.delay, [weak, g, id] {
      auto self = weak.lock();
      if (!self) return;
      // The callback runs on the main run loop after the caller has let go of the lock, so it
      // takes it anew. Declared after self, the guard releases the mutex before a last reference
      // could destroy the object that holds it.
      std::lock_guard lock(self->mutex_);
      self->pushRoomGiftLocked(id, g.uid, g.username, g.itemID, g.amount);
    });
    return;
  }
}

void LiveApi::dropChatAfterSends(std::set<uint64_t> sendNumbers) {
  std::lock_guard lock(mutex_);
  // Numbers count from now: with 5 sends so far, {1, 3} drops the connections after the 6th and
  // the 8th.
  for (uint64_t n : sendNumbers) dropAfterSends_.insert(sendCount_ + n);
}

uint64_t LiveApi::chatSendCount() const {
  std::lock_guard lock(mutex_);
  return sendCount_;
}

void LiveApi::pushRawChatFrame(const std::string& text) {
  std::lock_guard lock(mutex_);
  // Goes to each open connection, in a room or not, and the text need not be valid JSON.
  for (auto& [ptr, entry] : chats_)
    if (auto c = entry.first.lock()) c->sendText(text);
}

std::vector<std::string> LiveApi::chatLog() const {
  std::lock_guard lock(mutex_);
  return chatLog_;
}

size_t LiveApi::chatConnectionCount() const {
  std::lock_guard lock(mutex_);
  return chats_.size();
}

std::vector<uint64_t> LiveApi::chatLogins() const {
  // Holds one entry per accepted login, in order, so a user who logs in again appears again.
  std::lock_guard lock(mutex_);
  return chatLogins_;
}

}  // namespace devserver
