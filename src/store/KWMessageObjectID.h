#pragma once
// Names one message of a chat. A message the server accepted (message id not
// 0, "verified") is named by its server id; one it has not yet accepted by
// the sequence id its sending device gave it. A verified id never equals an
// unverified one, so a pending local copy and the server's copy of the same
// message are different keys.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "store/KWChatObjectID.h"

namespace tolvan {

class KWMessageObjectID {
 public:
  KWMessageObjectID() = default;
  KWMessageObjectID(KWChatObjectID chatID, uint64_t messageID, uint64_t seqID)
      : chatID_(chatID), messageID_(messageID), seqID_(seqID) {}

  const KWChatObjectID& chatID() const { return chatID_; }
  uint64_t messageID() const { return messageID_; }
  uint64_t seqID() const { return seqID_; }
  bool isVerified() const { return messageID_ != 0; }

  bool operator==(const KWMessageObjectID& o) const {
    if (!(chatID_ == o.chatID_)) return false;
    if (messageID_ == 0 && o.messageID_ == 0) return seqID_ == o.seqID_;
    return messageID_ == o.messageID_;  // one of them 0: never equal
  }
  size_t hash() const {
    size_t h = chatID_.hash() * 1000003u;
    return isVerified() ? h ^ std::hash<uint64_t>()(messageID_) : ~(h ^ std::hash<uint64_t>()(seqID_));
  }

 private:
  KWChatObjectID chatID_;
  uint64_t messageID_ = 0;
  uint64_t seqID_ = 0;
};

}  // namespace tolvan

template <>
struct std::hash<tolvan::KWMessageObjectID> {
  size_t operator()(const tolvan::KWMessageObjectID& id) const { return id.hash(); }
};
