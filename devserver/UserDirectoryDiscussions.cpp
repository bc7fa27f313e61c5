// The discussion commands: create (368), rename (370), invite (372), leave
// (373) and kick (374). A discussion is one record (State::discussions); each
// member's account holds a copy, which the login info (276), the info list
// (369) and the member list (371) answer from. Every change is replayed to the
// asking user's other connections (496) and notified to the other members
// (375). Refusals: a discussion that does not exist (123), a user who is not
// a member, or not its owner for a kick (6), more ids than one request may
// carry (9), more members than a discussion may hold (10), and an invitee who
// has blacklisted the asking user (120).
#include <algorithm>
#include <set>

#include "devserver/DirectoryPushes.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "protocol/MoxDataDiscussionCreateReply.h"
#include "protocol/MoxDataDiscussionCreateRequest.h"
#include "protocol/MoxDataDiscussionInfo.h"
#include "protocol/MoxDataDiscussionInfoModifyReply.h"
#include "protocol/MoxDataDiscussionInfoModifyRequest.h"
#include "protocol/MoxDataDiscussionInfoNotifyRequest.h"
#include "protocol/MoxDataDiscussionInviteRequest.h"
#include "protocol/MoxDataDiscussionKickRequest.h"
#include "protocol/MoxDataDiscussionLeaveRequest.h"

