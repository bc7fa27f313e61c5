#pragma once
// The demo account's system chat: an event (demo2 became a buddy), a
// publisher notification with a link, and a pending buddy request from a
// player who is not yet a buddy, posted to the demo account's system session
// so that its first login syncs them. Answering the request goes through the
// relay's request handling like any other; an accepted one makes the
// requester and the demo account buddies in `directory`, which must outlive
// the relay's use.

#include <cstdint>

namespace devserver {

class ChatRelay;
class UserDirectory;

// Her own uid: the stranger to find (10007) is somebody else.
inline constexpr std::uint64_t kDemoRequesterUID = 10009;
inline constexpr std::uint64_t kDemoBuddyRequestID = 90001;
inline constexpr const char* kDemoNotificationLink = "https://www.tolvan.test/season";

void addDemoSystemChat(ChatRelay& relay, UserDirectory& directory);

}  // namespace devserver
