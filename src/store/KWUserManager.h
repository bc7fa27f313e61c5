#pragma once
// The session's manager of the messenger's own user: the current user's
// record and the writes of what the server tells about that user (balance,
// other sessions, account username, Facebook state). Made by the hub with
// every session after the session's store exists; main loop only. Every
// write runs on the store's private scheduler, saves, and answers on the
// main scheduler, so work queued for a user who has since signed out is
// dropped with the store's scheduler.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hub/KWManager.h"
#include "platform/foundation/Clock.h"
#include "rx/Lifetime.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "store/KWStoreObserver.h"
#include "store/MoxUser.h"
#include "store/ports/KWFacebookLink.h"

namespace tolvan {

class MoxCoreDataStack;
class MoxDataClientSessionInfo;
class MoxDataUserAccountingInfo;
class MoxDataUserAccountUpdateRequest;
class MoxDataUserFullInfo;
class MoxDataUserKppInfo;
class MoxDataUserMoxInfo;
class MoxDataUserStatus;
class MoxTCPPacket;
class KWUserVM;
class MoxDataFbUserInfo;
class MoxDataUserAccountInfoGetReply;
class MoxDataUserInfoUpdateRequest;

class KWUserManager : public KWManager, public KWFacebookLink {
 public:
  explicit KWUserManager(KWClientStream& stream);

  // What the manager asks of the managers above it. Without the app's
  // assembly (tests below the top) each may be empty.
  struct Hooks {
    std::function<std::string()> facebookAppID;
    std::function<std::string()> languageCode;  // the app's current language
    // After the account quotas are stored: the account alert and the
    // account red dot (added when a quota is open, cleared when none is).
    std::function<void(uint32_t usernameQuota, uint32_t passwordQuota)> accountInfoStored;
    // Hands the server's Facebook token to the Facebook login; its token
    // check's answer.
    std::function<rx::Signal<bool>(std::shared_ptr<MoxDataFbUserInfo>)> setUpFacebookToken;
    std::function<rx::Signal<std::string>(std::optional<std::string> email, std::string feedback)>
        sendFeedback;
  };
  // The app's assembly passes the hooks here; debug builds stop at an empty
  // one the manager cannot do without, since it would quietly skip that step.
  KWUserManager(KWClientStream& stream, Hooks hooks);
  // Tests below the top, which bind only what they exercise.
  void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // The kinds of user information, each with its own request and its own
  // memory of the last refresh.
  enum class InfoKind { Basic, Mox, Kpp, Full };
  using UserList = std::vector<MoxUser>;
  // (all users, users due for refresh).
  using FilterResult = std::pair<UserList, UserList>;
  // A user refreshed within this time is not asked for again.
  static constexpr platform::Duration kRefreshInterval = std::chrono::seconds(600);

  // The current user's record on the main context, made with the buddy list
  // when missing; null without a signed-in user or store. Cached for the
  // manager's life (one session).
  MoxUser currentMoxUser();
  // Whether the current user's account is linked to Facebook.
  bool isFacebookConnected() override;

  // Whether the buddy chat with the user carries the blocked flag; NO
  // without a stored buddy chat.
  bool isUserBlocked(uint64_t userID);

  // Main-context counts for the contacts screen.
  int64_t currentUserBuddyCount();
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

  // --- the current user's own changes (KWUserManagerAccount.cpp) ----------
  // An absent text sends an empty one; the stored profile changes only
  // through the full info the server answers with.
  rx::Signal<rx::Unit> updateNickname(std::optional<std::string> nickname);
  rx::Signal<rx::Unit> updateSignature(std::optional<std::string> signature);
  // The avatar: the id of an uploaded file (its 32 bytes).
  rx::Signal<rx::Unit> updateAvatarId(std::vector<uint8_t> avatarId);
  // Sends the update for the current user and writes the returned info; a
  // reply without one writes nothing.
  rx::Signal<rx::Unit> requestUpdateUserInfo(std::shared_ptr<MoxDataUserInfoUpdateRequest> request);
  // Sends the status and writes the one sent once the server took it.
  rx::Signal<rx::Unit> requestUpdateUserStatus(uint32_t status, uint64_t userID);
  rx::Signal<std::shared_ptr<MoxDataUserAccountInfoGetReply>> requestAccountInfo();
  // Stores the username and password quotas (absent counts as 0), then
  // tells the account alert and red dot.
  rx::Signal<std::shared_ptr<MoxDataUserAccountInfoGetReply>> updateUserAccountInfo();
  // Sends the new username and/or password; only the username is stored.
  rx::Signal<rx::Unit> requestUpdateAccountUsername(std::optional<std::string> username,
                                                    std::optional<std::string> password);
  // An account made from a Facebook login sets its user name and password
  // within the quotas the account info carries: the change is sent (302),
  // then the quota goes down by one (never below 0). A refusal for the
  // used-up quota (10) first fetches the account info again, so the quotas
  // are the server's, then fails with that refusal.
  rx::Signal<rx::Unit> updateUsername(const std::string& username);
  rx::Signal<rx::Unit> requestSetPassword(const std::string& password);
  // The server's Facebook info for this app (null when it has none).
  rx::Signal<std::shared_ptr<MoxDataFbUserInfo>> requestFacebookInfo();
  // Stores the info's version (0 without one); with an info, sets up its
  // token and answers the token check; without, clears the connection and
  // answers no value.
  rx::Signal<bool> updatedUserFacebookToken();
  // "language-REGION" (language cut to 2 letters), none without either.
  std::optional<std::string> localeForCurrentUser();
  rx::Signal<std::string> sendFeedback(std::optional<std::string> email, std::string feedback);

