#pragma once
// The identity of an older-forum thread: a thread on the server, a draft on
// the server (draft flag with its server id), or a draft that exists only on
// the device (thread id 0, draft flag, a local id).

#include <cstdint>
#include <optional>
#include <string>

namespace tolvan {

class KWForumThreadObjectID {
 public:
  // A thread, or with `draft` a draft stored on the server.
  KWForumThreadObjectID(uint64_t forumID, uint64_t threadID, bool draft)
      : forumID_(forumID), threadID_(threadID), draft_(draft) {}
  // A draft kept only on the device.
  static KWForumThreadObjectID local(uint64_t forumID, std::string localID) {
    KWForumThreadObjectID id(forumID, 0, true);
    id.localID_ = std::move(localID);
    return id;
  }

  uint64_t forumID() const { return forumID_; }
  uint64_t threadID() const { return threadID_; }
  bool draft() const { return draft_; }
  const std::optional<std::string>& localID() const { return localID_; }

  bool operator==(const KWForumThreadObjectID&) const = default;

 private:
  uint64_t forumID_ = 0;
  uint64_t threadID_ = 0;
  bool draft_ = false;
  std::optional<std::string> localID_;
};

}  // namespace tolvan
