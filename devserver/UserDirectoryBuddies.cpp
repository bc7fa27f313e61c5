// The account's buddy operations: rename (323), delete (324), blacklist
// (325) and buddy requests (401) with their acceptance; its tag operations: create (306),
// rename (307), remove (308) and memberships (310). Each change reaches the account's
// other connections as a sync (496) of the request, and the other party of a
// delete or an acceptance as the buddy notify (326).
#include <algorithm>

#include "devserver/DirectoryPushes.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "protocol/MoxDataBuddyBlackListRequest.h"
#include "protocol/MoxDataBuddyDeleteRequest.h"
#include "protocol/MoxDataBuddyNotifyRequest.h"
#include "protocol/MoxDataBuddyRenameRequest.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataRequestBuddyAddReply.h"
#include "protocol/MoxDataRequestBuddyAddRequest.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "protocol/MoxDataTagAddReply.h"
#include "protocol/MoxDataTagAddRequest.h"
#include "protocol/MoxDataTagBuddyNotifyRequest.h"
#include "protocol/MoxDataTagBuddyUpdateInfo.h"
#include "protocol/MoxDataTagBuddyUpdateRequest.h"
#include "protocol/MoxDataTagRemoveRequest.h"
#include "protocol/MoxDataTagRenameRequest.h"

