// The account side of the directory: what one signed-in user owns (buddies,
// tags, settings, balance, quotas, the Facebook link, discussions), the
// versions the login info carries for it, and the account's own requests.
#include <algorithm>

#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "protocol/MoxDataBuddyInfo.h"
#include "protocol/MoxDataBuddyInfoListGetReply.h"
#include "protocol/MoxDataBuddyUidListGetReply.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataDiscussionInfo.h"
#include "protocol/MoxDataDiscussionInfoGetReply.h"
#include "protocol/MoxDataDiscussionInfoGetRequest.h"
#include "protocol/MoxDataDiscussionUidListGetReply.h"
#include "protocol/MoxDataDiscussionUidListGetRequest.h"
#include "protocol/MoxDataFacebookUserVersion.h"
#include "protocol/MoxDataFbUserInfo.h"
#include "protocol/MoxDataFbUserInfoGetReply.h"
#include "protocol/MoxDataFbUserInfoGetRequest.h"
#include "protocol/MoxDataLoginInfoGetReply.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "protocol/MoxDataTagBuddyInfo.h"
#include "protocol/MoxDataTagBuddyListGetReply.h"
#include "protocol/MoxDataTagInfo.h"
#include "protocol/MoxDataTagListGetReply.h"
#include "protocol/MoxDataUserAccountInfoGetReply.h"
#include "protocol/MoxDataUserAccountUpdateRequest.h"
#include "protocol/MoxDataUserAccountingInfo.h"
#include "protocol/MoxDataUserAccountingInfoNotifyRequest.h"
#include "protocol/MoxDataUserBasicInfo.h"
#include "protocol/MoxDataUserFullInfo.h"
#include "protocol/MoxDataUserInfoNotifyRequest.h"
#include "protocol/MoxDataUserInfoUpdateReply.h"
#include "protocol/MoxDataUserInfoUpdateRequest.h"
#include "protocol/MoxDataUserListVersion.h"
#include "protocol/MoxDataUserMoxInfo.h"
#include "protocol/MoxDataUserSetting.h"
#include "protocol/MoxDataUserSettingListGetReply.h"
#include "protocol/MoxDataUserStatus.h"
#include "protocol/MoxDataUserStatusNotifyRequest.h"
#include "protocol/MoxDataUserStatusUpdateRequest.h"

