/*
 * Binds the user and versions managers to the rest of a session through closures that hold the hub
 * weakly and look up the manager they need on each run. The hub reaches those managers itself, so
 * a strong capture would keep the whole session alive. After a login, sendPostLoginRequests first
 * hands the versions manager its refreshers, then starts the version-based requests, and when they
 * deliver it asks for missing buddy info, finishes the chat steps and logs what the store holds.
 * The account red dot is driven from two sides here: stored account info adds or clears it, and a
 * change of the current user can only clear it.
 */
#include "account/module/KWSessionBinding.h"

#include "account/module/KWFacebookTokenBinding.h"
#include "account/module/KWPostLoginSteps.h"
#include "clans/KWClanManager.h"
#include "contacts/KWBuddyManager.h"
#include "contacts/KWDiscussionManager.h"
#include "contacts/KWTagManager.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "notifications/KWRedDotManager.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/store/ObjectContext.h"
#include "ports/KWMessengerSettings.h"
#include "protocol/MoxDataLoginInfoGetReply.h"
#include "store/KWUserVM.h"
#include "store/MoxBuddyList.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxDiscussion.h"
#include "store/MoxTag.h"
#include "ui/language/KWLanguage.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"
#include "webapi/KWFeedbackRequest.h"
#include "webapi/KWWebService.h"