namespace devserver {
namespace {

constexpr std::uint32_t kUserDirectoryDiscussionsErrorForbidden = 6;
constexpr std::uint32_t kUserDirectoryDiscussionsErrorDataLimit = 9;
constexpr std::uint32_t kErrorQuotaLimit = 10;
constexpr std::uint32_t kUserDirectoryDiscussionsErrorSessionBlocked = 120;
constexpr std::uint32_t kUserDirectoryDiscussionsErrorDiscussionNotExist = 123;
constexpr std::size_t kListLimit = 50;
constexpr std::uint32_t kCmdInfoNotify = 375;

using Discussion = UserDirectory::Discussion;

std::vector<std::uint8_t> userDirectoryDiscussionsBytesOf(const std::string& s) {
  return {s.begin(), s.end()};
}
std::string userDirectoryDiscussionsStringOf(const std::vector<std::uint8_t>& b) {
  return {b.begin(), b.end()};
}

bool userDirectoryDiscussionsIsMember(const Discussion& d, std::uint64_t uid) {
  return std::find(d.memberUids.begin(), d.memberUids.end(), uid) != d.memberUids.end();
}

std::shared_ptr<tolvan::MoxDataDiscussionInfo> userDirectoryDiscussionsInfoOf(const Discussion& d) {
  auto info = std::make_shared<tolvan::MoxDataDiscussionInfo>();
  info->setDiscussionId(d.id);
  info->setName(d.name);
  if (d.ownerUid) info->setOwnerUid(d.ownerUid);
  info->setMaxMemberCount(d.maxMemberCount);
  info->setFlag(0);
  info->setInfoVersion(d.infoVersion);
  return info;
}

struct NotifyParts {
  std::vector<std::uint64_t> added{};
  std::vector<std::uint64_t> deleted{};
  bool withInfo = false;
  bool disband = false;
};

std::string userDirectoryDiscussionsNotifyOf(const Discussion& d, const NotifyParts& parts) {
  tolvan::MoxDataDiscussionInfoNotifyRequest notify;
  notify.setDiscussionId(d.id);
  notify.setMemberListVersion(d.listVersion);
  if (parts.withInfo) notify.setDiscussion(userDirectoryDiscussionsInfoOf(d));
  notify.setTheNewUids(parts.added);
  notify.setDeletedUids(parts.deleted);
  if (parts.disband) notify.setIsDisband(true);
  return userDirectoryDiscussionsStringOf(notify.convertToData());
}

}  // namespace

// The accounts' copies follow the record: replaced where held, added for
// members without one, dropped for users no longer members.
static void syncCopies(std::map<std::uint64_t, UserDirectory::Account>& accounts, const Discussion& d,
                       const std::vector<std::uint64_t>& leavers) {
  for (auto uid : leavers)
    std::erase_if(accounts[uid].discussions, [&](const Discussion& x) { return x.id == d.id; });
  for (auto uid : d.memberUids) {
    auto& copies = accounts[uid].discussions;
    auto held = std::find_if(copies.begin(), copies.end(), [&](const Discussion& x) { return x.id == d.id; });
    if (held == copies.end())
      copies.push_back(d);
    else
      *held = d;
  }
}

// The account's discussions are the ones it is in: records it names are
// taken as given (and reach their other members), and it leaves those it no
// longer names.
void UserDirectory::setAccount(std::uint64_t uid, Account account) {
  std::vector<Discussion> told;
  std::function<void(std::uint64_t, const std::vector<std::uint64_t>&)> listener;
  {
    std::lock_guard lock(state_->mutex);
    auto& st = *state_;
    std::set<std::uint64_t> named, left;
    for (const auto& d : account.discussions) {
      st.discussions[d.id] = d;
      named.insert(d.id);
    }
    for (auto& [id, d] : st.discussions)
      if (!named.count(id) && userDirectoryDiscussionsIsMember(d, uid)) {
        std::erase(d.memberUids, uid);
        ++d.listVersion;
        left.insert(id);
        told.push_back(d);
      }
    st.accounts[uid] = std::move(account);
    for (const auto& [id, d] : st.discussions) {
      if (named.count(id)) told.push_back(d);
      if (named.count(id) || left.count(id) || userDirectoryDiscussionsIsMember(d, uid))
        syncCopies(st.accounts, d, {});
    }
    listener = st.membersListener;
  }
  if (listener)
    for (const auto& d : told) listener(d.id, d.memberUids);
}

std::optional<UserDirectory::Discussion> UserDirectory::discussion(std::uint64_t id) const {
  std::lock_guard lock(state_->mutex);
  auto found = state_->discussions.find(id);
  if (found == state_->discussions.end()) return std::nullopt;
  return found->second;
}

void UserDirectory::setDiscussionMemberLimit(std::uint32_t limit) {
  std::lock_guard lock(state_->mutex);
  state_->discussionMemberLimit = limit;
}

void UserDirectory::setDiscussionMembersListener(
    std::function<void(std::uint64_t, const std::vector<std::uint64_t>&)> listener) {
  std::lock_guard lock(state_->mutex);
  state_->membersListener = std::move(listener);
}

void UserDirectory::disbandDiscussion(std::uint64_t id) {
  std::vector<DirectoryPush> pushes;
  std::function<void(std::uint64_t, const std::vector<std::uint64_t>&)> listener;
  {
    std::lock_guard lock(state_->mutex);
    auto found = state_->discussions.find(id);
    if (found == state_->discussions.end()) return;
    Discussion d = found->second;
    state_->discussions.erase(found);
    syncCopies(state_->accounts, Discussion{.id = id}, d.memberUids);
    for (auto uid : d.memberUids)
      pushes.push_back({uid, kCmdInfoNotify, userDirectoryDiscussionsNotifyOf(d, {.disband = true}), {}});
    listener = state_->membersListener;
  }
  if (listener) listener(id, {});
  if (messenger_)
    for (const auto& p : pushes) messenger_->pushToUser(p.uid, p.command, p.body, p.exceptConnection);
}

void UserDirectory::installDiscussionHandlers(Messenger& messenger) {
  auto st = state_;
  Messenger* m = &messenger;
  // Runs `answer` under the lock; its pushes, and the new member list of the
  // discussion it changed, go out after it.
  struct Effects {
    std::vector<DirectoryPush> pushes;
    std::optional<Discussion> changed;
  };
  using Answer = std::function<Messenger::Reply(const Messenger::Request&, State&, Effects&)>;
  auto handler = [st, m](std::uint32_t command, Answer answer) -> Messenger::Handler {
    return [st, m, command, answer](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
      Effects effects;
      Messenger::Reply reply;
      std::function<void(std::uint64_t, const std::vector<std::uint64_t>&)> listener;
      {
        std::lock_guard lock(st->mutex);
        st->requests[command].push_back({r.uid});
        reply = answer(r, *st, effects);
        listener = st->membersListener;
      }
      if (listener && effects.changed) listener(effects.changed->id, effects.changed->memberUids);
      for (const auto& p : effects.pushes) m->pushToUser(p.uid, p.command, p.body, p.exceptConnection);
      return reply;
    };
  };
  // The users an invitation may not reach: those who blacklisted the inviter.
  auto blocks = [](State& s, std::uint64_t inviter, const std::vector<std::uint64_t>& invitees) {
    return std::any_of(invitees.begin(), invitees.end(), [&](std::uint64_t uid) {
      auto account = s.accounts.find(uid);
      return account != s.accounts.end() &&
             std::find(account->second.blacklist.begin(), account->second.blacklist.end(), inviter) !=
                 account->second.blacklist.end();
    });
  };
  // Tells every member but `except` (whose other connections get the sync).
  auto notifyMembers = [](const Discussion& d, const std::vector<std::uint64_t>& also, std::uint64_t except,
                          const NotifyParts& parts, Effects& out) {
    std::set<std::uint64_t> to(d.memberUids.begin(), d.memberUids.end());
    to.insert(also.begin(), also.end());
    to.erase(except);
    const std::string body = userDirectoryDiscussionsNotifyOf(d, parts);
    for (auto uid : to) out.pushes.push_back({uid, kCmdInfoNotify, body, {}});
  };

  messenger.setHandler(
      368, handler(368, [blocks, notifyMembers](const Messenger::Request& r, State& s, Effects& out) {
        tolvan::MoxDataDiscussionCreateRequest ask;
        ask.parseFromData(userDirectoryDiscussionsBytesOf(r.body));
        std::vector<std::uint64_t> members{r.uid};
        for (auto uid : ask.uids())
          if (std::find(members.begin(), members.end(), uid) == members.end()) members.push_back(uid);
        if (ask.uids().size() > kListLimit)
          return Messenger::Reply{kUserDirectoryDiscussionsErrorDataLimit, {}};
        if (members.size() > s.discussionMemberLimit) return Messenger::Reply{kErrorQuotaLimit, {}};
        if (blocks(s, r.uid, ask.uids()))
          return Messenger::Reply{kUserDirectoryDiscussionsErrorSessionBlocked, {}};
        Discussion d{.id = s.nextDiscussionID++,
                     .infoVersion = 1,
                     .listVersion = 1,
                     .name = ask.name().value_or(""),
                     .ownerUid = r.uid,
                     .memberUids = members,
                     .maxMemberCount = s.discussionMemberLimit};
        s.discussions[d.id] = d;
        syncCopies(s.accounts, d, {});
        tolvan::MoxDataDiscussionCreateReply reply;
        reply.setDiscussion(userDirectoryDiscussionsInfoOf(d));
        const std::string body = userDirectoryDiscussionsStringOf(reply.convertToData());
        out.pushes.push_back(directorySyncOf(r, body));
        notifyMembers(d, {}, r.uid, {.added = members, .withInfo = true}, out);
        out.changed = d;
        return Messenger::Reply{0, body};
      }));

  // The discussion a request names, when the asking user may change it.
  struct Target {
    Discussion* discussion = nullptr;
    std::uint32_t error = 0;
  };
  auto target = [](State& s, std::uint64_t id, std::uint64_t uid) -> Target {
    auto found = s.discussions.find(id);
    if (id == 0 || found == s.discussions.end())
      return {nullptr, kUserDirectoryDiscussionsErrorDiscussionNotExist};
    if (!userDirectoryDiscussionsIsMember(found->second, uid))
      return {nullptr, kUserDirectoryDiscussionsErrorForbidden};
    return {&found->second, 0};
  };

  messenger.setHandler(
      370, handler(370, [target, notifyMembers](const Messenger::Request& r, State& s, Effects& out) {
        tolvan::MoxDataDiscussionInfoModifyRequest ask;
        ask.parseFromData(userDirectoryDiscussionsBytesOf(r.body));
        auto info = ask.discussion();
        auto t = target(s, info ? info->discussionId().value_or(0) : 0, r.uid);
        if (!t.discussion) return Messenger::Reply{t.error, {}};
        Discussion& d = *t.discussion;
        if (info->name()) d.name = *info->name();
        ++d.infoVersion;
        syncCopies(s.accounts, d, {});
        tolvan::MoxDataDiscussionInfoModifyReply reply;
        reply.setDiscussion(userDirectoryDiscussionsInfoOf(d));
        const std::string body = userDirectoryDiscussionsStringOf(reply.convertToData());
        out.pushes.push_back(directorySyncOf(r, body));
        notifyMembers(d, {}, r.uid, {.withInfo = true}, out);
        return Messenger::Reply{0, body};
      }));

  messenger.setHandler(
      372, handler(372, [target, blocks, notifyMembers](const Messenger::Request& r, State& s, Effects& out) {
        tolvan::MoxDataDiscussionInviteRequest ask;
        ask.parseFromData(userDirectoryDiscussionsBytesOf(r.body));
        auto t = target(s, ask.discussionId().value_or(0), r.uid);
        if (!t.discussion) return Messenger::Reply{t.error, {}};
        Discussion& d = *t.discussion;
        if (ask.inviteeUids().size() > kListLimit)
          return Messenger::Reply{kUserDirectoryDiscussionsErrorDataLimit, {}};
        std::vector<std::uint64_t> added;
        for (auto uid : ask.inviteeUids())
          if (!userDirectoryDiscussionsIsMember(d, uid) &&
              std::find(added.begin(), added.end(), uid) == added.end())
            added.push_back(uid);
        if (d.memberUids.size() + added.size() > d.maxMemberCount)
          return Messenger::Reply{kErrorQuotaLimit, {}};
        if (blocks(s, r.uid, added))
          return Messenger::Reply{kUserDirectoryDiscussionsErrorSessionBlocked, {}};
        d.memberUids.insert(d.memberUids.end(), added.begin(), added.end());
        ++d.listVersion;
        syncCopies(s.accounts, d, {});
        out.pushes.push_back(directorySyncOf(r, {}));
        notifyMembers(d, {}, r.uid, {.added = added, .withInfo = true}, out);
        out.changed = d;
        return Messenger::Reply{0, {}};
      }));

  messenger.setHandler(
      373, handler(373, [target, notifyMembers](const Messenger::Request& r, State& s, Effects& out) {
        tolvan::MoxDataDiscussionLeaveRequest ask;
        ask.parseFromData(userDirectoryDiscussionsBytesOf(r.body));
        auto t = target(s, ask.discussionId().value_or(0), r.uid);
        if (!t.discussion) return Messenger::Reply{t.error, {}};
        Discussion& d = *t.discussion;
        std::erase(d.memberUids, r.uid);
        // The owner leaving hands the discussion to the longest-standing member.
        if (d.ownerUid == r.uid) d.ownerUid = d.memberUids.empty() ? 0 : d.memberUids.front();
        ++d.listVersion;
        syncCopies(s.accounts, d, {r.uid});
        out.pushes.push_back(directorySyncOf(r, {}));
        notifyMembers(d, {}, r.uid, {.deleted = {r.uid}, .withInfo = true}, out);
        out.changed = d;
        if (d.memberUids.empty()) s.discussions.erase(d.id);
        return Messenger::Reply{0, {}};
      }));

  messenger.setHandler(
      374, handler(374, [target, notifyMembers](const Messenger::Request& r, State& s, Effects& out) {
        tolvan::MoxDataDiscussionKickRequest ask;
        ask.parseFromData(userDirectoryDiscussionsBytesOf(r.body));
        auto t = target(s, ask.discussionId().value_or(0), r.uid);
        if (!t.discussion) return Messenger::Reply{t.error, {}};
        Discussion& d = *t.discussion;
        if (d.ownerUid != r.uid) return Messenger::Reply{kUserDirectoryDiscussionsErrorForbidden, {}};
        if (ask.kickUids().size() > kListLimit)
          return Messenger::Reply{kUserDirectoryDiscussionsErrorDataLimit, {}};
        std::vector<std::uint64_t> kicked;
        for (auto uid : ask.kickUids())
          if (uid != r.uid && userDirectoryDiscussionsIsMember(d, uid)) kicked.push_back(uid);
        for (auto uid : kicked) std::erase(d.memberUids, uid);
        ++d.listVersion;
        syncCopies(s.accounts, d, kicked);
        out.pushes.push_back(directorySyncOf(r, {}));
        // The kicked users hear it too: the notify names them.
        notifyMembers(d, kicked, r.uid, {.deleted = kicked, .withInfo = true}, out);
        out.changed = d;
        return Messenger::Reply{0, {}};
      }));
}

}  // namespace devserver
