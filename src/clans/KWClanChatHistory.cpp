// Older clan messages from the clan message history server: one GET per page
// of 20 with the IM token (command 511; kept in memory only, dropped 20
// minutes after it came, and sent only as the query's "Token", which every
// log line redacts). Records carry the record number of their day's table;
// a message id is that number plus the day number times 2^32.
#include <atomic>
#include <ctime>
#include <set>

#include <nlohmann/json.hpp>

#include "chat/KWChatIdentifiers.h"
#include "chat/KWMessageVM.h"
#include "clans/KWClanChatManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWManagerErrors.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClient.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Encoding.h"
#include "platform/foundation/JSONNumbers.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "protocol/MoxDataIMTokenGetReply.h"
#include "store/KWUserManager.h"
#include "webapi/KWWebService.h"

namespace tolvan {

namespace {

constexpr uint32_t kCmdIMTokenGet = 511;
constexpr const char* kHistoryPath = "/clan/history";
constexpr int kPageSize = 20;

// The day is written as year, month and day in one number, so 5 March 2024 gives "clan_20240305".
std::string tableOf(uint32_t day) {
  return "clan_" + std::to_string(day);
}

// A missing key and a value that isn't a string both count as no content, which doesn't cost the
// record its place in the page.
std::optional<platform::Bytes> base64Of(const nlohmann::json& record, const char* key) {
  auto it = record.find(key);
  if (it == record.end() || !it->is_string()) return std::nullopt;
  return platform::base64Decode(it->get<std::string>());
}

// Reads a history reply on the shared background queue (walking the JSON and
// decoding Base64 off the main loop), then makes the messages and asks for
// the senders' names on the main loop, where the reader's emoticon and file
// lookups live. A cancelled subscription gets nothing.
rx::Signal<KWClanChatManager::MessageList> readOffTheMainLoop(std::weak_ptr<KWClanChatManager> weak,
                                                              KWChatObjectID chatID, nlohmann::json reply) {
  using Out = rx::Signal<KWClanChatManager::MessageList>;
  using Records = std::optional<std::vector<KWClanChatManager::HistoryRecord>>;
  // Moved into a shared constant object, so copies of the closures share one parsed reply instead
  // of copying it, and the background thread only reads it.
  auto shared = std::make_shared<const nlohmann::json>(std::move(reply));
  return Out::create([weak, chatID, shared](const rx::Subscriber<KWClanChatManager::MessageList>& s) {
    // Shared by the delivery closure and the disposable returned below. Cancelling doesn't stop a
    // read that is under way; it only keeps the result from being delivered.
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    platform::SerialQueue::global().asyncThenMain<Records>(
        [shared] { return KWClanChatManager::readHistoryReply(*shared); },
        [weak, chatID, s, cancelled](Records records) {
          if (cancelled->load()) return;
          auto self = weak.lock();
          if (!self) return s.sendError(platform::Error::cancelled());
          // No value means the reply lacked its table list. An empty list is different: it goes
          // out as an empty page without an error.
          if (!records) return s.sendError(chatErrorOfCode(KWChatErrorClanHistoryMalformed));
          KWClanChatManager::MessageList out;
          std::set<uint64_t> senders;
          const uint64_t me = self->stream().currentUserID();
          for (const auto& record : *records) {
            auto message = self->messageOfHistoryRecord(record, chatID);
            // The current user and the unknown sender 0 need no lookup, and the set asks once for
            // a sender with several messages.
            if (message->fromUserID() != me && message->fromUserID() != 0)
              senders.insert(message->fromUserID());
            out.push_back(std::move(message));
          }
          // The lookup runs beside the delivery: the messages go out without waiting for it, and
          // its failure is ignored, so missing names can't fail a page. It is tied to the session
          // and not to this subscription.
          if (!senders.empty())
            if (auto users = self->stream().manager<KWUserManager>())
              users->updateInfoForUserIDs(KWUserManager::InfoKind::Basic, {senders.begin(), senders.end()})
                  .subscribe(
                      self->sessionLifetime(), [](const rx::Unit&) {}, [](const platform::Error&) {});
          s.sendNext(std::move(out));
          s.sendCompleted();
        });
    return platform::Disposable::action([cancelled] { cancelled->store(true); });
  });
}

}  // namespace

// Gives the local calendar day as a decimal number, not seconds: 5 March 2024 is (124 + 1900) *
// 10000 + (2 + 1) * 100 + 5 = 20240305. Table names and the upper half of message ids both come
// from here, so a change of time zone or format must reach them together.
uint32_t KWClanChatManager::messageIDTimestampFromDate(platform::WallTime date) {
  const std::time_t t = std::chrono::system_clock::to_time_t(date);
  std::tm tm{};
  localtime_r(&t, &tm);
  return static_cast<uint32_t>((tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday);
}

// Takes the day out of an id and leaves the record number: record 42 of 5 March 2024 has the id
// 20240305 * 2^32 + 42, and this returns 42. The date must fall on the message's own local day;
// with another day the difference is no record number, and a later day makes the unsigned result
// wrap.
uint64_t KWClanChatManager::toMessageID(uint64_t messageID, platform::WallTime date) {
  return messageID - (uint64_t(messageIDTimestampFromDate(date)) << 32);
}

// Numbers are sent as decimal strings. EndTable and Token are left out when they have no value,
// while BeginId and EndId are always present, with 0 for an open end.
nlohmann::json KWClanChatManager::historyParams(const KWChatObjectID& chat, uint64_t startMsgID,
                                                platform::WallTime startDate, uint64_t endMsgID,
                                                std::optional<platform::WallTime> endDate, uint64_t userID,
                                                const std::optional<std::string>& imToken) {
  nlohmann::json p = nlohmann::json::object();
  p["Did"] = std::to_string(chat.chatID());
  p["Table"] = tableOf(messageIDTimestampFromDate(startDate));
  if (endDate) p["EndTable"] = tableOf(messageIDTimestampFromDate(*endDate));
  p["Uid"] = std::to_string(userID);
  p["BeginId"] = std::to_string(startMsgID);
  if (imToken) p["Token"] = *imToken;
  p["EndId"] = std::to_string(endMsgID);
  p["MinLen"] = std::to_string(kPageSize);
  p["MaxLen"] = std::to_string(kPageSize);
  return p;
}

// Returns an empty string when the configuration has no such service for the chosen environment.
std::string KWClanChatManager::historyServerURLForCurrentEnv() const {
  const auto env = imServerUseTest() ? platform::Environment::Test : platform::Environment::Live;
  auto service = platform::Configuration::current()->service(env, "clanHistory");
  return service ? service->baseURL() : std::string();
}

// A reply without a readable body or token becomes an empty string and not an error, so the caller
// can go on without a token.
rx::Signal<std::string> KWClanChatManager::requestIMToken() {
  using Out = rx::Signal<std::string>;
  return MoxRequest::send(MoxRequest::of(*this),
                          [](MoxTCPClient& c) { return c.sendEmptyBodyPacketWithCommand(kCmdIMTokenGet); })
      .flattenMap([](const MoxReply<MoxProtobufObject>& answer) -> Out {
        auto reply = moxBodyAs<MoxDataIMTokenGetReply>(answer.packet);
        return Out::just(reply && reply->imToken() ? *reply->imToken() : std::string());
      });
}

rx::Signal<std::string> KWClanChatManager::geIMToken() {
  using Out = rx::Signal<std::string>;
  // A kept token is answered at once, without waiting for a login.
  if (imToken_ && !imToken_->empty()) return Out::just(*imToken_);
  auto login = stream().manager<KWLoginManager>();
  if (!login) return Out::error(platform::Error::cancelled());
  auto weak = platform::weakSelf(this);
  const uint64_t asker = stream().currentUserID();
  // Waits for the login signal, since the token is asked for over that connection. take(1) keeps
  // later logins from sending the request again for the same caller.
  return login->onCurrentUserTCPLogin().take(1).flattenMap([weak, asker](const rx::Unit&) -> Out {
    auto self = weak.lock();
    if (!self) return Out::error(platform::Error::cancelled());
    return self->requestIMToken().map([weak, asker](const std::string& token) {
      auto me = weak.lock();
      // An empty token is passed on but not kept, so the next call asks again.
      if (!me || token.empty()) return token;
      me->imToken_ = token;
      platform::RunLoop::main().schedule(kIMTokenLifetime, [weak, asker] {
        auto later = weak.lock();
        // The timer holds the manager weakly and clears the token only while the user who asked
        // for it is still the current one.
        if (later && later->stream().currentUserID() == asker) later->imToken_.reset();
      });
      return token;
    });
  });
}

// Record number "I" and time "T" are required, because the message id is built from both; without
// either the record is dropped. A missing or unreadable sender becomes 0, and text and attachment
// may each be absent.
std::optional<KWClanChatManager::HistoryRecord> KWClanChatManager::readHistoryRecord(
    const nlohmann::json& record) {
  if (!record.is_object()) return std::nullopt;
  const auto* number = platform::jsonMember(record, "I");
  const auto* time = platform::jsonMember(record, "T");
  if (!number || !time) return std::nullopt;
  const auto recordNumber = platform::jsonUInt64(*number);
  const auto created = platform::jsonInteger<uint32_t>(*time);
  if (!recordNumber || !created) return std::nullopt;
  HistoryRecord out;
  out.recordNumber = *recordNumber;
  out.createTime = *created;
  // Sender ids are 64-bit wherever else they travel; none is cut here.
  if (const auto* sender = platform::jsonMember(record, "S"))
    out.fromUserID = platform::jsonUInt64(*sender).value_or(0);
  out.text = base64Of(record, "C");
  out.attachment = base64Of(record, "A");
  return out;
}

// Only a reply without a "Tables" array gives no value. A table without a record list, or a record
// that can't be read, is skipped, so one bad entry doesn't lose the page.
std::optional<std::vector<KWClanChatManager::HistoryRecord>> KWClanChatManager::readHistoryReply(
    const nlohmann::json& reply) {
  const auto* tables = platform::jsonMember(reply, "Tables");
  if (!tables || !tables->is_array()) return std::nullopt;
  std::vector<HistoryRecord> out;
  // A page asks for 20; a server that sends more (or a hostile one sending
  // millions) gets its newest 20 read, the rest left for the next page.
  for (auto t = tables->rbegin(); t != tables->rend() && out.size() < kHistoryRecordCap; ++t) {
    const auto* records = platform::jsonMember(*t, "Records");
    if (!records || !records->is_array()) continue;
    for (auto r = records->rbegin(); r != records->rend() && out.size() < kHistoryRecordCap; ++r)
      if (auto record = readHistoryRecord(*r)) out.push_back(std::move(*record));
  }
  return out;
}

KWClanChatManager::MessagePtr KWClanChatManager::messageOfHistoryRecord(const HistoryRecord& record,
                                                                        const KWChatObjectID& chat) const {
  const platform::WallTime createTime{std::chrono::seconds(record.createTime)};
  KWClanMessageBuilder b;
  b.messageID = KWMessageObjectID(
      chat, (record.recordNumber & 0xFFFFFFFFull) + (uint64_t(messageIDTimestampFromDate(createTime)) << 32),
      0);
  b.createTime = createTime;
  b.fromUserID = record.fromUserID;
  // Fills the content into the builder, so it has to run before the message is made from it.
  reader_->updateWithMessageData(b, record.text, record.attachment);
  return std::make_shared<KWMessageVM>(b);
}

// An unreadable record gives null, which the caller has to check. The number in the middle is not
// used.
KWClanChatManager::MessagePtr KWClanChatManager::digestMessageJSON(const nlohmann::json& record, uint32_t,
                                                                   const KWChatObjectID& chat) const {
  auto read = readHistoryRecord(record);
  return read ? messageOfHistoryRecord(*read, chat) : nullptr;
}

rx::Signal<KWClanChatManager::MessageList> KWClanChatManager::fetchWithStartID(
    uint64_t startID, std::optional<platform::WallTime> startDate, std::optional<platform::WallTime> endDate,
    uint64_t endID, std::optional<KWChatObjectID> chat) {
  using Out = rx::Signal<MessageList>;
  if (!startDate || !chat) return Out::error(kNilParamError());
  auto weak = platform::weakSelf(this);
  const auto start = *startDate;
  const auto chatID = *chat;
  // Deferred, so nothing is asked for until someone subscribes, and each subscription looks up the
  // token and sends a request of its own.
  return Out::defer([weak, startID, start, endDate, endID, chatID]() -> Out {
    auto self = weak.lock();
    if (!self) return Out::error(platform::Error::cancelled());
    return self->geIMToken().flattenMap(
        [weak, startID, start, endDate, endID, chatID](const std::string& token) -> Out {
          auto me = weak.lock();
          if (!me || !me->stream().webService()) return Out::error(platform::Error::cancelled());
          // Id 0 means no bound and stays 0, since taking a day off it would wrap to a huge
          // number. An end id without its date also becomes 0, because the day to take off isn't
          // known.
          const uint64_t startMsg = startID != 0 ? toMessageID(startID, start) : 0;
          const uint64_t endMsg = endID != 0 && endDate ? toMessageID(endID, *endDate) : 0;
          // An empty token is turned into no value here, so the query carries no "Token" at all
          // rather than a blank one.
          auto params = historyParams(chatID, startMsg, start, endMsg, endDate, me->stream().currentUserID(),
                                      token.empty() ? std::nullopt : std::optional<std::string>(token));
          const auto url = platform::URL::parse(me->historyServerURLForCurrentEnv() + kHistoryPath);
          // An address that can't be parsed is reported with the same error code as a malformed
          // reply, so the code alone doesn't tell the two apart.
          if (!url) return Out::error(chatErrorOfCode(KWChatErrorClanHistoryMalformed));
          return me->stream()
              .webService()
              ->requestGETJSONWithURL(*url, params)
              .flattenMap([weak, chatID](const nlohmann::json& reply) -> Out {
                return readOffTheMainLoop(weak, chatID, reply);
              });
        });
  });
}

}  // namespace tolvan
