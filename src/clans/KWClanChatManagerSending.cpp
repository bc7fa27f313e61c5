// Sending clan messages: a new message is announced at once (message id 0,
// status 1, a fresh sequence id), sent as command 505, and confirmed only
// when the server's copy comes back by notify 504 and replaces it. A failed
// send is announced as status 2 and can be resent with its sequence id.
#include <nlohmann/json.hpp>

#include "chat/KWChatIdentifiers.h"
#include "chat/KWClanChatVM.h"
#include "chat/KWMessageVM.h"
#include "clans/KWClanChatManager.h"
#include "clans/KWClanMessageWriter.h"
#include "hub/KWClientStream.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClient.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/WeakSelf.h"
#include "protocol/MoxDataClanMessageSendRequest.h"

namespace tolvan {

namespace {
constexpr uint32_t kCmdClanMessageSend = 505;
constexpr int32_t kStatusSending = 1;
constexpr int32_t kStatusFailed = 2;
}  // namespace

uint32_t KWClanChatManager::generateSeqID() {
  currentSeqID_ = currentSeqID_ == 0x7FFF ? 0 : static_cast<uint16_t>(currentSeqID_ + 1);
  const auto random = platform::randomBytes(1);
  return (uint32_t(currentSeqID_) << 16) | (random.empty() ? 0u : random.front());
}

KWClanMessageBuilder KWClanChatManager::createSendMessageBuilderForChat(const KWChatObjectID& chat) {
  KWClanMessageBuilder b;
  b.messageID = KWMessageObjectID(chat, 0, generateSeqID());
  b.status = kStatusSending;
  b.fromUserID = stream().currentUserID();
  b.createTime = platform::clock().now();
  return b;
}

void KWClanChatManager::markFailed(const KWMessageObjectID& id) {
  didUpdateMessageStatus_.sendNext(KWClanMessageSendStatusBuilder{id, kStatusFailed});
}

rx::Signal<std::shared_ptr<MoxTCPPacket>> KWClanChatManager::requestSendMessage(const MessagePtr& message) {
  using Out = rx::Signal<std::shared_ptr<MoxTCPPacket>>;
  auto weak = platform::weakSelf(this);
  return Out::defer([weak, message]() -> Out {
    auto self = weak.lock();
    if (!self || !message) return Out::error(platform::Error::cancelled());
    const KWMessageObjectID id = message->messageID();
    auto body = KWClanMessageWriter::messageInfoForMsg(*message);
    if (!body) {
      // Nothing can go out: shown failed rather than sending for ever.
      self->markFailed(id);
      return Out::error(chatErrorOfCode(KWChatErrorNoMessageInfo));
    }
    return MoxRequest::send(
               MoxRequest::of(*self),
               [body](MoxTCPClient& c) { return c.sendPacketWithCommand(kCmdClanMessageSend, body); })
        .map([](const MoxReply<MoxProtobufObject>& reply) { return reply.packet; })
        .doError([weak, id](const platform::Error& error) {
          auto me = weak.lock();
          if (me && !error.isCancelled()) me->markFailed(id);
        });
  });
}

void KWClanChatManager::sendNew(KWClanMessageBuilder builder) {
  auto message = std::make_shared<KWMessageVM>(builder);
  didReceiveNewClanMessage_.sendNext(message);
  // A forwarded picture that exists only in this device's cache goes up first.
  uploadThenSend(message);
}

void KWClanChatManager::sendTextMessage(const std::string& text, const KWChatObjectID& chat) {
  if (text.empty()) return;
  auto vm = getOrCreateClanChatVMForChatID(chat);
  vm->setDeleted(false);
  saveClanChat();
  auto b = createSendMessageBuilderForChat(chat);
  KWClanMessageWriter::populateElementsWithTextMsg(b, text, reader_->services().codec.splitRuns);
  sendNew(std::move(b));
}

void KWClanChatManager::sendMessageElement(const KWMessageElement& element, const KWChatObjectID& chat) {
  auto b = createSendMessageBuilderForChat(chat);
  b.elements = {element};
  b.messageType = KWClanMessageWriter::messageTypeForForwardedElement(element);
  sendNew(std::move(b));
}

void KWClanChatManager::resendMessage(const MessagePtr& message) {
  if (!message) return;
  const KWMessageObjectID id = message->messageID();
  didDeleteMessages_.sendNext({id});
  message->updateWithClanMessageSendBuilder(
      KWClanMessageSendMsgBuilder{id, platform::clock().now(), kStatusSending, id.seqID()});
  didReceiveNewClanMessage_.sendNext(message);
  // A picture that never reached the file server is uploaded from the copy
  // kept at the failure.
  uploadThenSend(message);
}

// The picture a message still has to put on the file server goes up first
// (its upload sends the message); any other message is sent at once.
void KWClanChatManager::uploadThenSend(const MessagePtr& message) {
  if (auto upload = pendingUpload(*message)) {
    uploadCacheImageResult(std::nullopt, message, std::move(*upload))
        .subscribe(
            sessionLifetime(), [](const rx::Unit&) {}, [](const platform::Error&) {});
    return;
  }
  requestSendMessage(message).subscribe(
      sessionLifetime(), [](const std::shared_ptr<MoxTCPPacket>&) {}, [](const platform::Error&) {});
}

void KWClanChatManager::removeMessage(const MessagePtr& message) {
  if (message) didDeleteMessages_.sendNext({message->messageID()});
}

}  // namespace tolvan
