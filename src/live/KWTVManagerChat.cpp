// The live manager's chat room: the login state machine, joining and leaving
// the room of the channel being watched, the automatic reconnect, the lines
// the manager adds to the room itself, sending, and the filter that keeps the
// user's own messages from showing twice when the server echoes them.

#include <cstdio>
#include <random>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "live/KWTVChatNetworkClient.h"
#include "live/KWTVError.h"
#include "live/KWTVHosts.h"
#include "live/KWTVManager.h"
#include "live/KWTVManagerServices.h"
#include "platform/foundation/WeakSelf.h"
#include "rx/Scheduler.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"
#include "util/PhraseLookup.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

namespace {

using Join = KWTVChatRoomJoinRoomResponse;
using SendResponse = KWTVChatRoomMessageSendResponse;
using Unit = rx::Unit;

constexpr uint64_t kMaxReconnects = 10;

std::string colorText(uint32_t rgb) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%06x", rgb & 0xFFFFFFu);
  return buffer;
}

// The three special characters of the chat's text format escaped.
std::string escapedText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '[' || c == ']') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

// The error's own description, when it has one (not the generic text).
std::optional<std::string> reasonOf(const platform::Error& error) {
  auto it = error.userInfo().find(platform::kLocalizedDescriptionKey);
  if (it == error.userInfo().end() || !it->is_string() || it->get<std::string>().empty()) return std::nullopt;
  return it->get<std::string>();
}

uint32_t randomJitter() {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<uint32_t>(0, 2)(generator);
}

}  // namespace

std::string KWTVManager::chatURLForCurrentEnv() const {
  return KWTVHosts::chatURL(useTestServers());
}

const std::shared_ptr<KWTVChatNetworkClient>& KWTVManager::chatClient() {
  if (chatClient_) return chatClient_;
  const std::string url = chatURLForCurrentEnv();
  KWTVChatNetworkClient::Device device;
  device.deviceID = services_ ? services_->deviceToken() : std::string();
  device.version = static_cast<uint32_t>(stream().buildVersion());
  chatClient_ = KWTVChatNetworkClient::create(url, std::move(device));
  chatClientLifetime_ = std::make_unique<platform::Lifetime>();
  auto weak = platform::weakSelf(this);
  chatClient_->didDisconnect().subscribe(*chatClientLifetime_, [weak](const platform::Error&) {
    auto self = weak.lock();
    if (!self) return;
    self->setLoginState(KWTVChatLoginStateDisconnected);
    self->scheduleReconnect();
  });
  chatClient_->didChangeReachability().subscribe(*chatClientLifetime_, [weak](const Unit&) {
    auto self = weak.lock();
    if (self && self->loginState_ == KWTVChatLoginStateDisconnected)
      self->loginToChatAndJoinRoomIfNeeded().subscribe([](const auto&) {}).detach();
  });
  chatClient_->didReceiveNotify().subscribe(*chatClientLifetime_, [weak](const KWTVChatNotifyPacket& packet) {
    if (auto self = weak.lock()) self->didReceiveNotify(packet);
  });
  return chatClient_;
}

void KWTVManager::setLoginState(uint32_t state) {
  loginState_ = state;
  if (state == KWTVChatLoginStateLoggedOut) {
    currentChannel_.reset();
    currentChatRoomOnServer_.reset();
    reconnectCount_ = 0;
  } else if (state == KWTVChatLoginStateDisconnected) {
    currentChatRoomOnServer_.reset();
  } else if (state == KWTVChatLoginStateLoggedIn) {
    reconnectCount_ = 0;
  }
}

rx::Signal<Unit> KWTVManager::loginToChatIfNeeded() {
  auto weak = platform::weakSelf(this);
  return rx::Signal<Unit>::defer([weak]() -> rx::Signal<Unit> {
    auto self = weak.lock();
    if (!self) return rx::Signal<Unit>::error(KWErrorUtility::nilResultError());
    if (self->loginState_ == KWTVChatLoginStateLoggedIn) return rx::Signal<Unit>::just(Unit());
    self->setLoginState(KWTVChatLoginStateLoggingIn);
    auto client = self->chatClient();
    rx::Signal<Unit> attempt;
    if (self->stream().sessionType() == 1) {
      auto key = self->services_
                     ? self->services_->sessionKeyForAppID(KWTVChatNetworkClient::tolvanTVAppID).take(1)
                     : rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
      attempt = key.flattenMap([client](const std::string& sessionKey) {
        return client->requestConnect().then(client->requestLoginWithSessionKey(sessionKey));
      });
    } else {
      // Guests only connect; no login is sent.
      attempt = client->requestConnect();
    }
    return attempt.doNext([weak](const Unit&) {
      if (auto me = weak.lock()) me->setLoginState(KWTVChatLoginStateLoggedIn);
    });
  });
}

