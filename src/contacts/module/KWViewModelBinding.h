#pragma once
// What the view models of users, tags and discussions (store/) read at call
// time, bound to the hub: the signed-in user, the main context of the user's
// store, the blocked chats, the user manager's view models of stored users
// (a discussion's members, an event's people) and the tag manager's view
// models (a user's tags, a tag's users). One port of the hub for all its
// sessions, provided when the contacts' feature installs, before any store opens.

#include <cstdint>
#include <functional>
#include <memory>

namespace tolvan {

class KWClientStream;
struct KWViewModelServices;

// `currentUserID` is the hub's thread-safe reader of the signed-in user.
KWViewModelServices makeViewModelServices(const std::weak_ptr<KWClientStream>& hub,
                                          std::function<uint64_t()> currentUserID);

}  // namespace tolvan
