#pragma once
// What the view models of users, tags and discussions (store/) read at call
// time (store's port KWViewModelServices) on a hub held weakly: the signed-in
// user, the main context of the user's store, the blocked chats, the user
// manager's view models of stored users (a discussion's members, an event's
// people) and the tag manager's view models (a user's tags, a tag's users;
// fresh ones without a tag manager). One port of the hub for all its
// sessions, provided when the contacts' feature installs, before any store
// opens: each call reads the session's managers of its time, and answers
// empty once the hub has gone.

#include <cstdint>
#include <functional>
#include <memory>

#include "store/KWViewModelServices.h"

namespace tolvan {

class KWClientStream;

class KWViewModelBinding : public KWViewModelServices {
 public:
  // `currentUserID` is the hub's thread-safe reader of the signed-in user
  // (the store's writer queue asks it too).
  KWViewModelBinding(std::weak_ptr<KWClientStream> hub, std::function<uint64_t()> currentUserID)
      : hub_(std::move(hub)), currentUserID_(std::move(currentUserID)) {}

  uint64_t currentUserID() const override;
  std::shared_ptr<platform::store::ObjectContext> mainContext() const override;
  bool isUserBlocked(uint64_t userID) const override;
  std::vector<std::shared_ptr<KWUserVM>> userVMsForUserIDs(
      const std::vector<uint64_t>& userIDs) const override;
  std::vector<std::shared_ptr<KWTagVM>> tagVMArrWithMoxTagArr(const std::vector<MoxTag>& tags) const override;
  std::vector<std::shared_ptr<KWUserVM>> taggedUserVMArrOfTag(uint64_t tagID) const override;

 private:
  std::weak_ptr<KWClientStream> hub_;
  std::function<uint64_t()> currentUserID_;
};

}  // namespace tolvan
