#pragma once
// The session's manager of the messenger's own user: the current user's
// record and the writes of what the server tells about that user (balance,
// other sessions, account username, Facebook state). Made by the hub with
// every session after the session's store exists; main loop only. Every
// write runs on the store's private scheduler, saves, and answers on the
// main scheduler, so work queued for a user who has since signed out is
// dropped with the store's scheduler.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/KWManager.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/MoxUser.h"

namespace tolvan {

class MoxCoreDataStack;
class MoxDataClientSessionInfo;
class MoxDataUserAccountingInfo;
class MoxDataUserAccountUpdateRequest;

class KWUserManager : public KWManager {
 public:
  explicit KWUserManager(KWClientStream& stream);

  // The current user's record on the main context, made with the buddy list
  // when missing; null without a signed-in user or store. Cached for the
  // manager's life (one session).
  MoxUser currentMoxUser();

  // Whether the buddy chat with the user carries the blocked flag; NO
  // without a stored buddy chat.
  bool isUserBlocked(uint64_t userID);

  // Main-context counts for the contacts screen.
  int64_t currentUserDiscussionCount();

  // A balance (vorns) of the accounting info; absent counts as 0.
  rx::Signal<rx::Unit> digestMoxDataUserAccountingInfo(std::shared_ptr<MoxDataUserAccountingInfo> info);
  // Replaces the user's other sessions; a missing list counts as empty.
  rx::Signal<rx::Unit> digestMoxDataClientSessionInfoArr(
      std::vector<std::shared_ptr<MoxDataClientSessionInfo>> sessions);
  // Stores the username of the request; a request without one changes
  // nothing. The password is never stored.
  rx::Signal<rx::Unit> digestMoxDataUserAccountUpdateRequest(
      std::shared_ptr<MoxDataUserAccountUpdateRequest> request);
  rx::Signal<rx::Unit> updateCurrentUserFacebookConnectedStatus(bool connected);
  rx::Signal<rx::Unit> updateCurrentUserFBInfoVersion(std::optional<uint32_t> version);

  // The user's answer to playing video over a cellular network; resets with
  // every session.
  bool userAccept3GAlert() const { return userAccept3GAlert_; }
  void setUserAccept3GAlert(bool accept) { userAccept3GAlert_ = accept; }

 private:
  // Runs `write` on the current user's private-context record (a null one
  // when the user is not stored), saves, and sends one value on the main
  // scheduler.
  rx::Signal<rx::Unit> writeCurrentUser(std::function<void(MoxUser&)> write);

  MoxUser currentMoxUser_;
  uint64_t cachedUserID_ = 0;
  bool userAccept3GAlert_ = false;
};

}  // namespace tolvan
