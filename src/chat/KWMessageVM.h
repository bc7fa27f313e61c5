#pragma once
// The read-only value through which screens see one message. Two message
// view models are equal when their message ids are (a pending message and
// its confirmed copy are different).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "protocol/body/KWMessageElement.h"
#include "store/KWMessageObjectID.h"
#include "util/store/KWViewModel.h"

namespace tolvan {

struct KWClanMessageBuilder;
struct KWClanMessageSendMsgBuilder;
struct KWClanMessageSendStatusBuilder;
class KWMessageTextContext;
class MoxMessage;

class KWMessageVM : public KWViewModel {
 public:
  KW_VIEW_MODEL(KWMessageVM)

  KWMessageVM() = default;
  explicit KWMessageVM(const MoxMessage& message) { updateWithMessage(message); }
  // A message that is not in the store (clan and live chats).
  KWMessageVM(KWMessageObjectID id, std::vector<KWMessageElement> elements)
      : messageID_(id), seqID_(id.seqID()), elements_(std::move(elements)) {}
  // A clan message: its flag stays 0 and its sequence id is its id's.
  explicit KWMessageVM(const KWClanMessageBuilder& builder);
  void updateWithMessage(const MoxMessage& message);
  // A message whose save failed: it is in no store, so the screens show this
  // copy as failed rather than losing what was written.
  void markUnsavedAsFailed();
  // The server's answer to a sent clan message: id, time and status.
  void updateWithClanMessageSendBuilder(const KWClanMessageSendMsgBuilder& builder);
  void updateWithClanMessageStatusBuilder(const KWClanMessageSendStatusBuilder& builder);

  const KWMessageObjectID& messageID() const { return messageID_; }
  const std::optional<platform::WallTime>& createTime() const { return createTime_; }
  uint32_t flag() const { return flag_; }
  uint32_t messageType() const { return messageType_; }
  int32_t status() const { return status_; }
  uint64_t fromUserID() const { return fromUserID_; }
  uint64_t seqID() const { return seqID_; }
  const std::vector<KWMessageElement>& elements() const { return elements_; }

  bool isEqual(const KWMessageVM& other) const { return messageID_ == other.messageID_; }
  size_t hash() const { return messageID_.hash(); }

  // Texts of the last element; nothing without elements.
  std::optional<std::string> previewText(const KWMessageTextContext& context) const;
  std::optional<std::string> notifText(const KWMessageTextContext& context) const;
  bool isPreviewImage() const;
  bool isOutGoing(const KWMessageTextContext& context) const;
  bool isSent() const { return status_ == 0; }
  // The line of a local notification; `isLast` marks the last of a batch of
  // new messages. Nothing for chats other than buddy, discussion and clan.
  std::optional<std::string> notificationTextIsLast(bool isLast, const KWMessageTextContext& context) const;

 private:
  KWMessageObjectID messageID_;
  std::optional<platform::WallTime> createTime_;
  uint32_t flag_ = 0;
  uint32_t messageType_ = 0;
  int32_t status_ = 0;
  uint64_t fromUserID_ = 0;
  uint64_t seqID_ = 0;
  std::vector<KWMessageElement> elements_;
};

}  // namespace tolvan
