/*
 * Simulates clan chat for test users: messenger handlers and one HTTP route work over a single
 * shared State guarded by its mutex. A sent message is parsed, rewritten by fromTagText or
 * fromAppMessage into body and attachment text, given its id by State::store, and then pushed to
 * the clan's members by ClanRelayHandlers::notify. The history route reads the same stored lists
 * backwards, so they have to stay in ascending id order. A caller of that route first needs a
 * token from handler 511, and clans have to be set before their members can send or read.
 */
#include "devserver/ClanRelay.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "devserver/HttpRouter.h"
#include "devserver/Messenger.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Encoding.h"
#include "protocol/MoxClientDataImageInfo.h"
#include "protocol/MoxClientDataRichTextInfo.h"
#include "protocol/MoxDataAppMessage.h"
#include "protocol/MoxDataClanChatListNotifyRequest.h"
#include "protocol/MoxDataClanIdListGetReply.h"
#include "protocol/MoxDataClanInfo.h"
#include "protocol/MoxDataClanInfoListGetReply.h"
#include "protocol/MoxDataClanInfoListGetRequest.h"
#include "protocol/MoxDataClanMember.h"
#include "protocol/MoxDataClanMessageNotifyRequest.h"
#include "protocol/MoxDataClanMessageSendRequest.h"
#include "protocol/MoxDataIMMessageInfo.h"
#include "protocol/MoxDataIMTokenGetReply.h"

