#pragma once
// How many members may still be picked for a discussion. The numbers come
// from the server (a discussion's capacity, the messenger's member limit),
// so they are computed signed: a full or over-full discussion has no room
// left rather than an unsigned wrap into a huge allowance.

#include <cstdint>
#include <optional>

namespace tolvan {

// Room left in a discussion: its capacity less its members, never below 0;
// none (no cap) when the capacity is 0, which the server sends for a
// discussion without one.
std::optional<uint32_t> kwDiscussionRoomLeft(int64_t capacity, int64_t memberCount);

// Members a new discussion may be given besides its creator (who is one
// too): the member limit less one, never below 0. A limit below 1 from the
// server counts as 1. 0 means no one may be added: a picker, whose own 0
// means "no limit", is not offered then.
uint32_t kwNewDiscussionPickLimit(int64_t memberLimit);

}  // namespace tolvan
