/*
 * Fills one message's view state from a stored record or clan message builders, and derives
 * preview and notification texts from it. The update methods change the object in place, so a
 * screen holding it reads the new values. The text methods take names, phrases and settings from
 * the context passed in.
 */
#include "chat/KWMessageVM.h"

#include "chat/KWChatVM.h"
#include "chat/KWClanRecords.h"
#include "chat/KWMessageElementArchive.h"
#include "chat/KWMessageElementTexts.h"
#include "store/MoxMessage.h"

namespace tolvan {

KWMessageVM::KWMessageVM(const KWClanMessageBuilder& b)
    : messageID_(b.messageID),
      createTime_(b.createTime),
      messageType_(b.messageType),
      status_(b.status),
      fromUserID_(b.fromUserID),
      seqID_(b.messageID.seqID()),
      elements_(b.elements) {}

// The id is replaced here, and isEqual and hash go by it, so a container keyed by the old id no
// longer finds this object. Type, sender and elements stay as they were.
void KWMessageVM::updateWithClanMessageSendBuilder(const KWClanMessageSendMsgBuilder& b) {
  messageID_ = b.messageID;
  createTime_ = b.createTime;
  status_ = b.status;
}

void KWMessageVM::updateWithClanMessageStatusBuilder(const KWClanMessageSendStatusBuilder& b) {
  status_ = b.status;
}

// Overwrites the whole state and dereferences the record's object, so the record must not be null.
void KWMessageVM::updateWithMessage(const MoxMessage& m) {
  messageID_ = m.messageObjectID();
  createTime_ = m.createTimeValue();
  flag_ = static_cast<uint32_t>(m.flagValue());
  messageType_ = static_cast<uint32_t>(m.messageTypeValue());
  status_ = m.statusValue();
  fromUserID_ = static_cast<uint64_t>(m.fromUserIDValue());
  seqID_ = static_cast<uint64_t>(m.seqIDValue());
  // An archive that cannot be read comes back as one unknown element, not as an empty list.
  elements_ = kwUnarchiveElements(m.messageValue());
  setObjectID(m.object()->objectID());
}

void KWMessageVM::markUnsavedAsFailed() {
  status_ = MoxMessage::kStatusFailed;
  setObjectID(std::nullopt);
}

}  // namespace tolvan

namespace tolvan {

std::optional<std::string> KWMessageVM::previewText(const KWMessageTextContext& context) const {
  if (elements_.empty()) return std::nullopt;
  return kwPreviewText(elements_.back(), context);
}

std::optional<std::string> KWMessageVM::notifText(const KWMessageTextContext& context) const {
  if (elements_.empty()) return std::nullopt;
  return kwNotifText(elements_.back(), context);
}

bool KWMessageVM::isPreviewImage() const {
  return !elements_.empty() && kwIsPreviewImage(elements_.back());
}

bool KWMessageVM::isOutGoing(const KWMessageTextContext& context) const {
  return fromUserID_ == context.currentUserID();
}

// The batch flag is tested before the preview setting, so the last line of a batch carries no
// message text. With previews on, sender Ann and text "hi" give "Ann: hi" in a buddy chat, and
// "[Group] Ann: hi" in a group when the label is "Group".
std::optional<std::string> KWMessageVM::notificationTextIsLast(bool isLast,
                                                               const KWMessageTextContext& context) const {
  const uint32_t type = messageID_.chatID().chatType();
  const bool group = type == KWChatVM::kTypeDiscussion || type == KWChatVM::kTypeClan;
  if (type != KWChatVM::kTypeBuddy && !group) return std::nullopt;
  const std::string sender = context.userName(fromUserID_).value_or(std::string());
  const bool preview = context.showNotificationPreview();
  if (!group) {
    if (isLast) return kwFormatPhrase(context.phrase("ky_notify_new_msg_p2p"), {sender});
    if (!preview) return kwFormatPhrase(context.phrase("ky_notify_p2p_chat"), {sender});
    return kwFormatPhrase("%@: %@", {sender, notifText(context).value_or(std::string())});
  }
  const std::string groupLabel = context.phrase("ky_label_group");
  if (isLast) return kwFormatPhrase(context.phrase("ky_notify_new_msg"), {groupLabel});
  if (!preview) return kwFormatPhrase(context.phrase("ky_notify_group_chat"), {groupLabel, sender});
  return kwFormatPhrase("[%@] %@: %@", {groupLabel, sender, notifText(context).value_or(std::string())});
}

}  // namespace tolvan
