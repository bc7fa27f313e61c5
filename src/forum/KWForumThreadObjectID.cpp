/*
 * Orders, hashes and archives thread ids using the same four fields that equality compares. The
 * hash feeds each field in turn through one running value, so changing the field order or widths
 * changes every result.
 */
#include "forum/KWForumThreadObjectID.h"

#include <tuple>

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {

namespace {

constexpr uint64_t kFNVPrime = 1099511628211ull;

uint64_t mixBytes(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    // Xor before multiply is what makes this FNV-1a; the product wraps modulo 2^64.
    h ^= p[i];
    h *= kFNVPrime;
  }
  return h;
}

// Little-endian whatever the machine, so the hash is the same on every build.
uint64_t mixNumber(uint64_t h, uint64_t v) {
  // Lowest byte first: 258 becomes 2, 1 and six zeros.
  unsigned char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(v >> (8 * i));
  return mixBytes(h, bytes, sizeof bytes);
}

}  // namespace

uint64_t kwForumStableHash(std::string_view text, uint64_t seed) {
  return mixBytes(seed, text.data(), text.size());
}

bool KWForumThreadObjectID::operator<(const KWForumThreadObjectID& other) const {
  // Covers all the fields operator== does, so a map treats two ids as one key only when they are
  // equal.
  return std::tie(forumID_, threadID_, draft_, localID_) <
         std::tie(other.forumID_, other.threadID_, other.draft_, other.localID_);
}

uint64_t KWForumThreadObjectID::hash() const {
  uint64_t h = kwForumStableHash({});
  h = mixNumber(h, forumID_);
  h = mixNumber(h, threadID_);
  h = mixNumber(h, draft_ ? 1 : 0);
  // This marker keeps an absent local id distinct from an empty one, which adds no bytes itself.
  h = mixNumber(h, localID_ ? 1 : 0);
  if (localID_) h = mixBytes(h, localID_->data(), localID_->size());
  return h;
}

void KWForumThreadObjectID::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeUInt64(forumID_, "forumID");
  coder.encodeUInt64(threadID_, "threadID");
  if (localID_) coder.encodeString(*localID_, "localID");
  coder.encodeBool(draft_, "draft");
}

KWForumThreadObjectID KWForumThreadObjectID::decodeWithCoder(platform::KeyedUnarchiver& coder) {
  KWForumThreadObjectID id(coder.decodeUInt64("forumID"), coder.decodeUInt64("threadID"),
                           coder.decodeBool("draft"));
  id.localID_ = coder.decodeString("localID");
  return id;
}

}  // namespace tolvan