namespace devserver {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kClanRelayErrorParams = 2;
constexpr std::uint32_t kClanRelayErrorForbidden = 6;
// Session type written into the message info. It shares the number 6 with
// kClanRelayErrorForbidden, but that one is a reply status, so the two can't stand in for each
// other.
constexpr std::uint32_t kSessionClan = 6;
constexpr std::uint32_t kMessageTypeApp = 13;

// Copies by iterator range, so zero bytes survive in both directions; the received text and its
// markers contain them.
std::string clanRelayStringOf(const Bytes& b) {
  return {b.begin(), b.end()};
}
Bytes clanRelayBytesOf(const std::string& s) {
  return {s.begin(), s.end()};
}

// Whole seconds, cut to 32 bits. State::store uses this when the caller gives no time, so it
// decides both createTime and the day part of the message id.
std::uint32_t clanRelayNowSeconds() {
  const auto since = platform::clock().now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

// The day number (yyyymmdd) of a time, in this machine's time zone as the
// client reckons it.
std::uint32_t dayOf(std::uint32_t seconds) {
  // localtime_r needs a pointer to a time_t, hence the widened copy. It fills the caller's tm
  // instead of a shared static one, which matters because handlers run on several threads.
  std::time_t t = seconds;
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_year counts from 1900 and tm_mon from 0: for 5 March 2024 they are 124 and 2, giving
  // 20240000 + 300 + 5 = 20240305. Later days give larger numbers, which is what lets message ids
  // sort by time.
  return static_cast<std::uint32_t>((tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday);
}

// The value of `name="..."` in a tag, if any.
std::string attribute(const std::string& tag, const std::string& name) {
  // The opening quote is part of the key, so the value starts right after the match. A missing
  // attribute and one without a closing quote both give an empty string, which callers can't tell
  // apart.
  const std::string key = name + "=\"";
  auto at = tag.find(key);
  if (at == std::string::npos) return {};
  at += key.size();
  auto end = tag.find('"', at);
  return end == std::string::npos ? std::string() : tag.substr(at, end - at);
}

bool isLowerMd5(const std::string& s) {
  return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
         });
}

// The two halves of a message before storing: the body still lacks its font header, which
// State::store adds.
struct ReceivedForm {
  std::string body;
  std::string attachment;
};

// Puts the line break between lines only: adding "a" and then "b" gives "a\nb", with no break at
// the end.
void addLine(ReceivedForm& form, const std::string& line) {
  if (!form.attachment.empty()) form.attachment += '\n';
  form.attachment += line;
}

// The send form's tag text (with the pictures of its side data) as the
// received form: text stays as written (escaped), tags become markers and
// attachment lines.
ReceivedForm fromTagText(const std::string& text, const std::optional<Bytes>& data) {
  // Only pictures whose type is neither 0 nor 1 look here. A picture without a url is entered as
  // an empty string and its tag is dropped later; for a repeated md5 the last url wins.
  std::map<std::string, std::string> pictureURLs;  // md5 -> url
  if (data) {
    auto info = tolvan::MoxClientDataRichTextInfo::objectFromData(*data);
    for (const auto& image : info->images()) {
      if (!image || !image->md5()) continue;
      pictureURLs[clanRelayStringOf(*image->md5())] = image->url().value_or("");
    }
  }
  ReceivedForm form;
  std::set<std::string> lines;
  size_t i = 0;
  while (i < text.size()) {
    // A tag counts only if a "/>" follows it. Otherwise the '<' is copied as plain text and the
    // scan moves on by one character, so an unfinished "<img" stays in the body as written.
    const bool img = text.compare(i, 4, "<img") == 0, lnk = text.compare(i, 4, "<lnk") == 0;
    const auto close = (img || lnk) ? text.find("/>", i) : std::string::npos;
    if (close == std::string::npos) {
      form.body += text[i++];
      continue;
    }
    const std::string tag = text.substr(i, close + 2 - i);
    // Moves past the tag before it is examined, so each "continue" below drops or replaces the
    // whole tag and the loop still advances. "a<lnk href="u"/>b" becomes "aub".
    i = close + 2;
    if (lnk) {
      form.body += attribute(tag, "href");
      continue;
    }
    const std::string type = attribute(tag, "type"), md5 = attribute(tag, "md5");
    if (!isLowerMd5(md5)) continue;
    std::string line;
    // The order of the two fields differs by kind: types 0 and 1 give "md5 path", while the others
    // give "url md5" with the url from the side data. Without a url neither marker nor line is
    // written.
    if (type == "0" || type == "1") {
      line = md5 + " " + attribute(tag, "path");
    } else {
      auto url = pictureURLs.find(md5);
      if (url == pictureURLs.end() || url->second.empty()) continue;
      line = url->second + " " + md5;
    }
    // The marker is repeated wherever the picture appears, but its line is added once: the same
    // picture sent twice gives two markers and one attachment line.
    form.body += ClanRelay::marker(md5);
    if (lines.insert(line).second) addLine(form, line);
  }
  return form;
}

// An app message as the game-share line.
ReceivedForm fromAppMessage(const Bytes& bytes) {
  auto app = tolvan::MoxDataAppMessage::objectFromData(bytes);
  static const char* kTypes[] = {"", "request", "image", "link"};
  // An absent display type counts as 0 and maps to the empty name. The bound in the "type" entry
  // below must match the size of kTypes, or a larger number would read past the table.
  const auto display = app->displayType().value_or(0);
  nlohmann::json share{{"title", app->title().value_or("")},
                       {"message", app->text().value_or(app->message().value_or(""))},
                       {"data", app->data().value_or("")},
                       {"app_id", app->appId().value_or(0)},
                       {"type", display < 4 ? kTypes[display] : ""},
                       {"from_open_id", app->openId().value_or("")},
                       {"media_tag", app->mediaTag().value_or("")},
                       {"image", app->image().value_or("")}};
  if (!app->uris().empty()) share["url"] = app->uris().front();
  ReceivedForm form;
  // Everything goes into the attachment and the body stays empty, so the stored text of an app
  // message is the font header alone.
  form.attachment = share.dump() + " app_request";
  return form;
}

}  // namespace

