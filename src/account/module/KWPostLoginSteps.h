#pragma once
// The chat engine's part of the steps after each login: every chat session
// is refreshed from the server (command 353) between the discussion check and
// its follow-ups, and once the version-based refreshes have delivered, read
// marks the server has not confirmed are sent again. The broadcast refresh
// token is provisioned after every login, so the screen-broadcast extensions
// can open a session without a sign-in.

#include <memory>

#include "store/KWVersionsManager.h"

namespace tolvan {

class KWClientStream;

// Fills the chat session refresh of the versions manager's refreshers.
void addChatPostLoginRefreshers(KWVersionsManager::Refreshers& refreshers, std::weak_ptr<KWClientStream> hub);
// Run when the version-based refreshes have delivered.
void finishPostLoginChatSteps(const std::weak_ptr<KWClientStream>& hub);
// Stores a broadcast refresh token with more than 7 days left, asking for a
// new one when needed; its value and any error are ignored (the next login
// tries again).
void provisionBroadcastRefreshToken(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