namespace tolvan {

namespace {

using UnitSignal = rx::Signal<rx::Unit>;
using Hub = std::weak_ptr<KWClientStream>;

std::string facebookAppID() {
  return platform::Configuration::current()->string("keys.facebookAppID");
}

// A refresh of a session manager, looked up when it runs (the session's
// managers are replaced with each session).
template <class Manager, class Call>
KWVersionsManager::Refresh refresh(Hub hub, Call call) {
  // Only the weak hub and the member pointer are captured, so building a refresh needs neither the
  // hub nor the manager to exist yet. A missing hub or manager gives an empty signal rather than
  // an error, so an absent feature does not count as a failed refresh.
  return [hub, call]() -> UnitSignal {
    auto h = hub.lock();
    if (!h) return UnitSignal::empty();
    std::shared_ptr<Manager> m = h->manager<Manager>();
    return m ? ((*m).*call)() : UnitSignal::empty();
  };
}

// Logged as the login manager's step, which it is.
template <class... Args>
void logLine(const void* loginManager, std::string_view operation, int level, std::string_view format,
             const Args&... args) {
  KWLog::KWLogInfoSelf(KWLogSource::instance("KWLoginManager", loginManager), operation, level, format,
                       args...);
}

}  // namespace

KWUserManager::Hooks makeUserManagerHooks(Hub hub) {
  KWUserManager::Hooks hooks;
  hooks.facebookAppID = facebookAppID;
  hooks.languageCode = [] {
    auto language = KWLanguage::sharedInstance();
    return language ? language->currentLanguageCode() : std::string();
  };
  // Quotas of (0, 1) or (1, 0) add the dot, stamped with the current time; (0, 0) clears it. A dot
  // therefore stays while either the user name or the password can still be set.
  hooks.accountInfoStored = [hub](uint32_t usernameQuota, uint32_t passwordQuota) {
    auto h = hub.lock();
    if (!h || !h->manager<KWRedDotManager>()) return;
    const std::string id = KWRedDotManager::accountStatusRedDotID();
    if (usernameQuota != 0 || passwordQuota != 0)
      h->manager<KWRedDotManager>()->addRedDots({{id, platform::clock().now()}});
    else
      (void)h->manager<KWRedDotManager>()->clearRedDotWithId(id, true);
  };
  // The feedback form of the web service; the text travels as a form field.
  hooks.sendFeedback = [hub](std::optional<std::string> email,
                             std::string feedback) -> rx::Signal<std::string> {
    // Unlike the refreshes, a missing hub or web service is an error here: an empty signal would
    // not tell the sender that the feedback went nowhere.
    auto h = hub.lock();
    if (!h || !h->webService()) return rx::Signal<std::string>::error(KWErrorUtility::nilParamError());
    return kw_sendFeedback(*h->webService(), email, feedback, h->currentUserID());
  };
  // Called after the assignments above, so a hook it sets takes precedence over one set here.
  addFacebookTokenHooks(hooks, hub);
  return hooks;
}

KWVersionsManager::Refreshers makeVersionRefreshers(Hub hub) {
  KWVersionsManager::Refreshers r;
  // Gives a list holding just the signed-in user, or nullopt when the hub, the user manager or the
  // user is missing. It is called inside the refresh, not while the refreshers are built, so it
  // names whoever is signed in when the refresh runs.
  auto currentUser = [hub]() -> std::optional<KWUserManager::UserList> {
    auto h = hub.lock();
    if (!h || !h->manager<KWUserManager>()) return std::nullopt;
    MoxUser user = h->manager<KWUserManager>()->currentMoxUser();
    return user ? std::optional<KWUserManager::UserList>(KWUserManager::UserList{user}) : std::nullopt;
  };
  // A factory: each call fixes one kind of info and returns a refresh for it, so the basic and the
  // Mox refresh share the same look-up and differ only in the kind they ask for.
  auto userInfo = [hub, currentUser](KWUserManager::InfoKind kind) -> KWVersionsManager::Refresh {
    return [hub, currentUser, kind]() -> UnitSignal {
      auto h = hub.lock();
      if (!h || !h->manager<KWUserManager>()) return UnitSignal::empty();
      return h->manager<KWUserManager>()->requestUpdatedUserInfoForUserArr(kind, currentUser());
    };
  };
  r.userBasicInfo = userInfo(KWUserManager::InfoKind::Basic);
  r.userMoxInfo = userInfo(KWUserManager::InfoKind::Mox);
  // The settings come from the hub's ports, not from its managers, so the refresh template above
  // does not fit; a hub without that port gives an empty signal.
  r.updateSettings = [hub]() -> UnitSignal {
    auto h = hub.lock();
    auto settings = h ? h->ports().find<KWMessengerSettings>() : nullptr;
    return settings ? settings->updateSettings() : UnitSignal::empty();
  };
  r.buddyUidList = refresh<KWBuddyManager>(hub, &KWBuddyManager::requestBuddyUidList);
  r.buddyInfoList = refresh<KWBuddyManager>(hub, &KWBuddyManager::requestBuddyInfoList);
  r.updateTagList = refresh<KWTagManager>(hub, &KWTagManager::updateTagList);
  r.updateBuddyTagList = refresh<KWTagManager>(hub, &KWTagManager::updateBuddyTagList);
  // The result is a signal whose values are signals themselves, so the discussion check and the
  // follow-ups it yields can be run as separate steps. The empty signal must have that nested type
  // too, hence no UnitSignal here.
  r.discussions = [hub](std::vector<std::shared_ptr<MoxDataUserListVersion>> versions) {
    auto h = hub.lock();
    if (!h || !h->manager<KWDiscussionManager>()) return rx::Signal<UnitSignal>::empty();
    return h->manager<KWDiscussionManager>()->checkAndUpdateDiscussions(std::move(versions));
  };
  r.facebookToken = [hub]() -> UnitSignal {
    auto h = hub.lock();
    if (!h || !h->manager<KWUserManager>()) return UnitSignal::empty();
    // The token itself is dropped: a refresher reports only that it has delivered, and the value
    // stays the user manager's affair.
    return h->manager<KWUserManager>()->updatedUserFacebookToken().mapToUnit();
  };
  r.accountInfo = [hub]() -> UnitSignal {
    auto h = hub.lock();
    if (!h || !h->manager<KWUserManager>()) return UnitSignal::empty();
    return h->manager<KWUserManager>()->updateUserAccountInfo().mapToUnit();
  };
  // Returns no signal, so nothing can wait for the clan list or see it fail through this
  // refresher.
  r.fetchClanList = [hub] {
    auto h = hub.lock();
    if (h && h->manager<KWClanManager>()) h->manager<KWClanManager>()->fetchClanList();
  };
  // Called here, so the refreshers carry the id as read when they were built, whereas the user
  // manager's hook gets the function and reads the configuration on each call.
  r.facebookAppID = facebookAppID();
  addChatPostLoginRefreshers(r, hub);
  addFacebookTokenRefreshers(r, hub);
  return r;
}

void sendPostLoginRequests(Hub hub, std::shared_ptr<MoxDataLoginInfoGetReply> info) {
  auto h = hub.lock();
  if (!h || !h->manager<KWVersionsManager>()) return;
  // Must come before the request below, which runs on these refreshers. They are built anew on
  // each login.
  h->manager<KWVersionsManager>()->setRefreshers(makeVersionRefreshers(hub));
  // Serves only as an identity for the log lines; nothing here dereferences it, and it is null
  // when there is no login manager.
  const void* source = h->manager<KWLoginManager>().get();
  auto& versions = *h->manager<KWVersionsManager>();
  versions.requestVersionBasedUpdatesForLoginInfo(std::move(info))
      .subscribe(
          versions.lifetime(),
          [hub, source](const rx::Unit&) {
            logLine(source, "sendPostLoginRequestsWithInfo:", KWLogLevelInfo,
                    "Finished with Version Based Requests");
            // Locked again because the requests take time and the session may have ended
            // meanwhile; the finish is logged even then, but the follow-ups are skipped.
            auto h = hub.lock();
            if (!h) return;
            // Asked only now, since the refreshes may have brought in buddies whose basic info is
            // still missing.
            if (h->manager<KWBuddyManager>())
              h->manager<KWBuddyManager>()->requestUpdatedBuddyBasicInfoIfNeeded();
            finishPostLoginChatSteps(hub);
            auto stack = h->moxStorage();
            if (!stack) return;
            auto& main = *stack->mainContext();
            size_t buddies = 0, tags = 0, discussions = 0;
            // The store is read on the main context's own queue. The call blocks until the block
            // has run, which is why the counts can be captured by reference and read right after
            // it.
            main.performAndWait([&] {
              buddies = MoxBuddyList::buddiesInContext(main).size();
              tags = MoxTag::currentUserTagsInContext(main).size();
              discussions = MoxDiscussion::allDiscussionContext(main).size();
            });
            logLine(source, "sendPostLoginRequestsWithInfo:", KWLogLevelInfo,
                    "synced %@ buddies, %@ tags and %@ discussions", buddies, tags, discussions);
          },
          [source](const platform::Error& error) {
            // On an error the follow-ups above do not run: no buddy info request, no resent read
            // marks and no counts, just this line.
            logLine(source, "sendPostLoginRequestsWithInfo:", KWLogLevelError, "%@", error);
          });
}

// Clears the account dot when the current user changes and has no quota left; it never adds one.
// The detached subscription holds the hub weakly, as it hangs on the hub's own signal and a strong
// capture would form a cycle.
void installAccountRedDotClearing(KWClientStream& hub) {
  Hub weak = platform::weakSelf(&hub);
  hub.didUpdateCurrentUser()
      .subscribeNext([weak](const rx::Unit&) {
        auto h = weak.lock();
        if (!h || !h->manager<KWRedDotManager>()) return;
        auto vm = h->currentUserVM();
        // A sum of 0 means both quotas are used up: 0 + 0 clears the dot, 1 + 0 leaves it. Without
        // a user the dot is left as it is.
        if (vm && vm->passwordQuota + vm->usernameQuota == 0)
          (void)h->manager<KWRedDotManager>()->clearRedDotWithId(KWRedDotManager::accountStatusRedDotID(),
                                                                 true);
      })
      .detach();
}

}  // namespace tolvan