namespace devserver {
namespace {

using Users = std::map<std::uint64_t, UserDirectory::User>;
using Accounts = std::map<std::uint64_t, UserDirectory::Account>;

std::vector<std::uint8_t> userDirectoryAccountsBytesOf(const std::string& s) {
  return {s.begin(), s.end()};
}
std::string userDirectoryAccountsStringOf(const std::vector<std::uint8_t>& b) {
  return {b.begin(), b.end()};
}

// Builds the same fields as fullOf() in UserDirectory.cpp, with empty texts left unset. A field
// added to one of them has to be added to the other, or the 296 notifies sent from the two files
// would differ.
std::shared_ptr<tolvan::MoxDataUserFullInfo> fullInfoOf(const UserDirectory::User& u) {
  auto basic = std::make_shared<tolvan::MoxDataUserBasicInfo>();
  basic->setUid(u.uid);
  basic->setVersion(u.basicVersion);
  basic->setUsername(u.username);
  if (!u.nickname.empty()) basic->setNickname(u.nickname);
  if (!u.avatarID.empty())
    basic->setAvatarId(std::vector<std::uint8_t>(u.avatarID.begin(), u.avatarID.end()));
  auto mox = std::make_shared<tolvan::MoxDataUserMoxInfo>();
  mox->setUid(u.uid);
  mox->setVersion(u.moxVersion);
  if (!u.signature.empty()) mox->setSignature(u.signature);
  auto info = std::make_shared<tolvan::MoxDataUserFullInfo>();
  info->setBasicInfo(basic);
  info->setMoxInfo(mox);
  return info;
}

// The buddies' basic version: it moves whenever a buddy's basic info does,
// so a rename shows in the next buddy info list.
std::uint32_t buddiesBasicVersion(const UserDirectory::Account& account, const Users& users) {
  // The sum of the buddies' versions: buddies at 1 and 3 give 4, and renaming one of them gives 5.
  // Buddies without a directory record add nothing. It also moves when a buddy is added or
  // removed, so it tells a client that something changed, not which user did.
  std::uint32_t sum = 0;
  for (const auto& b : account.buddies) {
    auto found = users.find(b.uid);
    if (found != users.end()) sum += found->second.basicVersion;
  }
  return sum;
}

}  // namespace

// Reads the current handler of 276 before replacing it, so the order matters: whatever the
// messenger answers to the login info on its own has to be installed first.
void UserDirectory::installAccountHandlers(Messenger& messenger) {
  // The handlers capture this shared pointer and not the directory, so the state lives as long as
  // they do.
  auto st = state_;
  // A handler answering for the account of the asking connection's user.
  using Answer = std::function<std::optional<Messenger::Reply>(const Messenger::Request&, std::uint64_t owner,
                                                               Users&, Account&)>;
  // Shared frame of the account commands: it takes the owner from the connection and not from the
  // request body, locks, logs the request under its command and runs the answer on the owner's
  // account. The answer runs inside the lock, so it must neither lock again nor call the
  // directory's public methods.
  auto forAccount = [st](std::uint32_t command, Answer answer) -> Messenger::Handler {
    return [st, command, answer](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
      const std::uint64_t owner = r.uid;
      std::lock_guard lock(st->mutex);
      // The log entry is the asking user, so requestedUsers(321) gives one {owner} list per
      // request and not the uids that were returned.
      st->requests[command].push_back({owner});
      st->accountDataAskers.insert(owner);
      // The subscript creates an empty account for a user who has none, so a client without test
      // data gets empty lists at version 1 and not an error.
      return answer(r, owner, st->users, st->accounts[owner]);
    };
  };

  // The login info: the versions of the account's parts.
  Messenger::Handler base = messenger.handler(276);
  // Calls the earlier handler first and outside the lock, then lays the account's versions over
  // its answer. The client compares these versions with its own and fetches the parts that moved.
  messenger.setHandler(276, [st, base](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
    std::optional<Messenger::Reply> reply = base ? base(r) : Messenger::Reply{};
    // No reply, or a reply with an error result, goes back untouched: there is no login info to
    // extend.
    if (!reply || reply->result != 0) return reply;
    tolvan::MoxDataLoginInfoGetReply info;
    // Starts from the message the earlier handler built, so fields that are not set below keep its
    // values.
    info.parseFromData(userDirectoryAccountsBytesOf(reply->body));
    const std::uint64_t owner = r.uid;
    std::lock_guard lock(st->mutex);
    const Account& account = st->accounts[owner];
    // A user without a directory record keeps the two user versions of the earlier answer; the
    // account versions below are set either way.
    if (auto user = st->users.find(owner); user != st->users.end()) {
      info.setUserBasicVersion(user->second.basicVersion);
      info.setUserMoxVersion(user->second.moxVersion);
    }
    info.setBuddyListVersion(account.buddyListVersion);
    info.setTagVersion(account.tagVersion);
    info.setTagBuddyVersion(account.tagBuddyVersion);
    info.setSettingVersion(account.settingVersion);
    // Each discussion has two versions, one for its name and settings (369) and one for its
    // members (371), so a change of members need not refetch the rest.
    std::vector<std::shared_ptr<tolvan::MoxDataUserListVersion>> discussions;
    for (const auto& d : account.discussions) {
      auto entry = std::make_shared<tolvan::MoxDataUserListVersion>();
      entry->setAnId(d.id);
      entry->setInfoVersion(d.infoVersion);
      entry->setListVersion(d.listVersion);
      discussions.push_back(entry);
    }
    info.setDiscussions(std::move(discussions));
    auto accounting = std::make_shared<tolvan::MoxDataUserAccountingInfo>();
    accounting->setVorns(account.vorns);
    info.setAccountingInfo(accounting);
    // The protocol has a list here, but an account holds at most one link, so it has one entry or
    // none.
    std::vector<std::shared_ptr<tolvan::MoxDataFacebookUserVersion>> facebook;
    if (account.facebook) {
      auto entry = std::make_shared<tolvan::MoxDataFacebookUserVersion>();
      entry->setFbAppId(account.facebook->appID);
      entry->setFbUserVersion(account.facebook->version);
      facebook.push_back(entry);
    }
    info.setFbUserVersions(std::move(facebook));
    reply->body = userDirectoryAccountsStringOf(info.convertToData());
    return reply;
  });

  // The version and the uids are read under the same lock, so the client stores the list with the
  // version it belongs to.
  messenger.setHandler(321, forAccount(321, [](const Messenger::Request&, std::uint64_t, Users&, Account& a) {
                         tolvan::MoxDataBuddyUidListGetReply reply;
                         reply.setBuddyListVersion(a.buddyListVersion);
                         std::vector<std::uint64_t> uids;
                         for (const auto& b : a.buddies) uids.push_back(b.uid);
                         reply.setUids(std::move(uids));
                         return Messenger::Reply{0, userDirectoryAccountsStringOf(reply.convertToData())};
                       }));
  // Three lists go out together: the owner's view of each buddy (relation, rename), the buddies'
  // basic infos and their statuses. The lists can differ in length, so they have to be matched by
  // uid and not by position.
  messenger.setHandler(
      322, forAccount(322, [](const Messenger::Request&, std::uint64_t, Users& users, Account& a) {
        tolvan::MoxDataBuddyInfoListGetReply reply;
        reply.setBuddyAttributeVersion(a.buddyAttributeVersion);
        // Computed on every request and not stored, so a rename through any path that raises a
        // user's basicVersion shows here without touching the accounts that have this user as a
        // buddy.
        reply.setUserBasicVersion(buddiesBasicVersion(a, users));
        std::vector<std::shared_ptr<tolvan::MoxDataBuddyInfo>> buddies;
        std::vector<std::shared_ptr<tolvan::MoxDataUserBasicInfo>> basics;
        std::vector<std::shared_ptr<tolvan::MoxDataUserStatus>> statuses;
        for (const auto& b : a.buddies) {
          auto info = std::make_shared<tolvan::MoxDataBuddyInfo>();
          info->setUid(b.uid);
          info->setRelation(b.relation);
          if (!b.rename.empty()) info->setRename(b.rename);
          buddies.push_back(info);
          auto user = users.find(b.uid);
          // A buddy who is not in the directory stays in the buddy list but has no basic info and
          // no status.
          if (user == users.end()) continue;
          basics.push_back(fullInfoOf(user->second)->basicInfo());
          auto status = std::make_shared<tolvan::MoxDataUserStatus>();
          status->setUid(b.uid);
          status->setStatus(user->second.status);
          statuses.push_back(status);
        }
        reply.setBuddies(std::move(buddies));
        reply.setUsers(std::move(basics));
        reply.setStatuses(std::move(statuses));
        return Messenger::Reply{0, userDirectoryAccountsStringOf(reply.convertToData())};
      }));
  // Sends ids and names only. Who carries a tag is answered by 309 under a version of its own, so
  // renaming a tag and assigning it to buddies are refreshed separately.
  messenger.setHandler(305, forAccount(305, [](const Messenger::Request&, std::uint64_t, Users&, Account& a) {
                         tolvan::MoxDataTagListGetReply reply;
                         reply.setTagVersion(a.tagVersion);
                         std::vector<std::shared_ptr<tolvan::MoxDataTagInfo>> tags;
                         for (const auto& t : a.tags) {
                           auto info = std::make_shared<tolvan::MoxDataTagInfo>();
                           info->setAnId(t.id);
                           info->setName(t.name);
                           tags.push_back(info);
                         }
                         reply.setTags(std::move(tags));
                         return Messenger::Reply{0, userDirectoryAccountsStringOf(reply.convertToData())};
                       }));
  messenger.setHandler(
      309, forAccount(309, [](const Messenger::Request&, std::uint64_t owner, Users&, Account& a) {
        tolvan::MoxDataTagBuddyListGetReply reply;
        reply.setTagBuddyVersion(a.tagBuddyVersion);
        std::vector<std::shared_ptr<tolvan::MoxDataTagBuddyInfo>> assignments;
        // A tag without buddies still gets an entry with an empty list, which lets the client
        // clear assignments it had before.
        for (const auto& t : a.tags) {
          auto info = std::make_shared<tolvan::MoxDataTagBuddyInfo>();
          info->setUid(owner);
          info->setTagId(t.id);
          info->setBuddyUids(t.buddyUids);
          assignments.push_back(info);
        }
        reply.setTagBuddies(std::move(assignments));
        return Messenger::Reply{0, userDirectoryAccountsStringOf(reply.convertToData())};
      }));
  messenger.setHandler(298, forAccount(298, [](const Messenger::Request&, std::uint64_t, Users&, Account& a) {
                         tolvan::MoxDataUserSettingListGetReply reply;
                         reply.setSettingVersion(a.settingVersion);
                         std::vector<std::shared_ptr<tolvan::MoxDataUserSetting>> settings;
                         // The settings are a map, so they go out in ascending order of type
                         // whatever order they were set in.
                         for (const auto& [type, value] : a.settings) {
                           auto setting = std::make_shared<tolvan::MoxDataUserSetting>();
                           setting->setType(type);
                           setting->setValue(value);
                           settings.push_back(setting);
                         }
                         reply.setSettings(std::move(settings));
                         return Messenger::Reply{0, userDirectoryAccountsStringOf(reply.convertToData())};
                       }));
  // Reports what is left and not what was used: with a username quota of 1, a successful name
  // change through 302 makes the next answer 0.
  messenger.setHandler(342, forAccount(342, [](const Messenger::Request&, std::uint64_t, Users&, Account& a) {
                         tolvan::MoxDataUserAccountInfoGetReply reply;
                         reply.setUsernameQuota(a.usernameQuota);
                         reply.setPasswordQuota(a.passwordQuota);
                         return Messenger::Reply{0, userDirectoryAccountsStringOf(reply.convertToData())};
                       }));
  // Discussions: those of the asking account; others are invalid to it.
  messenger.setHandler(369,
                       forAccount(369, [](const Messenger::Request& r, std::uint64_t, Users&, Account& a) {
                         tolvan::MoxDataDiscussionInfoGetRequest ask;
                         ask.parseFromData(userDirectoryAccountsBytesOf(r.body));
                         std::vector<std::shared_ptr<tolvan::MoxDataDiscussionInfo>> found;
                         std::vector<std::uint64_t> invalid;
                         for (auto id : ask.discussionIds()) {
                           // Searches the asking account's own copies, so a discussion that exists
                           // only in other accounts counts as invalid. Asking for 5 and 9 while a
                           // member of 5 alone gives one info and the invalid list {9}; the result
                           // is 0 in both cases.
                           auto d = std::find_if(a.discussions.begin(), a.discussions.end(),
                                                 [id](const Discussion& x) { return x.id == id; });
                           if (d == a.discussions.end()) {
                             invalid.push_back(id);
                             continue;
                           }
                           auto info = std::make_shared<tolvan::MoxDataDiscussionInfo>();
                           info->setDiscussionId(d->id);
                           info->setName(d->name);
                           // An owner of 0 means that none was set, and the field is then left
                           // out.
                           if (d->ownerUid) info->setOwnerUid(d->ownerUid);
                           info->setMaxMemberCount(d->maxMemberCount);
                           info->setFlag(0);
                           info->setInfoVersion(d->infoVersion);
                           found.push_back(info);
                         }
                         tolvan::MoxDataDiscussionInfoGetReply reply;
                         reply.setDiscussions(std::move(found));
                         reply.setInvalidDiscussionIds(std::move(invalid));
                         return Messenger::Reply{0, userDirectoryAccountsStringOf(reply.convertToData())};
                       }));
  messenger.setHandler(371,
                       forAccount(371, [](const Messenger::Request& r, std::uint64_t, Users&, Account& a) {
                         tolvan::MoxDataDiscussionUidListGetRequest ask;
                         ask.parseFromData(userDirectoryAccountsBytesOf(r.body));
                         const std::uint64_t id = ask.discussionId().value_or(0);
                         auto d = std::find_if(a.discussions.begin(), a.discussions.end(),
                                               [id](const Discussion& x) { return x.id == id; });
                         // Unlike 369, which lists unknown ids inside a successful reply, an
                         // unknown discussion here is the result 123 with an empty body. Both
                         // returns spell out the optional because a lambda without a declared
                         // return type needs the same type in each of them.
                         if (d == a.discussions.end())
                           return std::optional<Messenger::Reply>(Messenger::Reply{123, {}});
                         tolvan::MoxDataDiscussionUidListGetReply reply;
                         // The version of the member list, not infoVersion: the login info names
                         // both, and this reply settles the first.
                         reply.setMemberListVersion(d->listVersion);
                         reply.setUids(d->memberUids);
                         return std::optional<Messenger::Reply>(
                             Messenger::Reply{0, userDirectoryAccountsStringOf(reply.convertToData())});
                       }));
  // The Facebook info of the app the client names; none for another app.
  messenger.setHandler(
      467, forAccount(467, [](const Messenger::Request& r, std::uint64_t owner, Users&, Account& a) {
        tolvan::MoxDataFbUserInfoGetRequest ask;
        ask.parseFromData(userDirectoryAccountsBytesOf(r.body));
        tolvan::MoxDataFbUserInfoGetReply reply;
        // A different app, or an account without a link, still gets result 0; the missing user
        // info tells the client that there is none.
        if (a.facebook && ask.fbAppId().value_or("") == a.facebook->appID) {
          auto info = std::make_shared<tolvan::MoxDataFbUserInfo>();
          info->setVersion(a.facebook->version);
          info->setUid(owner);
          // The account keeps the app id as decimal text while this message wants a number. Digits
          // are added from the left, so "123" goes 1, 12, 123, and other characters are skipped.
          std::uint64_t appID = 0;
          for (char c : a.facebook->appID)
            appID = (c >= '0' && c <= '9') ? appID * 10 + static_cast<std::uint64_t>(c - '0') : appID;
          info->setFbAppId(appID);
          info->setFbUid(a.facebook->fbUid);
          info->setAccessToken(userDirectoryAccountsBytesOf(a.facebook->accessToken));
          info->setExpireTime(a.facebook->expireTime);
          reply.setUserInfo(info);
        }
        return Messenger::Reply{0, userDirectoryAccountsStringOf(reply.convertToData())};
      }));
  // The user's own changes: status, profile, account name. Only the asking
  // user's record changes, whatever id the request names.
  messenger.setHandler(
      293, forAccount(293, [](const Messenger::Request& r, std::uint64_t owner, Users& users, Account&) {
        tolvan::MoxDataUserStatusUpdateRequest ask;
        ask.parseFromData(userDirectoryAccountsBytesOf(r.body));
        // Without a status entry the request changes nothing but still succeeds; an entry without
        // a value sets status 0. Nobody is notified from here: the new status shows in the next
        // 289 or 322 reply, or when a test pushes 294.
        if (auto user = users.find(owner); user != users.end() && ask.status())
          user->second.status = ask.status()->status().value_or(0);
        return Messenger::Reply{0, {}};
      }));
  // The profile: nickname, signature and avatar. The asking user's other
  // connections and buddies are told the new full info (296), as they would
  // see a change made anywhere.
  Messenger* m = &messenger;
  // Does not use forAccount, because it has to push after the lock is released and forAccount
  // holds the lock until the answer returns. For the same reason the bodies and the buddy uids are
  // collected in locals first.
  messenger.setHandler(295, [st, m](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
    const std::uint64_t owner = r.uid;
    tolvan::MoxDataUserInfoUpdateRequest ask;
    ask.parseFromData(userDirectoryAccountsBytesOf(r.body));
    std::string replyBody, notifyBody;
    std::vector<std::uint64_t> buddies;
    bool changed = false;
    {
      std::lock_guard lock(st->mutex);
      st->requests[295].push_back({owner});
      auto user = st->users.find(owner);
      // A user unknown to the directory gets a record on the first profile request, with the uid
      // set and the versions at their default of 1.
      if (user == st->users.end()) user = st->users.emplace(owner, User{.uid = owner}).first;
      // An absent field leaves the stored value alone, while a present but empty one clears it.
      // Nickname and avatar each raise basicVersion, so a request with both takes it from 1 to 3;
      // clients only need it to grow.
      if (ask.nickname()) {
        user->second.nickname = *ask.nickname();
        ++user->second.basicVersion;
        changed = true;
      }
      if (ask.avatarId()) {
        user->second.avatarID = userDirectoryAccountsStringOf(*ask.avatarId());
        ++user->second.basicVersion;
        changed = true;
      }
      // The signature belongs to the other half of the profile, so it raises moxVersion and is
      // picked up through 290 and not 289.
      if (ask.signature()) {
        user->second.signature = *ask.signature();
        ++user->second.moxVersion;
        changed = true;
      }
      tolvan::MoxDataUserInfoUpdateReply reply;
      // The reply carries the full record with its new versions, also when the request changed
      // nothing.
      reply.setUser(fullInfoOf(user->second));
      replyBody = userDirectoryAccountsStringOf(reply.convertToData());
      if (changed) {
        tolvan::MoxDataUserInfoNotifyRequest notify;
        notify.setUsers({fullInfoOf(user->second)});
        notifyBody = userDirectoryAccountsStringOf(notify.convertToData());
        // The uids are copied because the account may change as soon as the lock is gone.
        for (const auto& b : st->accounts[owner].buddies) buddies.push_back(b.uid);
      }
    }
    if (changed) {
      // The asking connection is passed along to be left out, as it learns the new info from the
      // reply; the buddies are notified on all their connections.
      m->pushToUser(owner, 296, notifyBody, r.connectionKey);
      for (auto uid : buddies) m->pushToUser(uid, 296, notifyBody);
    }
    return Messenger::Reply{0, replyBody};
  });
  // The password is checked by nobody here and kept nowhere. Each item is
  // set within its quota (10 when it is used up); a user name another user
  // has is refused with 8.
  messenger.setHandler(
      302, forAccount(302, [](const Messenger::Request& r, std::uint64_t owner, Users& users, Account& a) {
        constexpr std::uint32_t kQuotaLimit = 10, kExists = 8;
        tolvan::MoxDataUserAccountUpdateRequest ask;
        ask.parseFromData(userDirectoryAccountsBytesOf(r.body));
        // Both quotas are checked before anything is written, so a request is applied whole or not
        // at all. With a username quota of 1 and a password quota of 0, asking for both gives 10
        // and the name stays as it was.
        if (ask.username() && a.usernameQuota == 0) return Messenger::Reply{kQuotaLimit, {}};
        if (ask.password() && a.passwordQuota == 0) return Messenger::Reply{kQuotaLimit, {}};
        // The owner is skipped, so sending one's current name again is accepted; it still uses up
        // one of the quota.
        if (ask.username()) {
          for (const auto& [uid, other] : users)
            if (uid != owner && other.username == *ask.username()) return Messenger::Reply{kExists, {}};
        }
        // The quota is charged only when there is a record to rename.
        if (auto user = users.find(owner); user != users.end() && ask.username()) {
          user->second.username = *ask.username();
          --a.usernameQuota;
        }
        // Cannot wrap below zero, since a used-up quota has already returned above.
        if (ask.password()) --a.passwordQuota;
        return Messenger::Reply{0, {}};
      }));
}

// Looks the account up without creating it, unlike the handlers. The result is a copy: a test that
// edits it has to hand it back through setAccount() for the change to count.
UserDirectory::Account UserDirectory::account(std::uint64_t uid) const {
  std::lock_guard lock(state_->mutex);
  auto found = state_->accounts.find(uid);
  return found == state_->accounts.end() ? Account{} : found->second;
}

// Sends the pairs as given and stores nothing, so a later 289 or 322 still answers the status in
// the user's record. To change that too, call setUser().
void UserDirectory::pushUserStatusNotify(
    const std::vector<std::pair<std::uint64_t, std::uint32_t>>& statuses) {
  tolvan::MoxDataUserStatusNotifyRequest notify;
  std::vector<std::shared_ptr<tolvan::MoxDataUserStatus>> entries;
  for (const auto& [uid, status] : statuses) {
    auto entry = std::make_shared<tolvan::MoxDataUserStatus>();
    entry->setUid(uid);
    entry->setStatus(status);
    entries.push_back(entry);
  }
  notify.setStatuses(std::move(entries));
  if (messenger_) messenger_->pushNotify(294, userDirectoryAccountsStringOf(notify.convertToData()));
}

void UserDirectory::pushAccountingNotify(std::uint64_t uid) {
  auto info = std::make_shared<tolvan::MoxDataUserAccountingInfo>();
  // account() takes and releases the lock itself, so this method must not be called with the
  // state's mutex held. The notify carries the balance without a uid and goes out through
  // pushNotify(), not to one user as in addVorns().
  info->setVorns(account(uid).vorns);
  tolvan::MoxDataUserAccountingInfoNotifyRequest notify;
  notify.setAccountingInfo(info);
  if (messenger_) messenger_->pushNotify(340, userDirectoryAccountsStringOf(notify.convertToData()));
}

std::uint32_t UserDirectory::addVorns(std::uint64_t uid, std::uint32_t vorns) {
  std::uint32_t balance = 0;
  {
    std::lock_guard lock(state_->mutex);
    auto& account = state_->accounts[uid];
    // Added in 64 bits so that the sum cannot wrap before it is capped: 4294967290 plus 10 is
    // 4294967300 and is stored as 4294967295.
    const std::uint64_t raised = std::uint64_t{account.vorns} + vorns;
    account.vorns = static_cast<std::uint32_t>(std::min<std::uint64_t>(raised, UINT32_MAX));
    // Kept for after the lock, so the pushed and the returned balance are the one this call
    // produced, even if another credit follows at once.
    balance = account.vorns;
  }
  auto info = std::make_shared<tolvan::MoxDataUserAccountingInfo>();
  info->setVorns(balance);
  tolvan::MoxDataUserAccountingInfoNotifyRequest notify;
  notify.setAccountingInfo(info);
  if (messenger_) messenger_->pushToUser(uid, 340, userDirectoryAccountsStringOf(notify.convertToData()));
  return balance;
}

// Wraps a finished exchange as if another device had made it: both headers name the same command
// and the same id, and the reply header has result 0, so this can only report a success. The two
// bodies must already be serialized messages of that command; they are passed on unread, and the
// directory's own state does not change.
void UserDirectory::pushSync(std::uint32_t command, const std::string& requestBody,
                             const std::string& replyBody) {
  auto requestHeader = std::make_shared<tolvan::MoxDataClientPacketHeader>();
  requestHeader->setCommand(command);
  requestHeader->setAnId(1);
  auto replyHeader = std::make_shared<tolvan::MoxDataClientPacketHeader>();
  replyHeader->setCommand(command);
  replyHeader->setAnId(1);
  replyHeader->setResult(0);
  tolvan::MoxDataRequestSyncRequest sync;
  sync.setRequestHeader(requestHeader);
  sync.setRequestBody(userDirectoryAccountsBytesOf(requestBody));
  sync.setReplyHeader(replyHeader);
  sync.setReplyBody(userDirectoryAccountsBytesOf(replyBody));
  if (messenger_) messenger_->pushSync(userDirectoryAccountsStringOf(sync.convertToData()));
}

}  // namespace devserver
