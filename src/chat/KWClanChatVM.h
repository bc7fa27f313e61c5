#pragma once
// The chat of one clan as the chats list and the clan chat screen see it:
// kept by the clan chat manager (not in the messenger store), with the
// newest message, this device's read mark and whether the user hid it.
// Equal only to itself: a clan chat has no store object to compare. The clan
// chat manager keeps its archive form (clans/KWClanMessageArchive.h).

#include <memory>
#include <optional>

#include "chat/KWChatVM.h"
#include "chat/KWMessageVM.h"
#include "store/KWMessageObjectID.h"

namespace tolvan {

class KWClanChatVM : public KWChatVM {
 public:
  explicit KWClanChatVM(KWChatObjectID chatID) : KWChatVM(chatID) {}

  bool deleted() const { return deleted_; }
  void setDeleted(bool deleted) { deleted_ = deleted; }
  const std::optional<KWMessageObjectID>& lastReadMsgID() const { return lastReadMsgID_; }
  void setLastReadMsgID(std::optional<KWMessageObjectID> id) { lastReadMsgID_ = id; }
  const std::shared_ptr<KWMessageVM>& latestMsg() const { return latestMsg_; }
  void setLatestMsg(std::shared_ptr<KWMessageVM> message) { latestMsg_ = std::move(message); }
  const std::shared_ptr<KWMessageVM>& latestMessageVM() const { return latestMsg_; }

 private:
  bool deleted_ = false;
  std::optional<KWMessageObjectID> lastReadMsgID_;
  std::shared_ptr<KWMessageVM> latestMsg_;
};

}  // namespace tolvan
