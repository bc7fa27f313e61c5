#pragma once
// The messenger's limits the group screens apply (built-in defaults unless
// the server changed them): a port the chat feature's module implements over
// its hub's shared limits object.

#include <cstdint>

namespace tolvan {

class KWChatListLimits {
 public:
  virtual ~KWChatListLimits() = default;
  virtual int64_t discussionMemberLimit() = 0;
  virtual int64_t discussionNameMaxLength() = 0;
};

}  // namespace tolvan