namespace devserver {
namespace {

constexpr std::uint32_t kBuddyNotExist = 115;
constexpr std::uint32_t kInvalidArgument = 3;
constexpr std::uint32_t kStrangerRequestRefused = 128;

std::vector<std::uint8_t> userDirectoryBuddiesBytesOf(const std::string& s) {
  return {s.begin(), s.end()};
}
std::string userDirectoryBuddiesStringOf(const std::vector<std::uint8_t>& b) {
  return {b.begin(), b.end()};
}

using Push = DirectoryPush;

Push userDirectoryBuddiesSyncOf(const Messenger::Request& r, const std::string& replyBody) {
  return directorySyncOf(r, replyBody);
}

Push notifyOf(std::uint64_t uid, std::vector<std::uint64_t> added, std::vector<std::uint64_t> deleted) {
  tolvan::MoxDataBuddyNotifyRequest notify;
  notify.setTheNewUids(std::move(added));
  notify.setDeletedUids(std::move(deleted));
  return {uid, 326, userDirectoryBuddiesStringOf(notify.convertToData()), {}};
}

template <class Account>
auto findBuddy(Account& a, std::uint64_t uid) {
  return std::find_if(a.buddies.begin(), a.buddies.end(), [uid](const auto& b) { return b.uid == uid; });
}

}  // namespace

void UserDirectory::installBuddyHandlers(Messenger& messenger) {
  auto st = state_;
  Messenger* m = &messenger;
  // Runs `answer` under the lock; the pushes it collects go out after it.
  using Answer = std::function<Messenger::Reply(const Messenger::Request&, State&, std::vector<Push>&)>;
  auto handler = [st, m](std::uint32_t command, Answer answer) -> Messenger::Handler {
    return [st, m, command, answer](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
      std::vector<Push> pushes;
      Messenger::Reply reply;
      {
        std::lock_guard lock(st->mutex);
        st->requests[command].push_back({r.uid});
        reply = answer(r, *st, pushes);
      }
      for (const auto& p : pushes) m->pushToUser(p.uid, p.command, p.body, p.exceptConnection);
      return reply;
    };
  };

  messenger.setHandler(323, handler(323, [](const Messenger::Request& r, State& st, std::vector<Push>& out) {
                         tolvan::MoxDataBuddyRenameRequest ask;
                         ask.parseFromData(userDirectoryBuddiesBytesOf(r.body));
                         auto& account = st.accounts[r.uid];
                         auto buddy = findBuddy(account, ask.buddyUid().value_or(0));
                         if (buddy == account.buddies.end()) return Messenger::Reply{kBuddyNotExist, {}};
                         buddy->rename = ask.rename().value_or("");
                         ++account.buddyAttributeVersion;
                         out.push_back(userDirectoryBuddiesSyncOf(r, {}));
                         return Messenger::Reply{0, {}};
                       }));
  // A delete ends the friendship on both sides.
  messenger.setHandler(324, handler(324, [](const Messenger::Request& r, State& st, std::vector<Push>& out) {
                         tolvan::MoxDataBuddyDeleteRequest ask;
                         ask.parseFromData(userDirectoryBuddiesBytesOf(r.body));
                         const std::uint64_t uid = ask.buddyUid().value_or(0);
                         auto& account = st.accounts[r.uid];
                         auto buddy = findBuddy(account, uid);
                         if (buddy == account.buddies.end()) return Messenger::Reply{kBuddyNotExist, {}};
                         account.buddies.erase(buddy);
                         ++account.buddyListVersion;
                         for (auto& tag : account.tags) std::erase(tag.buddyUids, uid);
                         out.push_back(userDirectoryBuddiesSyncOf(r, {}));
                         if (auto other = st.accounts.find(uid); other != st.accounts.end()) {
                           auto back = findBuddy(other->second, r.uid);
                           if (back != other->second.buddies.end()) {
                             other->second.buddies.erase(back);
                             ++other->second.buddyListVersion;
                             out.push_back(notifyOf(uid, {}, {r.uid}));
                           }
                         }
                         return Messenger::Reply{0, {}};
                       }));
  messenger.setHandler(
      401, handler(401, [](const Messenger::Request& r, State& st, std::vector<Push>&) {
        tolvan::MoxDataRequestBuddyAddRequest ask;
        ask.parseFromData(userDirectoryBuddiesBytesOf(r.body));
        const std::uint64_t target = ask.targetUid().value_or(0);
        if (target == 0 || target == r.uid || !st.users.count(target))
          return Messenger::Reply{kInvalidArgument, {}};
        if (st.refusesStrangers.count(target) &&
            findBuddy(st.accounts[target], r.uid) == st.accounts[target].buddies.end())
          return Messenger::Reply{kStrangerRequestRefused, {}};
        st.buddyRequests.push_back(
            {r.uid, target,
             userDirectoryBuddiesStringOf(ask.message().value_or(std::vector<std::uint8_t>{}))});
        tolvan::MoxDataRequestBuddyAddReply reply;
        reply.setRequestId(st.buddyRequests.size());
        return Messenger::Reply{0, userDirectoryBuddiesStringOf(reply.convertToData())};
      }));

  // Blacklisting drops the user from the buddies (a new list version) and
  // from the account's tags, and keeps it on the account's blacklist. The
  // account's other connections get the replay; every connection of the
  // account gets the membership notify (311) for the tags the user left.
  messenger.setHandler(
      325, handler(325, [](const Messenger::Request& r, State& st, std::vector<Push>& out) {
        tolvan::MoxDataBuddyBlackListRequest ask;
        ask.parseFromData(userDirectoryBuddiesBytesOf(r.body));
        const std::uint64_t uid = ask.buddyUid().value_or(0);
        if (uid == 0) return Messenger::Reply{kBuddyNotExist, {}};
        auto& account = st.accounts[r.uid];
        auto buddy = findBuddy(account, uid);
        if (buddy != account.buddies.end()) {
          account.buddies.erase(buddy);
          ++account.buddyListVersion;
        }
        if (std::find(account.blacklist.begin(), account.blacklist.end(), uid) == account.blacklist.end())
          account.blacklist.push_back(uid);
        std::vector<std::uint64_t> leftTags;
        for (auto& tag : account.tags)
          if (std::erase(tag.buddyUids, uid) > 0) leftTags.push_back(tag.id);
        out.push_back(userDirectoryBuddiesSyncOf(r, {}));
        if (!leftTags.empty()) {
          ++account.tagBuddyVersion;
          auto update = std::make_shared<tolvan::MoxDataTagBuddyUpdateInfo>();
          update->setUid(r.uid);
          update->setBuddyUid(uid);
          update->setDeletedTagIds(leftTags);
          tolvan::MoxDataTagBuddyNotifyRequest notify;
          notify.setTagBuddyUpdates({update});
          out.push_back({r.uid, 311, userDirectoryBuddiesStringOf(notify.convertToData()), {}});
        }
        return Messenger::Reply{0, {}};
      }));

  // Tags: a change raises the tag version (names) or the tag-buddy version
  // (memberships) and is replayed to the account's other connections.
  messenger.setHandler(306, handler(306, [](const Messenger::Request& r, State& st, std::vector<Push>& out) {
                         tolvan::MoxDataTagAddRequest ask;
                         ask.parseFromData(userDirectoryBuddiesBytesOf(r.body));
                         auto& account = st.accounts[r.uid];
                         std::uint64_t id = 1;
                         for (const auto& t : account.tags) id = std::max(id, t.id + 1);
                         account.tags.push_back({.id = id, .name = ask.name().value_or(""), .buddyUids = {}});
                         ++account.tagVersion;
                         tolvan::MoxDataTagAddReply reply;
                         reply.setTagId(id);
                         const std::string body = userDirectoryBuddiesStringOf(reply.convertToData());
                         out.push_back(userDirectoryBuddiesSyncOf(r, body));
                         return Messenger::Reply{0, body};
                       }));
  messenger.setHandler(307, handler(307, [](const Messenger::Request& r, State& st, std::vector<Push>& out) {
                         tolvan::MoxDataTagRenameRequest ask;
                         ask.parseFromData(userDirectoryBuddiesBytesOf(r.body));
                         auto& account = st.accounts[r.uid];
                         for (auto& t : account.tags)
                           if (t.id == ask.tagId().value_or(0)) {
                             t.name = ask.tagName().value_or("");
                             ++account.tagVersion;
                             out.push_back(userDirectoryBuddiesSyncOf(r, {}));
                             return Messenger::Reply{0, {}};
                           }
                         return Messenger::Reply{kInvalidArgument, {}};
                       }));
  messenger.setHandler(308, handler(308, [](const Messenger::Request& r, State& st, std::vector<Push>& out) {
                         tolvan::MoxDataTagRemoveRequest ask;
                         ask.parseFromData(userDirectoryBuddiesBytesOf(r.body));
                         auto& account = st.accounts[r.uid];
                         for (auto id : ask.tagIds())
                           std::erase_if(account.tags, [id](const auto& t) { return t.id == id; });
                         ++account.tagVersion;
                         out.push_back(userDirectoryBuddiesSyncOf(r, {}));
                         return Messenger::Reply{0, {}};
                       }));
  messenger.setHandler(310, handler(310, [](const Messenger::Request& r, State& st, std::vector<Push>& out) {
                         tolvan::MoxDataTagBuddyUpdateRequest ask;
                         ask.parseFromData(userDirectoryBuddiesBytesOf(r.body));
                         auto& account = st.accounts[r.uid];
                         for (const auto& u : ask.tagBuddyUpdates()) {
                           if (!u || !u->buddyUid()) continue;
                           const std::uint64_t buddy = *u->buddyUid();
                           for (auto& t : account.tags) {
                             auto& ids = t.buddyUids;
                             for (auto id : u->theNewTagIds())
                               if (id == t.id && std::find(ids.begin(), ids.end(), buddy) == ids.end())
                                 ids.push_back(buddy);
                             for (auto id : u->deletedTagIds())
                               if (id == t.id) std::erase(ids, buddy);
                           }
                         }
                         ++account.tagBuddyVersion;
                         out.push_back(userDirectoryBuddiesSyncOf(r, {}));
                         return Messenger::Reply{0, {}};
                       }));
}

bool UserDirectory::acceptBuddyRequest(std::uint64_t from, std::uint64_t to) {
  {
    std::lock_guard lock(state_->mutex);
    auto& pending = state_->buddyRequests;
    auto found = std::find_if(pending.begin(), pending.end(),
                              [&](const BuddyRequest& b) { return b.from == from && b.to == to; });
    if (found == pending.end()) return false;
    pending.erase(found);
  }
  makeBuddies(from, to);
  return true;
}

void UserDirectory::makeBuddies(std::uint64_t a, std::uint64_t b) {
  if (a == 0 || b == 0 || a == b) return;
  std::vector<Push> pushes;
  {
    std::lock_guard lock(state_->mutex);
    for (auto [owner, other] : {std::pair{a, b}, std::pair{b, a}}) {
      auto& account = state_->accounts[owner];
      if (findBuddy(account, other) == account.buddies.end()) {
        account.buddies.push_back({.uid = other, .relation = 1, .rename = {}});
        ++account.buddyListVersion;
      }
      pushes.push_back(notifyOf(owner, {other}, {}));
    }
  }
  if (messenger_)
    for (const auto& p : pushes) messenger_->pushToUser(p.uid, p.command, p.body, p.exceptConnection);
}

void UserDirectory::setRefusesStrangers(std::uint64_t uid) {
  std::lock_guard lock(state_->mutex);
  state_->refusesStrangers.insert(uid);
}

std::vector<UserDirectory::BuddyRequest> UserDirectory::pendingBuddyRequests() const {
  std::lock_guard lock(state_->mutex);
  return state_->buddyRequests;
}

}  // namespace devserver
