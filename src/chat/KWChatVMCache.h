#pragma once
// The chat view models handed out while they are cached: every screen gets
// the same object for a chat, and store updates are applied to it in place.
// Like the message cache it is bound to one user and empties itself when
// bound to another, so a user switch never shows one user's chats to the
// next. At most `capacity` entries (1024 by default, far above a chat list);
// the oldest go first, and a missing view model is built again from its
// record.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "store/KWChatObjectID.h"

namespace tolvan {

class KWChatVM;
class MoxChat;

class KWChatVMCache {
 public:
  static constexpr size_t kDefaultCapacity = 1024;

  explicit KWChatVMCache(uint64_t userID, size_t capacity = kDefaultCapacity);

  uint64_t userID() const { return userID_; }
  void bindToUser(uint64_t userID);

  std::shared_ptr<KWChatVM> find(const KWChatObjectID& id) const;
  std::shared_ptr<KWChatVM> chatVMWithMoxChat(const MoxChat& chat);
  std::vector<std::shared_ptr<KWChatVM>> chatVMArrWithMoxChatArr(const std::vector<MoxChat>& chats);
  // Updates the cached view models of updated records; others are skipped.
  void processChatChanges(const std::vector<MoxChat>& updated);
  void processDeletedChats(const std::vector<KWChatObjectID>& ids);

  size_t size() const { return entries_.size(); }
  size_t capacity() const { return capacity_; }

 private:
  void insert(std::shared_ptr<KWChatVM> vm);

  uint64_t userID_;
  size_t capacity_;
  std::unordered_map<KWChatObjectID, std::shared_ptr<KWChatVM>> entries_;
  std::deque<KWChatObjectID> order_;  // insertion order, for eviction
};

}  // namespace tolvan