// Everything the handlers share. The methods here don't lock: callers hold the mutex already, and
// since it isn't recursive, locking again inside them would deadlock. Handlers hold their own
// shared_ptr to it, so the state outlives the ClanRelay object if they do.
struct ClanRelay::State {
  mutable std::mutex mutex;
  std::map<std::uint32_t, Clan> clans;
  std::set<std::uint32_t> withheldDetails;                 // clans 503 leaves out
  std::map<std::uint32_t, std::vector<Message>> messages;  // by clan, in id order
  // Keyed by day alone, not by clan, so clans share one numbering per day and no two messages of
  // different clans get the same id. A clan's own record numbers may therefore have gaps.
  std::map<std::uint32_t, std::uint32_t> dayRecords;       // records per day table
  std::map<std::string, std::uint64_t> tokens;             // token -> uid
  std::uint64_t tokenCount = 0;
  std::size_t historyRequests = 0;
  std::size_t refusedHistoryRequests = 0;

  // False for an unknown clan as well, so senders and history readers get the same refusal there
  // as non-members.
  bool isMember(std::uint32_t clanID, std::uint64_t uid) const {
    auto c = clans.find(clanID);
    if (c == clans.end()) return false;
    return std::any_of(c->second.members.begin(), c->second.members.end(),
                       [uid](const Member& m) { return m.uid == uid; });
  }
  std::vector<std::uint32_t> clansOf(std::uint64_t uid) const {
    std::vector<std::uint32_t> ids;
    for (const auto& [id, clan] : clans)
      if (isMember(id, uid)) ids.push_back(id);
    return ids;
  }
  // Appends at the end without sorting. A message with an earlier day than the last one would
  // break the id order that the history walk and the "latest message" lookup depend on.
  Message store(std::uint64_t from, std::uint32_t clanID, ReceivedForm form, std::int32_t seq,
                std::optional<std::uint32_t> at = std::nullopt) {
    Message m;
    m.clanID = clanID;
    m.fromUID = from;
    m.createTime = at.value_or(clanRelayNowSeconds());
    const std::uint32_t day = dayOf(m.createTime);
    // The day is widened before the shift, as a 32-bit value can't be shifted by 32. The first
    // message of 5 March 2024 gets 20240305 << 32 | 1; counting starts at 1, which leaves 0 free
    // to mean "no id given" in history queries.
    m.messageID = (std::uint64_t(day) << 32) | ++dayRecords[day];
    m.text = ClanRelay::receivedText(form.body);
    m.attachment = std::move(form.attachment);
    m.sequenceID = seq;
    messages[clanID].push_back(m);
    return m;
  }
};

namespace {

std::shared_ptr<tolvan::MoxDataIMMessageInfo> clanRelayInfoOf(const ClanRelay::Message& m) {
  auto info = std::make_shared<tolvan::MoxDataIMMessageInfo>();
  info->setSessionType(kSessionClan);
  info->setSessionId(m.clanID);
  info->setFromUid(m.fromUID);
  info->setText(clanRelayBytesOf(m.text));
  // An empty attachment is left unset rather than sent as an empty field.
  if (!m.attachment.empty()) info->setAttachment(clanRelayBytesOf(m.attachment));
  info->setCreateTime(m.createTime);
  info->setSequenceId(m.sequenceID);
  info->setMessageId(m.messageID);
  return info;
}

// "clan_20240305" gives 20240305. A name without the prefix or without digits gives 0, which lies
// below every real day.
std::uint32_t dayOfTable(const std::string& table) {
  if (table.rfind("clan_", 0) != 0) return 0;
  try {
    return static_cast<std::uint32_t>(std::stoul(table.substr(5)));
  } catch (...) {
    return 0;
  }
}

// A missing key and an unreadable or overflowing number both give 0, so callers treat 0 as "not
// given".
std::uint64_t clanRelayNumber(const std::map<std::string, std::string>& q, const char* key) {
  auto it = q.find(key);
  if (it == q.end()) return 0;
  try {
    return std::stoull(it->second);
  } catch (...) {
    return 0;
  }
}

}  // namespace

