#pragma once
// "MoxChat": one chat of the account (1 buddy, 3 discussion, 4 system), its
// flags, its status in the chat list and its links to the latest message and
// the read marks. Operations take the context they work in and never save.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/store/ObjectContext.h"
#include "store/KWChatObjectID.h"
#include "store/KWMessageObjectID.h"
#include "store/MoxModel.h"

namespace tolvan {

class MoxMessage;

class MoxChat : public MoxChatBase {
 public:
  using MoxChatBase::MoxChatBase;
  MoxChat() : MoxChatBase(nullptr) {}
  explicit operator bool() const { return object() != nullptr; }

  static constexpr uint32_t kTypeBuddy = 1;
  static constexpr uint32_t kTypeDiscussion = 3;
  static constexpr uint32_t kTypeSystem = 4;
  // The clan chats keep this store's numbering of chat types, though they
  // live outside it (clans/KWClanChatManager).
  static constexpr uint32_t kTypeClan = 6;
  static constexpr int32_t kStatusShown = 0;
  static constexpr int32_t kStatusHidden = 1;
  static constexpr int32_t kBlockedFlags = 257;  // desktop and mobile no-receive
  static constexpr int32_t kMutedFlags = 1536;   // mobile no-prompt and no-notify

  KWChatObjectID chatObjectID() const;
  bool isBlocked() const { return (flagValue() & kBlockedFlags) != 0; }
  bool isMuted() const { return (flagValue() & kMutedFlags) != 0; }

  // The chat types the store keeps: 1, 3, 4.
  static const std::vector<uint32_t>& supportedChatType();
  static bool isSupportedChatType(uint32_t type);

  static MoxChat fetchChat(const KWChatObjectID& id, platform::store::ObjectContext& context);
  static std::unordered_map<KWChatObjectID, MoxChat> fetchChatArrMap(const std::vector<KWChatObjectID>& ids,
                                                                     platform::store::ObjectContext& context);
  static std::unordered_map<KWChatObjectID, MoxChat> allChatMapContext(
      platform::store::ObjectContext& context);
  // Null for an unsupported type, or a discussion chat whose discussion is
  // not stored.
  static MoxChat getOrCreateChat(const KWChatObjectID& id, platform::store::ObjectContext& context);
  // Buddy chats get their partner's user row too; ids that cannot have a chat
  // are left out.
  static std::unordered_map<KWChatObjectID, MoxChat> getOrCreateChatMapWithChatObjectIDArr(
      const std::vector<KWChatObjectID>& ids, platform::store::ObjectContext& context);
  // Shown, unblocked chats with an accepted message after the read mark.
  static size_t unreadChatCountContext(platform::store::ObjectContext& context);
  // The read marks the server has not yet confirmed.
  static std::vector<KWMessageObjectID> needsUpdateLastestReadMessageArrContext(
      platform::store::ObjectContext& context);

  MoxMessage latestMessage() const;
  MoxMessage latestVerifiedMessage() const;
  MoxMessage lastReadMessage() const;
  MoxMessage lastVerifiedReadMessage() const;
  bool setLatestMessage(const MoxMessage& m);
  bool setLatestVerifiedMessage(const MoxMessage& m);
  bool setLastReadMessage(const MoxMessage& m);
  bool setLastVerifiedReadMessage(const MoxMessage& m);
};

}  // namespace tolvan
