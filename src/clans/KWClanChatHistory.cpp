// Older clan messages from the clan message history server: one GET per page
// of 20 with the IM token (command 511; kept in memory only, dropped 20
// minutes after it came, and sent only as the query's "Token", which every
// log line redacts). Records carry the record number of their day's table;
// a message id is that number plus the day number times 2^32.
#include <ctime>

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
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"
#include "protocol/MoxDataIMTokenGetReply.h"
#include "store/KWUserManager.h"
#include "webapi/KWWebService.h"

namespace tolvan {

namespace {

constexpr uint32_t kCmdIMTokenGet = 511;
constexpr const char* kHistoryPath = "/clan/history";
constexpr int kPageSize = 20;

std::string tableOf(uint32_t day) {
  return "clan_" + std::to_string(day);
}

std::optional<uint64_t> unsignedOf(const nlohmann::json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>();
  if (v.is_number_integer() && v.get<int64_t>() >= 0) return static_cast<uint64_t>(v.get<int64_t>());
  return std::nullopt;
}

std::optional<platform::Bytes> base64Of(const nlohmann::json& record, const char* key) {
  auto it = record.find(key);
  if (it == record.end() || !it->is_string()) return std::nullopt;
  return platform::base64Decode(it->get<std::string>());
}

}  // namespace

uint32_t KWClanChatManager::messageIDTimestampFromDate(platform::WallTime date) {
  const std::time_t t = std::chrono::system_clock::to_time_t(date);
  std::tm tm{};
  localtime_r(&t, &tm);
  return static_cast<uint32_t>((tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday);
}

uint64_t KWClanChatManager::toMessageID(uint64_t messageID, platform::WallTime date) {
  return messageID - (uint64_t(messageIDTimestampFromDate(date)) << 32);
}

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

std::string KWClanChatManager::historyServerURLForCurrentEnv() const {
  const auto env = imServerUseTest() ? platform::Environment::Test : platform::Environment::Live;
  auto service = platform::Configuration::current()->service(env, "clanHistory");
  return service ? service->baseURL() : std::string();
}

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
  if (imToken_ && !imToken_->empty()) return Out::just(*imToken_);
  auto login = stream().managerLogin();
  if (!login) return Out::error(platform::Error::cancelled());
  auto weak = weakSelf(this);
  const uint64_t asker = stream().currentUserID();
  return login->onCurrentUserTCPLogin().take(1).flattenMap([weak, asker](const rx::Unit&) -> Out {
    auto self = weak.lock();
    if (!self) return Out::error(platform::Error::cancelled());
    return self->requestIMToken().map([weak, asker](const std::string& token) {
      auto me = weak.lock();
      if (!me || token.empty()) return token;
      me->imToken_ = token;
      platform::RunLoop::main().schedule(kIMTokenLifetime, [weak, asker] {
        auto later = weak.lock();
        if (later && later->stream().currentUserID() == asker) later->imToken_.reset();
      });
      return token;
    });
  });
}

KWClanChatManager::MessagePtr KWClanChatManager::digestMessageJSON(const nlohmann::json& record, uint32_t,
                                                                   const KWChatObjectID& chat) const {
  if (!record.is_object()) return nullptr;
  const auto number = record.find("I"), time = record.find("T"), sender = record.find("S");
  if (number == record.end() || time == record.end()) return nullptr;
  const auto recordNumber = unsignedOf(*number);
  const auto created = unsignedOf(*time);
  if (!recordNumber || !created) return nullptr;
  const platform::WallTime createTime{std::chrono::seconds(static_cast<uint32_t>(*created))};
  KWClanMessageBuilder b;
  b.messageID = KWMessageObjectID(
      chat, (*recordNumber & 0xFFFFFFFFull) + (uint64_t(messageIDTimestampFromDate(createTime)) << 32), 0);
  b.createTime = createTime;
  // Sender ids are 64-bit wherever else they travel; none is cut here.
  b.fromUserID = sender != record.end() ? unsignedOf(*sender).value_or(0) : 0;
  reader_->updateWithMessageData(b, base64Of(record, "C"), base64Of(record, "A"));
  return std::make_shared<KWMessageVM>(b);
}

rx::Signal<KWClanChatManager::MessageList> KWClanChatManager::fetchWithStartID(
    uint64_t startID, std::optional<platform::WallTime> startDate, std::optional<platform::WallTime> endDate,
    uint64_t endID, std::optional<KWChatObjectID> chat) {
  using Out = rx::Signal<MessageList>;
  if (!startDate || !chat) return Out::error(kNilParamError());
  auto weak = weakSelf(this);
  const auto start = *startDate;
  const auto chatID = *chat;
  return Out::defer([weak, startID, start, endDate, endID, chatID]() -> Out {
    auto self = weak.lock();
    if (!self) return Out::error(platform::Error::cancelled());
    return self->geIMToken().flattenMap([weak, startID, start, endDate, endID,
                                         chatID](const std::string& token) -> Out {
      auto me = weak.lock();
      if (!me || !me->stream().webService()) return Out::error(platform::Error::cancelled());
      const uint64_t startMsg = startID != 0 ? toMessageID(startID, start) : 0;
      const uint64_t endMsg = endID != 0 && endDate ? toMessageID(endID, *endDate) : 0;
      auto params = historyParams(chatID, startMsg, start, endMsg, endDate, me->stream().currentUserID(),
                                  token.empty() ? std::nullopt : std::optional<std::string>(token));
      const auto url = platform::URL::parse(me->historyServerURLForCurrentEnv() + kHistoryPath);
      if (!url) return Out::error(chatErrorOfCode(KWChatErrorClanHistoryMalformed));
      return me->stream()
          .webService()
          ->requestGETJSONWithURL(*url, params)
          .flattenMap([weak, chatID](const nlohmann::json& reply) -> Out {
            auto self = weak.lock();
            if (!self) return Out::error(platform::Error::cancelled());
            const auto tables = reply.is_object() ? reply.find("Tables") : reply.end();
            if (!reply.is_object() || tables == reply.end() || !tables->is_array())
              return Out::error(chatErrorOfCode(KWChatErrorClanHistoryMalformed));
            MessageList out;
            std::set<uint64_t> senders;
            const uint64_t me = self->stream().currentUserID();
            for (auto t = tables->rbegin(); t != tables->rend(); ++t) {
              if (!t->is_object()) continue;
              const auto records = t->find("Records");
              if (records == t->end() || !records->is_array()) continue;
              for (auto r = records->rbegin(); r != records->rend(); ++r) {
                auto message = self->digestMessageJSON(*r, 0, chatID);
                if (!message) continue;
                if (message->fromUserID() != me && message->fromUserID() != 0)
                  senders.insert(message->fromUserID());
                out.push_back(std::move(message));
              }
            }
            if (!senders.empty())
              if (auto users = self->stream().managerUser())
                users->updateInfoForUserIDs(KWUserManager::InfoKind::Basic, {senders.begin(), senders.end()})
                    .subscribe(
                        self->sessionLifetime(), [](const rx::Unit&) {}, [](const platform::Error&) {});
            return Out::just(std::move(out));
          });
    });
  });
}

}  // namespace tolvan
