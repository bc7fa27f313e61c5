/*
 * Speaks the live chat's protocol over one WebSocket, with JSON frames both ways. requestConnect
 * opens or joins the socket; login, room and send calls then go through request, which files a
 * Pending under a fresh id when a reply is expected. handleText finds the Pending by that id, and
 * hands pushes to didReceiveNotify_ instead. A socket's end, a disconnect or destruction fails
 * whatever still waits. socket_, openWaiters_ and pending_ are shared by all of this without
 * locks, so calls and callbacks must not run at the same time.
 */
#include "live/KWTVChatNetworkClient.h"

#include <nlohmann/json.hpp>

#include "live/KWTVError.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Utf16.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebSocketClient.h"
#include "rx/Scheduler.h"
#include "util/JSONNumbers.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"

namespace tolvan {

namespace {

using nlohmann::json;
using Reply = std::pair<uint32_t, json>;

constexpr uint32_t kCmdLogin = 1024;
constexpr uint32_t kCmdDeviceRegister = 1026;
constexpr uint32_t kCmdJoin = 1040;
constexpr uint32_t kCmdLeave = 1041;
constexpr uint32_t kCmdSend = 1042;
constexpr uint32_t kCmdBackstage = 1043;
constexpr uint32_t kCmdFrontstage = 1044;
constexpr uint32_t kCmdPush = 2048;
constexpr auto kReplyTimeout = std::chrono::seconds(30);
constexpr auto kConnectTimeout = std::chrono::seconds(10);
// The largest frame read: a push of a busy room is a few kilobytes; anything
// far beyond that is a broken or hostile peer and would only stall the loop.
constexpr size_t kMaxFrameBytes = 256 * 1024;

// A dropped frame is noted with its size and the reason only: frames carry
// session tokens and user text, which never reach a log line.
void logDroppedFrame(const char* reason, size_t size) {
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWTVChatNetworkClient"), "didReceiveText", KWLogLevelWarning,
                       "Dropped a chat frame of %@ bytes: %@", size, std::string(reason));
}

// Commands whose frames may answer a request. 1043 and 1044 are left out because they are sent
// without waiting; a frame with either is logged as unknown.
bool isReplyCommand(uint32_t cmd) {
  return cmd == 1024 || cmd == 1025 || cmd == 1026 || cmd == 1040 || cmd == 1041 || cmd == 1042;
}

// One process-wide counter, never reset.
uint64_t nextRequestID() {
  // The first id is 1, so a reply without a readable id, which fieldOf turns into 0, never matches
  // a pending request.
  static uint64_t counter = 0;
  return ++counter;
}

// A field of a frame: a whole number in the field's range (a JSON number or a
// numeric text), else 0, the value of a field the frame left out. Out-of-range
// and fractional values are never cast into an id or a type.
template <class T>
T fieldOf(const json& object, const char* key) {
  return jsonIntegerOrTextAt<T>(object, key).value_or(T{0});
}

std::string textOf(const json& object, const char* key) {
  if (!object.is_object()) return {};
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// White-space runs become one space; leading and trailing ones go.
std::string foldWhiteSpace(const std::string& text) {
  std::string out;
  bool space = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      // Marks a gap only once there is text, which drops leading white space. The space is written
      // when the next character comes, so a trailing one never is: "  a \n b " becomes "a b".
      space = !out.empty();
      continue;
    }
    if (space) out.push_back(' ');
    space = false;
    out.push_back(c);
  }
  return out;
}

