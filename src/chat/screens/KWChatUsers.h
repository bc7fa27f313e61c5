#pragma once
// The stored users the chat screens, rows and cells show (a sender's name
// and avatar, a buddy chat's partner): a port the chat feature's module
// implements over its hub's user manager, which it holds weakly (no user
// once the hub has gone). A screen reads it from its context.

#include <cstdint>
#include <memory>

namespace tolvan {

class KWUserVM;

class KWChatUsers {
 public:
  virtual ~KWChatUsers() = default;
  // The stored user, or null (not stored, or id 0).
  virtual std::shared_ptr<KWUserVM> userVMForUserID(uint64_t userID) const = 0;
};

}  // namespace tolvan
