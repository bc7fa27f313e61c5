#pragma once
// The demo account's own lists in the newer forum 701 (game 7): its posted
// threads (every fifth demo thread, and one more that the moderators keep),
// its favourites, the users it follows (Chidi and Dagny among them) and its
// drafts on the server. Call after ForumV2Api::addDemoForums and
// addDemoForumProfiles.

#include <cstdint>

namespace devserver {

class DevServer;

void addDemoForumV2MyThreads(DevServer& server, uint64_t demoUID);
// The demo's thread kDemoForumV2KeptThreadID refuses to be deleted (403
// "error_user_no_permission"), to be seen by hand in `make run`.
void addDemoForumV2MyThreadsFaults(DevServer& server);

inline constexpr uint64_t kDemoForumV2KeptThreadID = 46;

}  // namespace devserver