// Names come with HTML character references ("&amp;", "&#39;", "&#x4e2d;");
// anything that is not a complete reference stays as it is.
std::string decodeCharacterReferences(const std::string& text) {
  static const std::pair<const char*, const char*> kNamed[] = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00a0"}};
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const size_t semi = text[i] == '&' ? text.find(';', i + 1) : std::string::npos;
    // The name between "&" and ";" has at most 9 characters, so no more than 8 digits reach
    // std::stoul and its result cannot overflow.
    if (semi == std::string::npos || semi - i > 10) {
      out.push_back(text[i++]);
      continue;
    }
    const std::string name = text.substr(i + 1, semi - i - 1);
    bool done = false;
    if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string digits = name.substr(hex ? 2 : 1);
      // Checked first because std::stoul throws on text without digits, accepts a sign, and stops
      // quietly at a foreign character.
      if (!digits.empty() &&
          digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") == std::string::npos) {
        // A reference to 0 stands for no character: the replacement
        // character, as for any number that is no character at all.
        const auto cp = std::min<unsigned long>(std::stoul(digits, nullptr, hex ? 16 : 10), 0x110000);
        platform::appendUtf8(out, cp == 0 ? 0xFFFD : static_cast<char32_t>(cp));
        done = true;
      }
    } else {
      for (auto& [n, v] : kNamed)
        if (name == n) {
          out += v;
          done = true;
        }
    }
    if (done) {
      // Continues behind the reference, so its result is not decoded again: "&amp;lt;" gives
      // "&lt;".
      i = semi + 1;
    } else {
      // Copies the "&" alone and scans on from the next character, so "&x&lt;" still gives "&x<".
      out.push_back(text[i++]);
    }
  }
  return out;
}

// The elements of a push's "data" (all of them, readable or not).
size_t countOfObjects(const json& object) {
  auto data = object.find("data");
  return data != object.end() && data->is_array() ? data->size() : 0;
}

// Returns a copy, which outlives the parsed frame, or null when "data" is absent or no object.
std::shared_ptr<const json> dataOf(const json& object) {
  if (!object.is_object()) return nullptr;
  auto it = object.find("data");
  if (it == object.end() || !it->is_object()) return nullptr;
  return std::make_shared<const json>(*it);
}

}  // namespace

// One request awaiting its reply. Both callbacks hold the subscriber, and the entry leaves
// pending_ before either is called.
struct KWTVChatNetworkClient::Pending {
  uint32_t cmd = 0;
  std::function<void(const Reply&)> value;
  std::function<void(const platform::Error&)> error;
};

std::shared_ptr<KWTVChatNetworkClient> KWTVChatNetworkClient::create(std::string url, Device device) {
  return std::shared_ptr<KWTVChatNetworkClient>(new KWTVChatNetworkClient(std::move(url), std::move(device)));
}

KWTVChatNetworkClient::KWTVChatNetworkClient(std::string url, Device device)
    : url_(std::move(url)), device_(std::move(device)) {}

// Waiting requests and connects fail as cancelled and the three subjects complete, so no
// subscriber is left hanging. Cleanup that runs meanwhile cannot reach this object, as its weak
// references have expired.
KWTVChatNetworkClient::~KWTVChatNetworkClient() {
  if (socket_) socket_->cancel();
  auto pending = std::move(pending_);
  for (auto& [id, p] : pending) p->error(platform::Error::cancelled());
  auto waiters = std::move(openWaiters_);
  for (auto& w : waiters) w(platform::Error::cancelled());
  didDisconnect_.sendCompleted();
  didChangeReachability_.sendCompleted();
  didReceiveNotify_.sendCompleted();
}

bool KWTVChatNetworkClient::isOpen() const {
  // False while the socket is still connecting, so a non-null socket_ alone does not mean that
  // frames can be sent.
  return socket_ && socket_->state() == platform::net::WebSocketClient::State::Open;
}