rx::Signal<std::optional<Join>> KWTVManager::loginToChatAndJoinRoomIfNeeded() {
  auto weak = platform::weakSelf(this);
  return loginToChatIfNeeded().then([weak]() -> rx::Signal<std::optional<Join>> {
    auto self = weak.lock();
    if (!self || !self->currentChannel_) return rx::Signal<std::optional<Join>>::just(std::nullopt);
    return self->joinRoomWithChannel(*self->currentChannel_).map([](const Join& j) {
      return std::optional<Join>(j);
    });
  });
}

rx::Signal<Join> KWTVManager::joinRoomWithChannel(const KWTVChannel& channel) {
  auto weak = platform::weakSelf(this);
  auto work = rx::Signal<Join>::defer([weak, channel]() -> rx::Signal<Join> {
    auto self = weak.lock();
    if (!self) return rx::Signal<Join>::error(KWErrorUtility::nilResultError());
    self->currentChannel_ = channel;
    return self->loginToChatIfNeeded()
        .then([weak, channel]() -> rx::Signal<Join> {
          auto me = weak.lock();
          if (!me) return rx::Signal<Join>::error(KWErrorUtility::nilResultError());
          // The room is the channel's: the same room id of another channel
          // is joined anew.
          if (me->currentChatRoomOnServer_ && me->currentChatRoomOnServer_->roomID == channel.chatRoomID &&
              me->currentChatRoomChannelID_ == channel.channelID)
            return rx::Signal<Join>::just(*me->currentChatRoomOnServer_);
          auto client = me->chatClient();
          auto join = client->requestRoomJoinWithID(channel.chatRoomID).doNext([weak](const Join&) {
            if (auto s = weak.lock()) s->sendRoomJoinedMessage();
          });
          if (me->currentChatRoomOnServer_)
            return me->leaveRoomWithID(me->currentChatRoomOnServer_->roomID).then(join);
          return join;
        })
        .doNext([weak, channelID = channel.channelID](const Join& joined) {
          if (auto me = weak.lock()) {
            me->currentChatRoomOnServer_ = joined;
            me->currentChatRoomChannelID_ = channelID;
          }
        })
        .doError([weak](const platform::Error&) {
          if (auto me = weak.lock()) me->currentChatRoomOnServer_.reset();
        });
  });
  // Joins are shared per channel and room; a join of another room waits for
  // the one in flight, so a leave and a join never interleave.
  // The registry of shared side effects is process-wide, while the joined
  // room belongs to this manager's connection: the key names the manager too,
  // or a second manager's join would take the first one's outcome and never
  // send its own.
  const std::string key = std::string("com.tolvan.tarpo.joinRoom.") + (useTestServers() ? "dev" : "live") +
                          "." + std::to_string(channel.channelID) + "." + std::to_string(channel.chatRoomID) +
                          "." + std::to_string(reinterpret_cast<uintptr_t>(this));
  const uint64_t generation = ++joinGeneration_;
  auto settled = [weak, generation] {
    auto self = weak.lock();
    if (self && self->joinGeneration_ == generation) {
      self->lastJoin_ = rx::Signal<Unit>::empty();
      self->chainedJoins_ = 0;
    }
  };
  ++chainedJoins_;
  auto chained =
      lastJoin_.then(work).doCompleted(settled).doError([settled](const platform::Error&) { settled(); });
  auto shared = kw_performSideEffect(chained, key);
  lastJoin_ =
      shared.ignoreValues().map([](const Join&) { return Unit(); }).catchTo(rx::Signal<Unit>::empty());
  return shared;
}

