#pragma once
// The live web API ("/api/<operation>", POST of JSON bodies, the envelope
// {"result", "reply"}) and the live chat (a WebSocket of JSON packets),
// held in memory.
//
// Web API: every request must carry the "csrftoken" cookie and the same
// value in "X-CSRFToken" (403 otherwise). The "sso_session" cookie names a
// user registered with addSession; the messenger's keys of the live app
// ("session-10042-...") belong to the user the messenger issued them to,
// and those it never issued to the default user. Operations that need a
// user answer "error_login_required" without one. Channels are found by id
// or alias ("error_channel_not_exist"); an offline channel's streams answer
// "error_not_streaming". Follows, crystal and coin balances, gifts, the
// ranking, subscriptions and free-gift levels are kept per user; a scripted
// answer (setAnswer) replaces any operation's reply.
//
// Chat (path "/"): login (1024) with a live session key, device register
// (1026), join (1040) and leave (1041) of a channel's room, send (1042),
// which is answered and pushed (2048) to every connection in the room, the
// sender's included. Tests drop connections, refuse logins and push lines.
// Times come from the platform clock.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/DemoAccount.h"
#include "devserver/HttpMessage.h"
#include "devserver/WebApiSupport.h"

namespace devserver {

class DevServer;
class WebSocketConnection;

class LiveApi : public std::enable_shared_from_this<LiveApi> {
 public:
  static constexpr uint32_t kAppID = 10042;
  // The demo channel's second viewer (Lina), whose gifts the room sees.
  static constexpr uint64_t kDemoGifterUID = devserver::kDemoGifterUID;

  // A viewer of a channel besides the app's: `delay` after each join of the
  // channel's room, sends `amount` of gift `itemID` to the room (on the main
  // run loop, so tests move it with the clock).
  struct RoomGifter {
    uint64_t uid = 0;
    std::string username;
    uint64_t itemID = 0;
    uint64_t amount = 1;
    std::chrono::milliseconds delay{0};
  };

  static std::shared_ptr<LiveApi> install(DevServer& server);
  static std::shared_ptr<LiveApi> of(const DevServer& server);

  void addSession(const std::string& key, uint64_t uid);
  void setDefaultUser(uint64_t uid);

  // A channel in the API's form; `streaming` channels get HLS streams of 360,
  // 720 and 1080 and one stream of the other format.
  static nlohmann::json makeChannel(uint64_t channelID, const std::string& alias, bool streaming);
  // The demo world's channels (1001 to 1026) as seedDemo puts them: their
  // names, streamers, titles (the description), viewers and whether they
  // stream. Every page that lists a demo channel reads them from here. Made
  // once per process: every devserver a test starts seeds them (three times).
  static const std::vector<nlohmann::json>& demoChannels();
  void putChannel(nlohmann::json channel, std::optional<nlohmann::json> streams = std::nullopt);
  void setStreaming(uint64_t channelID, bool streaming);
  void setStreams(uint64_t channelID, nlohmann::json streams);
  std::optional<nlohmann::json> channel(uint64_t channelID) const;
  std::set<uint64_t> follows(uint64_t uid) const;
  void setRecommendations(uint64_t channelID, std::vector<uint64_t> ids);

  void setGifts(nlohmann::json gifts);
  nlohmann::json gifts() const;
  void setRoomGifter(uint64_t channelID, RoomGifter gifter);
  // No second viewer gifts in that channel's room any more.
  void removeRoomGifter(uint64_t channelID);
  void setCrystalBalance(uint64_t uid, uint32_t balance);
  uint32_t crystalBalance(uint64_t uid) const;
  void setCoinBalance(uint64_t uid, uint32_t balance);
  uint32_t coinBalance(uint64_t uid) const;
  void setRanking(uint64_t channelID, nlohmann::json ranking);
  void setSubscriptionPlans(uint64_t channelID, nlohmann::json plans);
  void setFreeGiftLevels(nlohmann::json levels);
  // Every viewer's coins earned by gifting today become `claimed` of `max`.
  void setGiftingStatus(uint32_t claimed, uint32_t max);
  void setPanels(uint64_t channelID, nlohmann::json panels);
  void setPlaybacks(uint64_t channelID, nlohmann::json playbacks);
  void setStickers(uint64_t channelID, nlohmann::json reply);
  void setEmoji(nlohmann::json reply);

  // Answers `operation` with this status and body, `times` times (-1: until
  // cleared); a text body is sent as it stands, a null one as no body.
  void setAnswer(const std::string& operation, int status, nlohmann::json body, int times = -1);
  void clearAnswers();
  // How many times an operation was asked for.
  int requestCount(const std::string& operation) const;

  // The demo data of `make run`: channels 1001 (streaming, alias "demo"),
  // 1002 (offline) and 1003 to 1026 (recommended for 1001, some offline);
  // 1001's panels (pictures on LivePictures' paths) and recorded videos;
  // gifts, balances and the rest for `uid`.
  void seedDemo(uint64_t uid);

