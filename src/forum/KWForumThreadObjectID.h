#pragma once
// The identity of an older-forum thread: a thread on the server, a draft on
// the server (draft flag with its server id), or a draft that exists only on
// the device (thread id 0, draft flag, a local id). Equal when all four
// fields are; its hash depends on them alone and is the same in every run
// and build (stored data holds it).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/KeyedCodingForward.h"

namespace tolvan {

class KWForumThreadObjectID {
 public:
  static constexpr const char* kArchiveClassName = "KWForumThreadObjectID";

  KWForumThreadObjectID() = default;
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
  // Forum, thread id, draft flag, local id (absent first): an order for maps.
  bool operator<(const KWForumThreadObjectID& other) const;
  // FNV-1a over the four fields.
  uint64_t hash() const;

  void encodeWithCoder(platform::KeyedArchiver& coder) const;
  static KWForumThreadObjectID decodeWithCoder(platform::KeyedUnarchiver& coder);

 private:
  uint64_t forumID_ = 0;
  uint64_t threadID_ = 0;
  bool draft_ = false;
  std::optional<std::string> localID_;
};

// FNV-1a of a text: a hash that is the same in every run.
uint64_t kwForumStableHash(std::string_view text, uint64_t seed = 14695981039346656037ull);

}  // namespace tolvan

template <>
struct std::hash<tolvan::KWForumThreadObjectID> {
  size_t operator()(const tolvan::KWForumThreadObjectID& id) const { return static_cast<size_t>(id.hash()); }
};