rx::Signal<Join> KWTVManager::joinRoomWithChannel(const KWTVChannel& channel,
                                                  const platform::ui::ViewController* viewController) {
  if (services_ && !services_->isViewControllerInStack(viewController))
    return rx::Signal<Join>::error(KWErrorUtility::nilResultErrorWithDescription("VC not in Stack"));
  return joinRoomWithChannel(channel);
}

rx::Signal<Unit> KWTVManager::leaveRoomWithID(uint64_t roomID) {
  auto weak = platform::weakSelf(this);
  return rx::Signal<Unit>::defer([weak, roomID]() -> rx::Signal<Unit> {
    auto self = weak.lock();
    if (!self) return rx::Signal<Unit>::error(KWErrorUtility::nilResultError());
    if (self->currentChannel_ && self->currentChannel_->chatRoomID == roomID) self->currentChannel_.reset();
    auto forget = [weak] {
      if (auto me = weak.lock()) {
        me->currentChatRoomOnServer_.reset();
        me->messageSent_.clear();
      }
    };
    return self->loginToChatIfNeeded()
        .then([weak, roomID]() -> rx::Signal<Unit> {
          auto me = weak.lock();
          if (!me) return rx::Signal<Unit>::error(KWErrorUtility::nilResultError());
          return me->chatClient()->requestRoomLeaveWithID(roomID);
        })
        .doNext([forget](const Unit&) { forget(); })
        .doError([forget](const platform::Error&) { forget(); });
  });
}

void KWTVManager::sendRoomJoinedMessage() {
  if (!currentChannel_) return;
  didAddMessageForCurrentRoom_.sendNext(
      {KWTVSystemMessageRichText::roomJoinedMessage(),
       KWTVSystemMessageRichText::watchOnPCWithChannelLink(currentChannel_->channelLink(useTestServers()))});
}

void KWTVManager::scheduleReconnect() {
  ++reconnectCount_;
  if (reconnectCount_ > kMaxReconnects) {
    if (chatClient_) chatClient_->disconnectWithReason(1);
    reconnectCount_ = 0;
    return;
  }
  const auto wait = std::chrono::seconds(2 * reconnectCount_ + randomJitter());
  auto weak = platform::weakSelf(this);
  reconnectTimer_ = platform::Subscription(rx::Scheduler::main().scheduleAfter(wait, [weak] {
    auto self = weak.lock();
    if (!self || self->loginState_ != KWTVChatLoginStateDisconnected) return;
    self->didAddMessageForCurrentRoom_.sendNext({KWTVSystemMessageRichText::reconnectingMessage()});
    self->loginToChatAndJoinRoomIfNeeded().subscribe([](const auto&) {}).detach();
  }));
}

void KWTVManager::disconnectChat() {
  reconnectTimer_ = platform::Subscription();
  setLoginState(KWTVChatLoginStateLoggedOut);
  if (chatClient_) chatClient_->disconnectWithReason(2);
  chatClient_.reset();
  chatClientLifetime_.reset();
  currentChatRoomOnServer_.reset();
}

void KWTVManager::didEnterBackground(Application*) {
  if (currentChatRoomOnServer_ && chatClient_)
    chatClient_->requestGoBackstageWithRoomID(currentChatRoomOnServer_->roomID)
        .subscribe([](const Unit&) {})
        .detach();
}

void KWTVManager::willEnterForeground(Application*) {
  if (currentChatRoomOnServer_ && chatClient_)
    chatClient_->requestReturnFromBackstageWithRoomID(currentChatRoomOnServer_->roomID)
        .subscribe([](const Unit&) {})
        .detach();
}

rx::Signal<SendResponse> KWTVManager::sendMessage(const KWTVChatRoomMessageSendParams& params,
                                                  const KWTVChannel& channel,
                                                  std::function<void(const platform::Error&)> onError) {
  auto weak = platform::weakSelf(this);
  auto send = rx::Signal<SendResponse>::defer([weak, params]() -> rx::Signal<SendResponse> {
    auto self = weak.lock();
    if (!self) return rx::Signal<SendResponse>::error(KWErrorUtility::nilResultError());
    return self->chatClient()->requestSendMessage(params);
  });
  return loginToChatIfNeeded()
      .then([weak, channel]() -> rx::Signal<Join> {
        auto self = weak.lock();
        if (!self) return rx::Signal<Join>::error(KWErrorUtility::nilResultError());
        return self->joinRoomWithChannel(channel);
      })
      .then(send)
      .doNext([weak](const SendResponse& reply) {
        auto self = weak.lock();
        if (!self) return;
        self->didAddOwnMessageForCurrentRoom_.sendNext({reply});
        ++self->messageSent_[kwTVChatMessageID(reply.type, reply.message, reply.data.get(),
                                               reply.createTime)];
      })
      .doError([onError](const platform::Error& error) {
        if (onError) onError(error);
      });
}

