/*
 * Turns the versions in a login reply into a list of refreshes and one signal that reports when
 * they are done. Work starts at subscription: the stored versions are read, one signal per refresh
 * or chain of refreshes is built, and allDelivered counts them down. firstValue shapes the entries
 * so that each counts once, and its guarded flag decides whether a failure passes as done or ends
 * the whole wait. Entries run side by side; steps that depend on each other, such as tag
 * assignments on buddies and tags, are chained inside one entry with flattenMap.
 */
#include "store/KWVersionsManager.h"

#include <optional>
#include <vector>

#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/store/ObjectContext.h"
#include "protocol/MoxDataFacebookUserVersion.h"
#include "protocol/MoxDataLoginInfoGetReply.h"
#include "protocol/MoxDataUserAccountingInfo.h"
#include "protocol/MoxDataUserListVersion.h"
#include "store/KWUserManager.h"
#include "store/MoxBuddyList.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxUser.h"

namespace tolvan {

namespace {

using UnitSignal = rx::Signal<rx::Unit>;

// Calls the hook at once, not at subscription, so a refresh that has to wait for another must
// reach this from inside a flattenMap.
UnitSignal orEmpty(const KWVersionsManager::Refresh& refresh) {
  return refresh ? refresh() : UnitSignal::just(rx::Unit());
}

// The first value of a refresh. With `guarded`, a failure counts as one
// value; a refresh that completes without a value always counts as one, so
// that a wait over several refreshes cannot stall.
UnitSignal firstValue(UnitSignal signal, bool guarded) {
  return UnitSignal::create([signal, guarded](const rx::Subscriber<rx::Unit>& s) {
    // Shared by the three callbacks below: a signal that sends a value and then completes reaches
    // deliver twice, and only the first call may count.
    auto delivered = std::make_shared<bool>(false);
    auto deliver = [s, delivered] {
      if (*delivered) return;
      *delivered = true;
      s.sendNext(rx::Unit());
      s.sendCompleted();
    };
    rx::Disposable inner = signal.subscribeObserver({[deliver](const rx::Unit&) { deliver(); },
                                                     [s, guarded, deliver](const platform::Error& e) {
                                                       // Unguarded, the error goes on to the subscriber, so
                                                       // a step chained behind this one with flattenMap
                                                       // does not run.
                                                       if (guarded)
                                                         deliver();
                                                       else
                                                         s.sendError(e);
                                                     },
                                                     [deliver] { deliver(); }},
                                                    rx::Signal<rx::Unit>::Attach());
    return inner;
  });
}

// One value once every signal has delivered; fails with the first failure.
UnitSignal allDelivered(std::vector<UnitSignal> signals) {
  return UnitSignal::create([signals](const rx::Subscriber<rx::Unit>& s) {
    // Holds the full count before the first subscription. With three signals, one that delivers
    // while being subscribed takes it from 3 to 2, so the wait cannot end before the others are
    // subscribed.
    auto remaining = std::make_shared<size_t>(signals.size());
    rx::CompositeDisposable all;
    // With no signals nothing would ever count down, so the value is sent here.
    if (signals.empty()) {
      s.sendNext(rx::Unit());
      s.sendCompleted();
    }
    for (const auto& signal : signals) {
      all.add(signal.subscribeObserver({[s, remaining](const rx::Unit&) {
                                          // The count is unsigned and would wrap below 0, so
                                          // values after the end are dropped. Values are counted,
                                          // not signals: one that sends two counts twice, and one
                                          // that completes without a value not at all. Entries
                                          // must therefore send exactly one, as firstValue's do.
                                          if (*remaining == 0) return;
                                          if (--*remaining == 0) {
                                            s.sendNext(rx::Unit());
                                            s.sendCompleted();
                                          }
                                        },
                                        [s](const platform::Error& e) { s.sendError(e); },
                                        {}},
                                       rx::Signal<rx::Unit>::Attach()));
    }
    return static_cast<rx::Disposable>(all);
  });
}

// A missing login version counts as 0, a missing stored one matches nothing: stored 0 with no
// login version is the same, no stored version with login 0 is not and leads to a refresh.
bool sameVersion(std::optional<uint32_t> stored, std::optional<uint32_t> login) {
  return stored && *stored == login.value_or(0);
}

}  // namespace

KWVersionsManager::KWVersionsManager(KWClientStream& stream) : KWManager(stream, "KWVersionsManager") {}

UnitSignal KWVersionsManager::requestVersionBasedUpdatesForLoginInfo(
    std::shared_ptr<MoxDataLoginInfoGetReply> info) {
  // The signal may outlive the manager and so holds it weakly; a subscription after the manager
  // has gone completes without a value.
  auto weak = platform::weakSelf(this);
  return UnitSignal::defer([weak, info]() -> UnitSignal {
    auto self = weak.lock();
    if (!self) return UnitSignal::empty();
    auto& hub = self->stream();
    auto stack = hub.moxStorage();
    MoxUser user = hub.manager<KWUserManager>() ? hub.manager<KWUserManager>()->currentMoxUser() : MoxUser();
    if (!info || !user || !stack) return UnitSignal::error(self->kNilParamError());
    // This reference is good only while self is held in this call. Steps that run later copy the
    // hooks they need into their captures.
    const Refreshers& r = self->refreshers_;

    // The stored versions, read on the main context at subscription.
    auto& main = *stack->mainContext();
    // A version that stays unset differs from every login version. Without a buddy list row, for
    // example, the buddy ids are fetched before the buddy info.
    std::optional<uint32_t> moxInfoVersion, settingVersion, tagVersion, fbInfoVersion;
    std::optional<uint32_t> buddyListVersion;
    main.performAndWait([&] {
      moxInfoVersion = static_cast<uint32_t>(user.moxInfoVersionValue());
      settingVersion = user.userSettingVersion();
      tagVersion = user.tagVersion();
      fbInfoVersion = user.fbInfoVersion();
      if (auto list = MoxBuddyList::fetchCurrentUserBuddyListContext(main))
        buddyListVersion = static_cast<uint32_t>(list.buddyListVersionValue());
    });

    // Most entries are guarded, so that one failed refresh does not keep the login from finishing;
    // the unguarded ones are in the Facebook part.
    std::vector<UnitSignal> list;
    list.push_back(firstValue(orEmpty(r.userBasicInfo), true));
    if (!sameVersion(moxInfoVersion, info->userMoxVersion()))
      list.push_back(firstValue(orEmpty(r.userMoxInfo), true));
    if (!sameVersion(settingVersion, info->settingVersion()))
      list.push_back(firstValue(orEmpty(r.updateSettings), true));

    // Buddies and tags first; the tag assignments after both, with the
    // stored version read when they have delivered.
    UnitSignal buddies =
        sameVersion(buddyListVersion, info->buddyListVersion())
            ? firstValue(orEmpty(r.buddyInfoList), true)
            : firstValue(firstValue(orEmpty(r.buddyUidList), false)
                             .flattenMap([b = r.buddyInfoList](const rx::Unit&) { return orEmpty(b); }),
                         true);
    // Equal versions skip the tags altogether, whereas the buddy info above is refreshed in both
    // cases and only the id list depends on the version.
    UnitSignal tags = sameVersion(tagVersion, info->tagVersion())
                          ? UnitSignal::just(rx::Unit())
                          : firstValue(orEmpty(r.updateTagList), true);
    const std::optional<uint32_t> loginTagBuddy = info->tagBuddyVersion();
    // The step below runs later, so it keeps the stack weakly and the user as an id, and fetches
    // the row again.
    std::weak_ptr<MoxCoreDataStack> weakStack = stack;
    const uint64_t userID = user.userID();
    list.push_back(
        allDelivered({buddies, tags})
            .flattenMap([weakStack, userID, loginTagBuddy, tagBuddy = r.updateBuddyTagList](const rx::Unit&) {
              std::optional<uint32_t> stored;
              if (auto stack = weakStack.lock()) {
                auto& main = *stack->mainContext();
                main.performAndWait([&] {
                  // If the stack or the row has gone, the version stays unset and the assignments
                  // are refreshed.
                  if (auto row = MoxUser::fetchUser(userID, main)) stored = row.tagBuddyVersion();
                });
              }
              if (sameVersion(stored, loginTagBuddy)) return UnitSignal::just(rx::Unit());
              return firstValue(orEmpty(tagBuddy), true);
            }));

    // Discussions: the check, then every chat session, then the check's
    // follow-ups; guarded as one.
    UnitSignal discussions = UnitSignal::just(rx::Unit());
    // The sessions are guarded on their own, so their failure still lets the follow-ups run. A
    // failed check skips both and counts as done.
    if (r.discussions) {
      discussions = r.discussions(info->discussions())
                        .take(1)
                        .flattenMap([all = r.allSessionInfo](const UnitSignal& followUps) {
                          return firstValue(orEmpty(all), true).flattenMap([followUps](const rx::Unit&) {
                            return followUps;
                          });
                        });
    }
    list.push_back(firstValue(discussions, true));
    // The balance and the Facebook state are the user manager's own writes
    // unless a hook stands in for them.
    std::shared_ptr<KWUserManager> users = hub.manager<KWUserManager>();
    list.push_back(firstValue(r.accountingInfo
                                  ? r.accountingInfo(info->accountingInfo())
                                  : users->digestMoxDataUserAccountingInfo(info->accountingInfo()),
                              true));

    // Facebook: the entry of this app's id decides.
    auto connected = [f = r.facebookConnected, users](bool value) {
      return f ? f(value) : users->updateCurrentUserFacebookConnectedStatus(value);
    };
    // 0 stands for no usable entry: no entry has this app's id, or the first that has it carries
    // no version. Later entries with the same id are not looked at.
    uint32_t fbVersion = 0;
    for (const auto& entry : info->fbUserVersions()) {
      if (entry && entry->fbAppId() && *entry->fbAppId() == r.facebookAppID) {
        fbVersion = entry->fbUserVersion().value_or(0);
        break;
      }
    }
    // With login version 9, a stored 9 and a valid token only confirm the connection and then
    // check the token. A stored 8, no stored version, an unset validity hook or an invalid token
    // lead to the token refresh instead. In the first case a failure fails the whole result; a
    // failed token refresh does not.
    if (fbVersion != 0 && fbInfoVersion && *fbInfoVersion == fbVersion && r.facebookTokenStillValid &&
        r.facebookTokenStillValid()) {
      list.push_back(firstValue(
          firstValue(connected(true), false).flattenMap([check = r.facebookTokenCheck](const rx::Unit&) {
            return orEmpty(check);
          }),
          false));
    } else if (fbVersion != 0) {
      list.push_back(firstValue(orEmpty(r.facebookToken), true));
    } else {
      // Entries of other app ids alone still set the user as connected; only an empty list sets
      // them as not connected.
      list.push_back(firstValue(connected(!info->fbUserVersions().empty()), false));
    }

    list.push_back(firstValue(orEmpty(r.accountInfo), true));
    // Started but not waited for: it has no signal in the list, so the result says nothing about
    // it.
    if (r.fetchClanList) r.fetchClanList();
    return allDelivered(std::move(list));
  });
}

}  // namespace tolvan
