#pragma once
// The live chat's connection: one WebSocket carrying one JSON object per
// text frame. Requests {"cmd", "id", "params"} are numbered from 1 for the
// whole process; replies {"cmd", "id", "time", "result", "data"} are matched
// by id (30 s each); pushes {"cmd": 2048, "time", "data": [...]} arrive on
// didReceiveNotify. A connect must open within 10 s; after each one the
// device registers (1026) without waiting. A request is written only while
// the socket is open. A failure or a close other than 1000 is reported on
// didDisconnect (domain "com.tolvan.tv.websocket", the close code), and the
// requests still waiting fail with it. Main loop only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "live/KWTVChatModels.h"
#include "platform/foundation/Disposable.h"
#include "platform/foundation/Error.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace platform::net {
class WebSocketClient;
}

namespace tolvan {

inline constexpr const char* kKWTVWebSocketErrorDomain = "com.tolvan.tv.websocket";

class KWTVChatNetworkClient : public std::enable_shared_from_this<KWTVChatNetworkClient> {
 public:
  static constexpr uint32_t tolvanTVAppID = 10042;
  static constexpr uint32_t kClientType = 4096;

  struct Device {
    std::string deviceID;  // the app's device token
    uint32_t version = 0;  // the app's build version
  };
  static std::shared_ptr<KWTVChatNetworkClient> create(std::string url, Device device);
  ~KWTVChatNetworkClient();

  rx::Signal<rx::Unit> requestConnect();
  rx::Signal<rx::Unit> requestLoginWithSessionKey(const std::string& sessionKey);
  rx::Signal<KWTVChatRoomJoinRoomResponse> requestRoomJoinWithID(uint64_t roomID);
  rx::Signal<rx::Unit> requestRoomLeaveWithID(uint64_t roomID);
  rx::Signal<KWTVChatRoomMessageSendResponse> requestSendMessage(const KWTVChatRoomMessageSendParams& params);
  rx::Signal<rx::Unit> requestGoBackstageWithRoomID(uint64_t roomID);
  rx::Signal<rx::Unit> requestReturnFromBackstageWithRoomID(uint64_t roomID);
  // Reasons 1 and 2 close the socket normally; any reason drops it.
  void disconnectWithReason(int reason);

  rx::Signal<platform::Error> didDisconnect() const { return didDisconnect_.signal(); }
  // One value each time the network becomes reachable again.
  rx::Signal<rx::Unit> didChangeReachability() const { return didChangeReachability_.signal(); }
  rx::Signal<KWTVChatNotifyPacket> didReceiveNotify() const { return didReceiveNotify_.signal(); }

  bool isOpen() const;
  // A push frame's packet (its "cmd" is 2048): the elements that read as
  // room messages, in order; none when the object is no push.
  static std::optional<KWTVChatNotifyPacket> notifyPacketWithJSON(const nlohmann::json& object);
  const std::string& url() const { return url_; }

 private:
  KWTVChatNetworkClient(std::string url, Device device);
  struct Pending;
  // Sends one request; the value is the reply's "data" with its "time" beside it.
  rx::Signal<std::pair<uint32_t, nlohmann::json>> request(uint32_t cmd, const nlohmann::json& params,
                                                          bool expectsReply = true);
  void openSocket();
  void handleText(const std::string& text);
  void socketEnded(const std::optional<platform::Error>& error);
  void registerDevice();

  std::string url_;
  Device device_;
  std::shared_ptr<platform::net::WebSocketClient> socket_;
  std::vector<std::function<void(const std::optional<platform::Error>&)>> openWaiters_;
  std::map<uint64_t, std::shared_ptr<Pending>> pending_;
  rx::Subject<platform::Error> didDisconnect_;
  rx::Subject<rx::Unit> didChangeReachability_;
  rx::Subject<KWTVChatNotifyPacket> didReceiveNotify_;
  platform::Subscription reachability_;
  bool reachabilityStarted_ = false;
};

}  // namespace tolvan
