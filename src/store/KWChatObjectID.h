#pragma once
// Names one chat by its id and type (1 buddy, 2 group, 3 discussion,
// 4 system, 5 group system, 6 clan). A value: equal when both fields are.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace tolvan {

class KWChatObjectID {
 public:
  KWChatObjectID() = default;
  KWChatObjectID(uint64_t chatID, uint32_t chatType) : chatID_(chatID), chatType_(chatType) {}

  uint64_t chatID() const { return chatID_; }
  uint32_t chatType() const { return chatType_; }

  bool operator==(const KWChatObjectID&) const = default;
  size_t hash() const { return std::hash<uint64_t>()(chatID_) * 31 + chatType_; }

 private:
  uint64_t chatID_ = 0;
  uint32_t chatType_ = 0;
};

}  // namespace tolvan

template <>
struct std::hash<tolvan::KWChatObjectID> {
  size_t operator()(const tolvan::KWChatObjectID& id) const { return id.hash(); }
};
