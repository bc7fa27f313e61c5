#pragma once
// The chat view models handed out while they are cached: every screen gets
// the same object for a chat, and store updates are applied to it in place.
// Like the message cache it is bound to one user and empties itself when
// bound to another, so a user switch never shows one user's chats to the
// next. At most `capacity` entries (4096 by default, above a long chat list:
// a list longer than the cache would build most of its view models anew at
// every change); the oldest go first, and a missing view model is built
// again from its record.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "chat/KWUserBoundCache.h"
#include "store/KWChatObjectID.h"

namespace tolvan {

class KWChatVM;
class MoxChat;

class KWChatVMCache {
 public:
  static constexpr size_t kDefaultCapacity = 4096;

  explicit KWChatVMCache(uint64_t userID, size_t capacity = kDefaultCapacity) : entries_(userID, capacity) {}

  uint64_t userID() const { return entries_.userID(); }
  void bindToUser(uint64_t userID) { entries_.bindToUser(userID); }

  std::shared_ptr<KWChatVM> find(const KWChatObjectID& id) const { return entries_.find(id); }
  std::shared_ptr<KWChatVM> chatVMWithMoxChat(const MoxChat& chat);
  std::vector<std::shared_ptr<KWChatVM>> chatVMArrWithMoxChatArr(const std::vector<MoxChat>& chats);
  // Updates the cached view models of updated records; others are skipped.
  void processChatChanges(const std::vector<MoxChat>& updated);
  void processDeletedChats(const std::vector<KWChatObjectID>& ids);

  size_t size() const { return entries_.size(); }
  size_t capacity() const { return entries_.capacity(); }

 private:
  KWUserBoundCache<KWChatObjectID, KWChatVM> entries_;
};

}  // namespace tolvan