// Nothing happens before the signal is subscribed. An open socket answers at once; otherwise the
// subscriber joins openWaiters_, so several callers share one connecting socket. Without an answer
// in 10 s the connect fails.
rx::Signal<rx::Unit> KWTVChatNetworkClient::requestConnect() {
  std::weak_ptr<KWTVChatNetworkClient> weak = platform::weakSelf(this);
  return rx::Signal<rx::Unit>::create([weak](const rx::Subscriber<rx::Unit>& s) -> rx::Disposable {
           auto self = weak.lock();
           if (!self) {
             s.sendError(KWErrorUtility::nilResultError());
             return rx::Disposable();
           }
           // The first connect starts the reachability observer, and the flag keeps later ones
           // from adding another.
           if (!self->reachabilityStarted_) {
             self->reachabilityStarted_ = true;
             self->reachability_ =
                 platform::net::Reachability::shared()->observe([weak](platform::net::NetworkStatus status) {
                   auto me = weak.lock();
                   if (me && status != platform::net::NetworkStatus::NotReachable)
                     me->didChangeReachability_.sendNext(rx::Unit());
                 });
           }
           if (self->isOpen()) {
             self->registerDevice();
             s.sendNext(rx::Unit());
             s.sendCompleted();
             return rx::Disposable();
           }
           self->openWaiters_.push_back([s](const std::optional<platform::Error>& error) {
             if (error) {
               s.sendError(*error);
             } else {
               s.sendNext(rx::Unit());
               s.sendCompleted();
             }
           });
           if (!self->socket_) self->openSocket();
           return rx::Disposable();
         })
      .timeout(kConnectTimeout, rx::Scheduler::main())
      .doError([weak](const platform::Error&) {
        // A connect that failed or timed out drops its socket.
        auto self = weak.lock();
        // An open socket is kept. socketEnded has already cleared socket_ when it reports a
        // failure, so this serves the timeout; the others waiting on the dropped socket fail with
        // it.
        if (self && !self->isOpen() && self->socket_) {
          self->socket_->cancel();
          self->socket_.reset();
          auto waiters = std::move(self->openWaiters_);
          for (auto& w : waiters) w(rx::timedOutError());
        }
      });
}

void KWTVChatNetworkClient::openSocket() {
  socket_ = platform::net::WebSocketClient::create(url_);
  // The client owns the socket and the socket its handlers, so a strong reference in them would
  // keep both alive.
  std::weak_ptr<KWTVChatNetworkClient> weak = platform::weakSelf(this);
  platform::net::WebSocketClient::Handlers handlers;
  handlers.onOpen = [weak] {
    auto self = weak.lock();
    if (!self) return;
    // Moved out first, since a waiter may ask to connect again. The device is registered before
    // the waiters run, so that frame precedes a login one of them sends.
    auto waiters = std::move(self->openWaiters_);
    self->registerDevice();
    for (auto& w : waiters) w(std::nullopt);
  };
  handlers.onText = [weak](const std::string& text) {
    if (auto self = weak.lock()) self->handleText(text);
  };
  handlers.onClose = [weak](uint16_t code, const std::string& reason) {
    auto self = weak.lock();
    if (!self) return;
    // 1000 is WebSocket's normal closure: what still waits ends as cancelled and didDisconnect_
    // stays silent. Another code, such as 1006, becomes an error that is also announced.
    if (code == 1000)
      self->socketEnded(std::nullopt);
    else
      self->socketEnded(platform::Error::described(kKWTVWebSocketErrorDomain, code, reason));
  };
  handlers.onError = [weak](const platform::Error& error) {
    if (auto self = weak.lock()) self->socketEnded(error);
  };
  socket_->setHandlers(std::move(handlers));
  socket_->connect();
}

void KWTVChatNetworkClient::socketEnded(const std::optional<platform::Error>& error) {
  // Cleared before the callbacks, so they see a closed client and a new connect opens a new
  // socket.
  socket_.reset();
  const platform::Error reason = error.value_or(platform::Error::cancelled());
  auto waiters = std::move(openWaiters_);
  for (auto& w : waiters) w(reason);
  // Failing a request runs its cleanup, which erases from pending_; looping over the member itself
  // could then lose its iterator.
  auto pending = std::move(pending_);
  for (auto& [id, p] : pending) p->error(reason);
  if (error) didDisconnect_.sendNext(*error);
}

// Ends the connection from this side without a didDisconnect_ event of its own. Reasons 1 and 2
// ask for a close with code 1000 before the cancel, other values only cancel, and without a socket
// nothing happens.
void KWTVChatNetworkClient::disconnectWithReason(int reason) {
  auto socket = std::move(socket_);
  if (!socket) return;
  if (reason == 1 || reason == 2) socket->close(1000);
  socket->cancel();
  auto waiters = std::move(openWaiters_);
  for (auto& w : waiters) w(platform::Error::cancelled());
  auto pending = std::move(pending_);
  for (auto& [id, p] : pending) p->error(platform::Error::cancelled());
}

