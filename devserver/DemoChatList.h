#pragma once
// The demo account's chat list beyond its chat with demo2: both of its
// discussions talk, and two more buddies have written, so that the chats tab
// shows buddy chats, discussions (with their senders), the system chat and
// the clans together. The discussions' members must be known to the relay
// first (the directory's members listener).

#include <cstdint>

namespace devserver {

class ChatRelay;

inline constexpr std::uint64_t kDemoTripDiscussionID = 70001;
inline constexpr std::uint64_t kDemoGamesDiscussionID = 70002;
// What the last message of the trip discussion says.
inline constexpr const char* kDemoTripLastLine = "I can bring the big tent.";

void addDemoChatList(ChatRelay& relay);

}  // namespace devserver
