#pragma once
// The read-only value through which screens see one chat of the chat list.
// It is refreshed in place when its record changes; the latest message's view
// model is looked up lazily and dropped at each refresh.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"
#include "store/KWChatObjectID.h"
#include "store/KWMessageObjectID.h"
#include "util/store/KWViewModel.h"

namespace tolvan {

struct KWClanChatBuilder;
class KWMessageTextContext;
class KWMessageVM;
class MoxChat;

// Where a chat view model finds message view models (the chat manager's
// cache over the main context).
class KWMessageVMSource {
 public:
  virtual ~KWMessageVMSource() = default;
  virtual std::shared_ptr<KWMessageVM> messageVMForMessageID(const KWMessageObjectID& id) = 0;
};

class KWChatVM : public KWViewModel {
 public:
  KW_VIEW_MODEL(KWChatVM)

  static constexpr uint32_t kTypeBuddy = 1;
  static constexpr uint32_t kTypeDiscussion = 3;
  static constexpr uint32_t kTypeSystem = 4;
  static constexpr uint32_t kTypeClan = 6;
  static constexpr uint32_t kBlockedFlags = 0x101;
  static constexpr uint32_t kMutedFlags = 0x600;

  explicit KWChatVM(const MoxChat& chat) { updateWithChat(chat); }
  // A chat that is not in the store (clan chats).
  explicit KWChatVM(KWChatObjectID chatID) : chatID_(chatID) {}

  void updateWithChat(const MoxChat& chat);
  // A clan chat record only moves the latest message time.
  void updateWithClanLatestMessageTime(std::optional<platform::WallTime> time) { latestMessageTime_ = time; }
  void updateWithClanChatBuilder(const KWClanChatBuilder& builder);

  const KWChatObjectID& chatID() const { return chatID_; }
  uint32_t flag() const { return flag_; }
  const std::optional<platform::WallTime>& latestMessageTime() const { return latestMessageTime_; }
  const std::optional<platform::WallTime>& updateTime() const { return updateTime_; }
  const std::optional<KWMessageObjectID>& lastReadMessageID() const { return lastReadMessageID_; }
  const std::optional<KWMessageObjectID>& lastVerifiedReadMessageID() const {
    return lastVerifiedReadMessageID_;
  }
  const std::optional<KWMessageObjectID>& latestMessageID() const { return latestMessageID_; }
  const std::optional<KWMessageObjectID>& latestVerifiedMessageID() const { return latestVerifiedMessageID_; }

  // The cached view model while it is still the latest message's, else the
  // source's answer, which is cached.
  std::shared_ptr<KWMessageVM> latestMessageVM(KWMessageVMSource& source);

  bool isSystemChat() const { return chatID_.chatType() == kTypeSystem; }
  bool isBlocked() const { return (flag_ & kBlockedFlags) != 0; }
  bool isMute() const { return (flag_ & kMutedFlags) != 0; }
  std::string chatName(const KWMessageTextContext& context) const;

 private:
  KWChatObjectID chatID_;
  uint32_t flag_ = 0;
  std::optional<platform::WallTime> latestMessageTime_, updateTime_;
  std::optional<KWMessageObjectID> lastReadMessageID_, lastVerifiedReadMessageID_;
  std::optional<KWMessageObjectID> latestMessageID_, latestVerifiedMessageID_;
  std::shared_ptr<KWMessageVM> latestMessageVM_;
};

}  // namespace tolvan