  // --- Chat ------------------------------------------------------------------
  // Closes every chat connection with this code (1006-like: a lost connection).
  void dropChatConnections(uint16_t code = 4000);
  void setRefuseChatLogin(bool refuse);
  // Refuses the next sends with this result (9: spam).
  void setSendResult(uint32_t result, int times = 1);
  void pushRoomMessage(uint64_t roomID, nlohmann::json message);
  // Writes one text frame as it stands to every chat connection (broken
  // frames for tests).
  void pushRawChatFrame(const std::string& text);
  // Drops every chat connection (code 4000) right after the n-th accepted
  // send from now on has been answered and pushed to the room; one entry per
  // drop, counted from 1.
  void dropChatAfterSends(std::set<uint64_t> sendNumbers);
  // Accepted sends since the start.
  uint64_t chatSendCount() const;
  // The commands received, in order ("1024", "1040:5", "1041:5", ...).
  std::vector<std::string> chatLog() const;
  size_t chatConnectionCount() const;
  // The user ids logged in on the chat, in login order (0 for a guest connection).
  std::vector<uint64_t> chatLogins() const;

  HttpResponse handle(const std::string& operation, const HttpRequest& request);

 private:
  // The channel's web page ("/<channel id>", the address the app shares):
  // its name as the title and the link preview's tags.
  HttpResponse channelPage(uint64_t channelID) const;
  DevServer* server_ = nullptr;
  struct Answer {
    int status;
    nlohmann::json body;
    int times;
  };
  struct ChatConnection {
    uint64_t uid = 0;
    bool loggedIn = false;
    std::set<uint64_t> rooms;
  };
  std::optional<uint64_t> userOf(const HttpRequest& request) const;
  std::optional<uint64_t> userOfKey(const std::string& key) const;
  nlohmann::json channelView(const nlohmann::json& channel, std::optional<uint64_t> uid) const;
  HttpResponse reply(const nlohmann::json& body) const;
  void chatOpen(const std::shared_ptr<WebSocketConnection>& c);
  void chatText(const std::shared_ptr<WebSocketConnection>& c, const std::string& text);
  // Handles one packet under the lock; true when the connections are to drop.
  bool chatPacket(const std::shared_ptr<WebSocketConnection>& c, const std::string& text);
  void chatClose(const std::shared_ptr<WebSocketConnection>& c);
  int64_t now() const;
  // Pushes the room's subscription notice of a paid plan (mutex held;
  // LiveSubscriptionNotices.cpp).
  void announceSubscriptionLocked(uint64_t uid, uint64_t channelID, const nlohmann::json& plan);
  // A gift frame (type 4) to every connection in the channel's room (mutex held).
  void pushRoomGiftLocked(uint64_t channelID, uint64_t uid, const std::string& username, uint64_t itemID,
                          uint64_t amount);
  void scheduleRoomGifterLocked(uint64_t roomID);

  mutable std::mutex mutex_;
  WebApiSessions sessions_{kAppID};
  std::map<uint64_t, nlohmann::json> channels_;
  std::map<uint64_t, nlohmann::json> streams_;
  std::map<uint64_t, std::set<uint64_t>> follows_;
  std::map<uint64_t, std::vector<uint64_t>> recommendations_;
  nlohmann::json gifts_ = nlohmann::json::array();
  std::map<uint64_t, RoomGifter> gifters_;
  std::map<uint64_t, uint32_t> crystals_;
  std::map<uint64_t, uint32_t> coins_;
  std::map<uint64_t, nlohmann::json> rankings_;
  std::map<uint64_t, nlohmann::json> plans_;
  std::map<std::pair<uint64_t, uint64_t>, std::pair<uint32_t, int64_t>> subscriptions_;
  nlohmann::json freeGiftLevels_ = nlohmann::json::array();
  // The coins earned by gifting today: a base every viewer starts from, the
  // daily limit, and what each viewer has earned since.
  std::pair<uint32_t, uint32_t> giftingStatus_{0, 100};
  std::map<uint64_t, uint32_t> earnedByGifting_;
  std::map<uint64_t, nlohmann::json> panels_;
  std::map<uint64_t, nlohmann::json> playbacks_;
  std::map<uint64_t, nlohmann::json> stickers_;
  nlohmann::json emoji_ = nlohmann::json::object();
  std::map<std::string, std::vector<Answer>> answers_;
  std::map<std::string, int> counts_;

  std::map<WebSocketConnection*, std::pair<std::weak_ptr<WebSocketConnection>, ChatConnection>> chats_;
  bool refuseChatLogin_ = false;
  uint32_t sendResult_ = 0;
  int sendResultTimes_ = 0;
  std::vector<std::string> chatLog_;
  std::vector<uint64_t> chatLogins_;
  std::set<uint64_t> dropAfterSends_;
  uint64_t sendCount_ = 0;
};

}  // namespace devserver