// Does not wait: an answer with command 1026 passes isReplyCommand but finds no pending entry, so
// handleText ignores it.
void KWTVChatNetworkClient::registerDevice() {
  request(kCmdDeviceRegister,
          {{"device_id", device_.deviceID}, {"client_type", kClientType}, {"version", device_.version}},
          false)
      .subscribe([](const Reply&) {})
      .detach();
}

// Each subscription sends its own frame under a new id, so subscribing twice sends twice. With
// expectsReply false the signal completes at once with an empty reply.
rx::Signal<Reply> KWTVChatNetworkClient::request(uint32_t cmd, const json& params, bool expectsReply) {
  std::weak_ptr<KWTVChatNetworkClient> weak = platform::weakSelf(this);
  return rx::Signal<Reply>::create([weak, cmd, params, expectsReply](const rx::Subscriber<Reply>& s) {
           auto self = weak.lock();
           if (!self) {
             s.sendError(KWErrorUtility::nilResultError());
             return rx::Disposable();
           }
           const uint64_t id = nextRequestID();
           // Frames go out on an open socket only, so a connect has to come first; a request made
           // earlier that expects a reply waits until it fails or times out.
           if (self->isOpen())
             self->socket_->sendText(json{{"cmd", cmd}, {"id", id}, {"params", params}}.dump());
           if (!expectsReply) {
             s.sendNext(Reply{0, json()});
             s.sendCompleted();
             return rx::Disposable();
           }
           auto pending = std::make_shared<Pending>();
           pending->cmd = cmd;
           pending->value = [s](const Reply& reply) {
             s.sendNext(reply);
             s.sendCompleted();
           };
           pending->error = [s](const platform::Error& e) { s.sendError(e); };
           self->pending_[id] = pending;
           // Removes the id when the wait ends without an answer, as after a timeout. Erasing an
           // id that handleText has already taken out does nothing.
           return rx::Disposable::action([weak, id] {
             if (auto me = weak.lock()) me->pending_.erase(id);
           });
         })
      .timeout(kReplyTimeout, rx::Scheduler::main());
}

// Null for anything but a push. A push whose "data" is absent or no array still gives a packet,
// with no messages.
std::optional<KWTVChatNotifyPacket> KWTVChatNetworkClient::notifyPacketWithJSON(const json& object) {
  if (!object.is_object() || fieldOf<uint64_t>(object, "cmd") != kCmdPush) return std::nullopt;
  KWTVChatNotifyPacket packet;
  packet.cmd = kCmdPush;
  packet.time = fieldOf<uint32_t>(object, "time");
  auto data = object.find("data");
  if (data == object.end() || !data->is_array()) return packet;
  packet.messages.reserve(data->size());
  for (const auto& item : *data) {
    // Of three elements, one of them a number, two messages remain; handleText compares the
    // counts, logs the difference and still delivers the packet.
    if (!item.is_object()) continue;
    KWTVChatRoomMessageNotify message;
    message.uid = fieldOf<uint64_t>(item, "uid");
    message.username = decodeCharacterReferences(textOf(item, "username"));
    message.message = foldWhiteSpace(textOf(item, "message"));
    message.type = fieldOf<uint32_t>(item, "type");
    message.createTime = fieldOf<uint32_t>(item, "create_time");
    message.role = fieldOf<uint32_t>(item, "role");
    // Stickers carry no data in pushes.
    if (message.type != kKWTVChatMessageTypeSticker) message.data = dataOf(item);
    packet.messages.push_back(std::move(message));
  }
  return packet;
}

