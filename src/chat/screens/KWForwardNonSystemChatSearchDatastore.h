#pragma once
// The chat picker's search: every buddy, discussion and clan chat the picker
// can offer, kept with the records it is searched by (the buddy's names, the
// discussion's and the clan's names). A search matches a buddy by remark
// name, nickname, user name or digits of the user id, a discussion or clan by
// name or digits of its id, ignoring case; results come in the store's own
// order. A chat whose record is unknown never matches.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "hub/KWScreenContext.h"
#include "store/KWChatObjectID.h"

namespace tolvan {

class KWChatVM;
class KWUserVM;

class KWForwardNonSystemChatSearchDatastore {
 public:
  using ChatPtr = std::shared_ptr<KWChatVM>;

  // `list`: where the discussions' and clans' names come from (the picker's
  // context).
  explicit KWForwardNonSystemChatSearchDatastore(KWScreenContext list) : list_(std::move(list)) {}

  // Takes the chats (system chats are left out) and looks their records up.
  void setChatStore(const std::vector<ChatPtr>& chats);
  const std::vector<ChatPtr>& chatStore() const { return order_; }
  // Drops deleted chats.
  void removeChats(const std::vector<KWChatObjectID>& ids);
  // Re-reads the records of the chats (after a user or discussion changed).
  void reloadRecords();
  // Empty text: no results.
  std::vector<ChatPtr> filter(const std::string& text);
  const std::unordered_set<uint64_t>& userForUpdate() const { return userForUpdate_; }
  const std::unordered_set<uint64_t>& discussionForUpdate() const { return discussionForUpdate_; }

 private:
  KWScreenContext list_;
  std::vector<ChatPtr> order_;
  std::unordered_map<uint64_t, std::shared_ptr<KWUserVM>> userMap_;
  std::unordered_map<uint64_t, std::string> discussionMap_;
  std::unordered_map<uint64_t, std::string> clanMap_;
  std::unordered_set<uint64_t> userForUpdate_;
  std::unordered_set<uint64_t> discussionForUpdate_;
};

}  // namespace tolvan