rx::Signal<SendResponse> KWTVManager::sendTextMessage(const std::string& text, const KWTVChannel& channel,
                                                      uint32_t usernameColor, bool promoteSubscription) {
  return sendEncodedTextMessage(escapedText(text), {}, text, channel, usernameColor, promoteSubscription);
}

rx::Signal<SendResponse> KWTVManager::sendEncodedTextMessage(
    const std::string& message, const std::vector<std::string>& emotes, const std::string& shownText,
    const KWTVChannel& channel, uint32_t usernameColor, bool promoteSubscription) {
  KWTVChatRoomMessageSendParams params;
  params.roomID = channel.chatRoomID;
  params.type = kKWTVChatMessageTypeText;
  params.message = message;
  params.data = std::make_shared<const nlohmann::json>(
      nlohmann::json{{"emotes", emotes}, {"color", colorText(usernameColor)}});
  auto weak = platform::weakSelf(this);
  return sendMessage(params, channel, [weak, shownText, promoteSubscription](const platform::Error& error) {
    auto self = weak.lock();
    if (!self) return;
    if (promoteSubscription && self->handledSpamMessageError(error)) return;
    self->didAddOwnMessageForCurrentRoom_.sendNext(
        {KWTVSystemMessageRichText::sendingFailedWithMessage(shownText, reasonOf(error))});
  });
}

rx::Signal<SendResponse> KWTVManager::sendStickerMessage(const KWTVStickerInfo& sticker,
                                                         const KWTVChannel& channel, uint32_t usernameColor,
                                                         bool promoteSubscription) {
  KWTVChatRoomMessageSendParams params;
  params.roomID = channel.chatRoomID;
  params.type = kKWTVChatMessageTypeSticker;
  params.message = std::to_string(sticker.stickerId);
  nlohmann::json stickerJSON;
  KWJSONAdaptor::JSONDictionaryFromModel(sticker, stickerJSON);
  params.data = std::make_shared<const nlohmann::json>(
      nlohmann::json{{"sticker", stickerJSON}, {"color", colorText(usernameColor)}});
  auto weak = platform::weakSelf(this);
  return sendMessage(params, channel, [weak, promoteSubscription](const platform::Error& error) {
    auto self = weak.lock();
    if (!self) return;
    if (promoteSubscription && self->handledSpamMessageError(error)) return;
    self->didAddOwnMessageForCurrentRoom_.sendNext(
        {KWTVSystemMessageRichText::sendingFailedWithSticker(reasonOf(error))});
  });
}

bool KWTVManager::handledSpamMessageError(const platform::Error& error) {
  if (!error.is(kKWTVChatErrorDomain, kKWTVChatResultSpam)) return false;
  didAddOwnMessageForCurrentRoom_.sendNext(
      {KWTVSystemMessageRichText::sendingFailedWithMessage("", localizedPhrase("ky_promote_sub_spam_msg"))});
  return true;
}

void KWTVManager::didReceiveNotify(const KWTVChatNotifyPacket& packet) {
  if (packet.cmd != 2048) return;
  const uint64_t me = stream().currentUserID();
  KWTVChatLines lines;
  for (const auto& message : packet.messages) {
    if (message.uid == me) {
      auto it = messageSent_.find(
          kwTVChatMessageID(message.type, message.message, message.data.get(), message.createTime));
      if (it != messageSent_.end()) {
        if (--it->second <= 0) messageSent_.erase(it);
        continue;
      }
    }
    lines.emplace_back(message);
  }
  if (!lines.empty()) didAddMessageForCurrentRoom_.sendNext(lines);
}

}  // namespace tolvan