  // --- user information (KWUserManagerInfo.cpp) ---------------------------
  // Each writes the infos into their users on the private context, making
  // users the store lacks with only their id, saves, and sends one value on
  // the main scheduler. An info names its own user: it is written into that
  // user only.
  rx::Signal<rx::Unit> digestMoxDataUserFullInfoArr(std::vector<std::shared_ptr<MoxDataUserFullInfo>> infos);
  rx::Signal<rx::Unit> digestMoxDataUserMoxInfoArr(std::vector<std::shared_ptr<MoxDataUserMoxInfo>> infos);
  rx::Signal<rx::Unit> digestMoxDataUserKppInfoArr(std::vector<std::shared_ptr<MoxDataUserKppInfo>> infos);
  rx::Signal<rx::Unit> digestMoxDataUserStatusArr(std::vector<std::shared_ptr<MoxDataUserStatus>> statuses);

  // Batched requests over store users, in chunks of the request list limit,
  // all sent together on subscription. One value once every chunk
  // succeeded; otherwise, once every chunk has finished, the error of the
  // last failed chunk (the others' writes stay saved). No list fails with the
  // nil-parameter error; an empty list sends no packet.
  rx::Signal<rx::Unit> requestUpdatedUserInfoForUserArr(InfoKind kind, std::optional<UserList> users);
  // The server's user query (0 id, 1 username, 2 e-mail): the found users,
  // stored and read back on the main context.
  rx::Signal<UserList> requestSearchUserByString(const std::string& text, uint32_t accountType);
  // Users per request: the messenger limits' list size (`MoxConstantObj`
  // of the hub's file folder), read for each batch; below 1 counts as 1.
  int64_t requestListSizeLimit() const;

  // Which of the users of the ids are due for a refresh of `kind`; users the
  // store lacks are made (and are due).
  rx::Signal<FilterResult> filterMoxUsersForUpdateWithMap(InfoKind kind, std::vector<uint64_t> userIDs);
  // The users of the ids (stored ones first, then the new ones), after
  // refreshing those that are due; fails when the refresh fails.
  rx::Signal<UserList> updatedInfoUsersForUserIDs(InfoKind kind, std::vector<uint64_t> userIDs);
  rx::Signal<rx::Unit> updateInfoForUserIDs(InfoKind kind, std::vector<uint64_t> userIDs);

  // --- user view models (KWUserManagerVM.cpp) ------------------------------
  using UserVMPtr = std::shared_ptr<KWUserVM>;
  using UserVMList = std::vector<UserVMPtr>;
  // One view model per user id while cached; a store update of a cached
  // user reaches its view model (processUserChanges).
  UserVMPtr userVMForMoxUser(const MoxUser& user);
  UserVMList userVMsForMoxUserArr(const UserList& users);
  // Stored users only; order not that of the ids.
  UserVMList userVMsForUserIDs(const std::vector<uint64_t>& userIDs);
  UserVMPtr userVMForUserID(uint64_t userID);
  void processUserChanges(const KWIDChangeSet& changes);
  static UserVMList sortUsersByName(UserVMList users);
  static UserVMList sortUsersByOnlineAndName(UserVMList users);
  rx::Signal<UserVMList> updatedInfoUserVMsForUserIDs(InfoKind kind, std::vector<uint64_t> userIDs);
  // Buddies whose alias, nickname or username holds the text (ignoring case
  // and diacritics), or whose id in decimal does. The text is a bound value
  // of the store's predicate.
  UserVMList currentUserBuddyUserVMArrWithSearchString(const std::string& text);
  // The server's search; the account type follows from the text.
  rx::Signal<UserVMList> searchUserByString(const std::string& text);
  // Blocked chat partners who are not buddies.
  UserVMList blackListUserVMArr();
  // Fires when a stored user or chat changes; made on first use.
  rx::Signal<rx::Unit> didUpdateBlacklistUsers();
  std::optional<rx::Signal<rx::Unit>> didUpdateBlacklistUsersSignalIfExists() const;
  // Sends on didUpdateBlacklistUsers (when someone follows it): a block
  // request answered without a store change still changes what is shown.
  void notifyBlacklistUsersChanged() const;
  ~KWUserManager() override;
  // Hears its notifies and syncs (see KWManager::make).
  void start() override;

  // The user's answer to playing video over a cellular network; resets with
  // every session.
  bool userAccept3GAlert() const { return userAccept3GAlert_; }
  void setUserAccept3GAlert(bool accept) { userAccept3GAlert_ = accept; }

 private:
  // Runs `write` on the current user's private-context record (a null one
  // when the user is not stored), saves, and sends one value on the main
  // scheduler.
  rx::Signal<rx::Unit> writeCurrentUser(std::function<void(MoxUser&)> write);
  rx::Signal<rx::Unit> setAccountItemWithinQuota(std::optional<std::string> username,
                                                 std::optional<std::string> password);

  void registerForNotify();
  void registerForSyncs();
  rx::Signal<rx::Unit> requestChunk(InfoKind kind, const UserList& users);
  // Runs `write` over the users of `ids` (made when missing) on the private
  // context, saves, and answers on the main scheduler.
  rx::Signal<rx::Unit> writeUsers(std::vector<uint64_t> ids,
                                  std::function<void(std::unordered_map<uint64_t, MoxUser>&)> write);

  Hooks hooks_;
  std::map<InfoKind, std::unordered_map<uint64_t, platform::WallTime>> refreshTimes_;
  std::unordered_map<uint64_t, UserVMPtr> userVMCache_;
  std::optional<rx::Subject<rx::Unit>> blacklistSubject_;
  MoxUser currentMoxUser_;
  uint64_t cachedUserID_ = 0;
  bool userAccept3GAlert_ = false;
  // Last: the notify and sync subscriptions end before the rest is gone.
};

}  // namespace tolvan
