/*
 * Copies a stored chat's fields and message ids into the view model, so later reads need no store
 * object, and works out the chat's display name from a text context on each call. A refresh drops
 * the cached latest message, which is then fetched from its source on demand. For a clan chat, the
 * builder supplies only the latest message time.
 */
#include "chat/KWChatVM.h"

#include "chat/KWClanRecords.h"
#include "chat/KWMessageElementTexts.h"
#include "chat/KWMessageVM.h"
#include "store/MoxChat.h"
#include "store/MoxMessage.h"

namespace tolvan {
namespace {

std::optional<KWMessageObjectID> chatVMIdOf(const MoxMessage& m) {
  if (!m) return std::nullopt;
  return m.messageObjectID();
}

}  // namespace

void KWChatVM::updateWithChat(const MoxChat& chat) {
  chatID_ = chat.chatObjectID();
  flag_ = static_cast<uint32_t>(chat.flagValue());
  latestMessageTime_ = chat.latestMessageTimeValue();
  updateTime_ = chat.updateTimeValue();
  lastReadMessageID_ = chatVMIdOf(chat.lastReadMessage());
  lastVerifiedReadMessageID_ = chatVMIdOf(chat.lastVerifiedReadMessage());
  latestMessageID_ = chatVMIdOf(chat.latestMessage());
  latestVerifiedMessageID_ = chatVMIdOf(chat.latestVerifiedMessage());
  // Dropped even when the id is unchanged, so changed content is asked for again.
  latestMessageVM_.reset();
  setObjectID(chat.object()->objectID());
}

std::shared_ptr<KWMessageVM> KWChatVM::latestMessageVM(KWMessageVMSource& source) {
  if (!latestMessageID_) return nullptr;
  // A missing message is not remembered: a null result makes the next call ask the source again.
  if (latestMessageVM_ && latestMessageVM_->messageID() == *latestMessageID_) return latestMessageVM_;
  latestMessageVM_ = source.messageVMForMessageID(*latestMessageID_);
  return latestMessageVM_;
}

void KWChatVM::updateWithClanChatBuilder(const KWClanChatBuilder& builder) {
  updateWithClanLatestMessageTime(builder.latestMessageTime);
}

std::string KWChatVM::chatName(const KWMessageTextContext& context) const {
  switch (chatID_.chatType()) {
    case kTypeBuddy:
      // An unknown user gives an empty name, whereas an unknown clan falls back to a general
      // phrase.
      return context.userName(chatID_.chatID()).value_or(std::string());
    case kTypeDiscussion:
      return context.discussionName(chatID_.chatID()).value_or(std::string());
    case kTypeSystem:
      return context.phrase("ky_label_system_message");
    case kTypeClan:
      if (auto name = context.clanName(chatID_.chatID())) return *name;
      return context.phrase("ky_action_chat");
    default:
      return context.phrase("ky_action_chat");
  }
}

}  // namespace tolvan