struct ClanRelayHandlers {
  // Notifies every member of the message's clan.
  static void notify(Messenger& m, const ClanRelay::State& st, const ClanRelay::Message& message) {
    tolvan::MoxDataClanMessageNotifyRequest notify;
    notify.setImMessage(clanRelayInfoOf(message));
    // Serialized once, and the same bytes go to each member. Callers hold the state mutex here, so
    // the push must not lead back into a relay method that locks on this thread.
    const std::string body = clanRelayStringOf(notify.convertToData());
    auto clan = st.clans.find(message.clanID);
    // A message posted to a clan that was never set is still stored, but nobody is notified.
    if (clan == st.clans.end()) return;
    for (const auto& member : clan->second.members) m.pushToUser(member.uid, 504, body);
  }
};

ClanRelay::ClanRelay() : state_(std::make_shared<State>()) {}
ClanRelay::~ClanRelay() = default;

std::string ClanRelay::receivedText(const std::string& body) {
  // The header is 76 bytes, mostly zero. The face name goes in from offset 12 with a zero after
  // each letter: 'T' at 12, 'a' at 14, up to the last 'a' at 22. The result must be handled by its
  // size, not as a C string.
  std::string header(76, '\0');
  header[4] = 14;
  const std::string face = "Tahoma";
  for (size_t i = 0; i < face.size(); ++i) header[12 + 2 * i] = face[i];
  return header + body;
}

std::string ClanRelay::marker(const std::string& md5) {
  // Built by count because a "\0" literal would convert to an empty string. With a 32-character
  // md5 the marker is 33 bytes long.
  return std::string(1, '\0') + md5;
}

void ClanRelay::setClan(Clan clan) {
  std::lock_guard lock(state_->mutex);
  // Replaces the whole clan, member list included. Messages and the withheld flag are kept
  // separately by id and survive this.
  state_->clans[clan.id] = std::move(clan);
}

void ClanRelay::setDetailsWithheld(std::uint32_t clanID, bool withheld) {
  std::lock_guard lock(state_->mutex);
  if (withheld)
    state_->withheldDetails.insert(clanID);
  else
    state_->withheldDetails.erase(clanID);
}

ClanRelay::Message ClanRelay::post(std::uint64_t fromUID, std::uint32_t clanID, const std::string& body,
                                   const std::string& attachment) {
  Message m;
  {
    // Storing and notifying share one lock, so members are pushed messages in the order of their
    // ids. Before install has run there is no messenger and the message is only stored.
    std::lock_guard lock(state_->mutex);
    m = state_->store(fromUID, clanID, ReceivedForm{body, attachment}, 0);
    if (messenger_) ClanRelayHandlers::notify(*messenger_, *state_, m);
  }
  return m;
}

ClanRelay::Message ClanRelay::postAt(std::uint32_t createTime, std::uint64_t fromUID, std::uint32_t clanID,
                                     const std::string& body) {
  std::lock_guard lock(state_->mutex);
  // Sends no 504: clients find such a message through the history route, or through 4346 if it is
  // the clan's last.
  return state_->store(fromUID, clanID, ReceivedForm{body, {}}, 0, createTime);
}

std::vector<ClanRelay::Message> ClanRelay::messages(std::uint32_t clanID) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->messages.find(clanID);
  // Returns a copy, so the caller can read it after the lock is gone while new messages arrive.
  return it == state_->messages.end() ? std::vector<Message>{} : it->second;
}

std::size_t ClanRelay::historyRequests() const {
  std::lock_guard lock(state_->mutex);
  return state_->historyRequests;
}

std::size_t ClanRelay::refusedHistoryRequests() const {
  std::lock_guard lock(state_->mutex);
  return state_->refusedHistoryRequests;
}

