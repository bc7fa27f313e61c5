#pragma once
// The people the chats tab and the chat option screens name: the signed-in
// user, stored users by id, their order by name and a refresh of their
// basic records. A port the chat feature's module implements over its hub's
// user manager, held weakly (no users once the hub has gone).

#include <cstdint>
#include <memory>
#include <vector>

namespace tolvan {

class KWUserVM;

class KWChatListUsers {
 public:
  using UserPtr = std::shared_ptr<KWUserVM>;
  using Users = std::vector<UserPtr>;
  virtual ~KWChatListUsers() = default;
  virtual uint64_t currentUserID() = 0;
  virtual UserPtr userVMForUserID(uint64_t userID) = 0;
  // The stored ones among the ids, in no particular order.
  virtual Users userVMsForUserIDs(const std::vector<uint64_t>& userIDs) = 0;
  virtual Users sortUsersByName(const Users& users) = 0;
  virtual void updateBasicInfoForUserIDs(const std::vector<uint64_t>& userIDs) = 0;
};

}  // namespace tolvan