void KWTVChatNetworkClient::handleText(const std::string& text) {
  // Checked before parsing, so an oversized frame costs no parse.
  if (text.size() > kMaxFrameBytes) return logDroppedFrame("too large", text.size());
  auto parsed = platform::parseBoundedJSON(std::string_view(text));
  if (!parsed || !parsed->is_object()) return logDroppedFrame("not a JSON object", text.size());
  const auto cmd = fieldOf<uint32_t>(*parsed, "cmd");
  if (cmd == kCmdPush) {
    if (auto packet = notifyPacketWithJSON(*parsed)) {
      if (packet->messages.size() != countOfObjects(*parsed))
        logDroppedFrame("a room message that is not an object", text.size());
      didReceiveNotify_.sendNext(*packet);
    }
    return;
  }
  if (!isReplyCommand(cmd)) return logDroppedFrame("unknown command", text.size());
  const uint64_t id = fieldOf<uint64_t>(*parsed, "id");
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  auto pending = it->second;
  // Taken out before the callback, which may send a new request and so change the map; the local
  // pointer keeps the entry alive.
  pending_.erase(it);
  // A result the reply spells as no whole number is no success.
  const json* resultField = jsonMember(*parsed, "result");
  // A missing result counts as 0, success, and so does the text "0"; a value such as 1.5 becomes
  // UINT32_MAX and fails the request.
  const uint32_t result = resultField ? jsonIntegerOrText<uint32_t>(*resultField).value_or(UINT32_MAX) : 0;
  if (result != 0) {
    pending->error(tv_chatErrorWithResult(result));
    return;
  }
  auto data = parsed->find("data");
  pending->value(Reply{fieldOf<uint32_t>(*parsed, "time"),
                       data != parsed->end() && data->is_object() ? *data : json::object()});
}

// The reply's content is dropped: that it came with result 0 is what the signal reports.
rx::Signal<rx::Unit> KWTVChatNetworkClient::requestLoginWithSessionKey(const std::string& sessionKey) {
  return request(kCmdLogin, {{"app_id", tolvanTVAppID}, {"session_token", sessionKey}}).map([](const Reply&) {
    return rx::Unit();
  });
}

rx::Signal<KWTVChatRoomJoinRoomResponse> KWTVChatNetworkClient::requestRoomJoinWithID(uint64_t roomID) {
  return request(kCmdJoin, {{"room_id", roomID}}).map([roomID](const Reply& reply) {
    KWTVChatRoomJoinRoomResponse response;
    response.roomID = roomID;
    // A limit the reply leaves out reads as 0.
    response.messageSizeLimit = fieldOf<uint32_t>(reply.second, "message_size_limit");
    response.messageRateLimit = fieldOf<uint32_t>(reply.second, "message_rate_limit");
    response.messageRateInterval = fieldOf<uint32_t>(reply.second, "message_rate_interval");
    return response;
  });
}

rx::Signal<rx::Unit> KWTVChatNetworkClient::requestRoomLeaveWithID(uint64_t roomID) {
  return request(kCmdLeave, {{"room_id", roomID}}).map([](const Reply&) { return rx::Unit(); });
}

rx::Signal<KWTVChatRoomMessageSendResponse> KWTVChatNetworkClient::requestSendMessage(
    const KWTVChatRoomMessageSendParams& params) {
  // Without data an empty object is sent, so the field is present in each send frame.
  json body = {{"room_id", params.roomID},
               {"message", params.message},
               {"data", params.data ? *params.data : json::object()},
               {"type", params.type}};
  return request(kCmdSend, body).map([](const Reply& reply) {
    KWTVChatRoomMessageSendResponse response;
    // Folded just as pushed texts are, so that the reply and the room's echo can give the same
    // kwTVChatMessageID.
    response.message = foldWhiteSpace(textOf(reply.second, "message"));
    response.data = dataOf(reply.second);
    response.type = fieldOf<uint32_t>(reply.second, "type");
    response.role = fieldOf<uint32_t>(reply.second, "role");
    response.waitTime = fieldOf<uint32_t>(reply.second, "wait_time");
    response.createTime = reply.first;
    return response;
  });
}

rx::Signal<rx::Unit> KWTVChatNetworkClient::requestGoBackstageWithRoomID(uint64_t roomID) {
  // Completes without awaiting a reply, so success does not tell that the server took the command;
  // the return from backstage works the same way.
  return request(kCmdBackstage, {{"room_id", roomID}}, false).map([](const Reply&) { return rx::Unit(); });
}

rx::Signal<rx::Unit> KWTVChatNetworkClient::requestReturnFromBackstageWithRoomID(uint64_t roomID) {
  return request(kCmdFrontstage, {{"room_id", roomID}}, false).map([](const Reply&) { return rx::Unit(); });
}

}  // namespace tolvan