void ClanRelay::install(Messenger& messenger, DevServer* server) {
  // Kept for post. The handlers capture the state and the messenger pointer instead of the relay
  // itself.
  messenger_ = &messenger;
  Messenger* m = &messenger;
  auto st = state_;
  messenger.setHandler(502, [st](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
    std::lock_guard lock(st->mutex);
    tolvan::MoxDataClanIdListGetReply reply;
    reply.setClanIds(st->clansOf(r.uid));
    return Messenger::Reply{0, clanRelayStringOf(reply.convertToData())};
  });
  messenger.setHandler(503, [st](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
    auto ask = tolvan::MoxDataClanInfoListGetRequest::objectFromData(clanRelayBytesOf(r.body));
    std::lock_guard lock(st->mutex);
    tolvan::MoxDataClanInfoListGetReply reply;
    std::vector<std::shared_ptr<tolvan::MoxDataClanInfo>> infos;
    // Unknown and withheld clans are skipped without an error, so the reply can be shorter than
    // the request and must be matched by clan id, not by position.
    for (auto id : ask->clanIds()) {
      auto clan = st->clans.find(id);
      if (clan == st->clans.end()) continue;
      if (st->withheldDetails.count(id)) continue;
      auto info = std::make_shared<tolvan::MoxDataClanInfo>();
      info->setClanId(id);
      info->setClanName(clan->second.name);
      info->setDesc(clan->second.description);
      info->setCreateTime(clan->second.createTime);
      std::vector<std::shared_ptr<tolvan::MoxDataClanMember>> members;
      for (const auto& member : clan->second.members) {
        auto mm = std::make_shared<tolvan::MoxDataClanMember>();
        mm->setUid(member.uid);
        mm->setRole(member.role);
        members.push_back(mm);
      }
      info->setMembers(std::move(members));
      infos.push_back(info);
    }
    reply.setClans(std::move(infos));
    return Messenger::Reply{0, clanRelayStringOf(reply.convertToData())};
  });
  messenger.setHandler(505, [st, m](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
    auto send = tolvan::MoxDataClanMessageSendRequest::objectFromData(clanRelayBytesOf(r.body));
    std::lock_guard lock(st->mutex);
    const auto clanID = static_cast<std::uint32_t>(send->clanId().value_or(0));
    // The missing message is checked before membership, so a non-member who sends none gets 2
    // rather than 6. Nothing is stored in either case.
    if (!send->message()) return Messenger::Reply{kClanRelayErrorParams, {}};
    if (!st->isMember(clanID, r.uid)) return Messenger::Reply{kClanRelayErrorForbidden, {}};
    ReceivedForm form = send->messageType().value_or(0) == kMessageTypeApp
                            ? fromAppMessage(*send->message())
                            : fromTagText(clanRelayStringOf(*send->message()), send->data());
    auto stored = st->store(r.uid, clanID, std::move(form), send->sequenceId().value_or(0));
    // The reply is empty; the sender learns the message id from this notification, which also
    // carries back the sequence id of the request.
    ClanRelayHandlers::notify(*m, *st, stored);
    return Messenger::Reply{0, {}};
  });
  messenger.setHandler(4346, [st, m](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
    std::lock_guard lock(st->mutex);
    tolvan::MoxDataClanChatListNotifyRequest notify;
    std::vector<std::shared_ptr<tolvan::MoxDataIMMessageInfo>> latest;
    for (auto id : st->clansOf(r.uid)) {
      // Clans without messages are left out. The notification goes out even when the list ends up
      // empty.
      auto it = st->messages.find(id);
      if (it != st->messages.end() && !it->second.empty())
        latest.push_back(clanRelayInfoOf(it->second.back()));
    }
    notify.setImMessages(std::move(latest));
    m->pushToUser(r.uid, 4347, clanRelayStringOf(notify.convertToData()));
    return Messenger::Reply{0, {}};
  });
  messenger.setHandler(511, [st](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
    std::lock_guard lock(st->mutex);
    // 16 random bytes become a 32-character hex token. Each token is its own key, so a new one
    // doesn't cancel the user's earlier ones.
    const std::string token = platform::hexEncode(platform::randomBytes(16));
    st->tokens[token] = r.uid;
    tolvan::MoxDataIMTokenGetReply reply;
    reply.setImToken(token);
    return Messenger::Reply{0, clanRelayStringOf(reply.convertToData())};
  });
  // Without a server the messenger handlers above still work; only the history route is absent.
  if (!server) return;
  server->router().get(kHistoryPath, [st](const HttpRequest& request) {
    const auto q = request.queryParams();
    std::lock_guard lock(st->mutex);
    ++st->historyRequests;
    auto token = q.find("Token");
    const std::uint64_t uid = clanRelayNumber(q, "Uid");
    const auto clanID = static_cast<std::uint32_t>(clanRelayNumber(q, "Did"));
    // The order matters: the iterator is tested before it is read, and count comes before
    // operator[], which would otherwise insert the unknown token. The token must belong to the
    // given Uid, and that user must be in the clan.
    if (token == q.end() || !st->tokens.count(token->second) || st->tokens[token->second] != uid ||
        !st->isMember(clanID, uid)) {
      ++st->refusedHistoryRequests;
      return HttpResponse::json({{"error", "unauthorized"}}, 401);
    }
    auto table = q.find("Table");
    const std::uint32_t beginDay = table == q.end() ? 0 : dayOfTable(table->second);
    const std::uint64_t beginID = clanRelayNumber(q, "BeginId");
    // An upper bound that is itself excluded. Table clan_20240305 with BeginId 3 yields records 2
    // and 1 of that day and then older days; without BeginId the low half is all ones, so the
    // whole day is included.
    const std::uint64_t begin =
        (std::uint64_t(beginDay) << 32) | (beginID != 0 ? beginID : 0xFFFFFFFFull + 0);
    auto endTable = q.find("EndTable");
    // The lower bound, also excluded; without EndTable it is 0 and the walk can reach the oldest
    // message.
    const std::uint64_t end = endTable == q.end() ? 0
                                                  : (std::uint64_t(dayOfTable(endTable->second)) << 32) |
                                                        clanRelayNumber(q, "EndId");
    std::uint64_t limit = clanRelayNumber(q, "MinLen");
    // An absent, zero or too large MinLen falls back to 20 and isn't clamped to 100: asking for
    // 100 gives up to 100, asking for 101 gives up to 20.
    if (limit == 0 || limit > 100) limit = 20;
    // Newest first, grouped by day.
    nlohmann::json tables = nlohmann::json::array();
    std::uint32_t currentDay = 0;
    std::uint64_t count = 0;
    auto& all = st->messages[clanID];
    for (auto it = all.rbegin(); it != all.rend() && count < limit; ++it) {
      // Skipped records don't count towards the limit.
      if (it->messageID >= begin || it->messageID <= end) continue;
      const auto day = static_cast<std::uint32_t>(it->messageID >> 32);
      // A new table starts whenever the day changes. This works because the records of one day lie
      // side by side in the id-ordered list.
      if (tables.empty() || day != currentDay) {
        tables.push_back({{"Records", nlohmann::json::array()}});
        currentDay = day;
      }
      // "I" is only the low half of the id, the record number within its day. Text and attachment
      // go out as base64 because the font header and markers hold zero bytes.
      tables.back()["Records"].push_back({{"I", it->messageID & 0xFFFFFFFFull},
                                          {"T", it->createTime},
                                          {"C", platform::base64Encode(it->text)},
                                          {"A", platform::base64Encode(it->attachment)},
                                          {"S", it->fromUID}});
      ++count;
    }
    return HttpResponse::json({{"Tables", tables}});
  });
}

}  // namespace devserver
