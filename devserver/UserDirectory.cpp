/*
 * Answers user lookups from an in-memory map of test users and lets tests change that map and push
 * the result. Each handler set here parses the request body, takes the shared state's mutex,
 * builds the reply from the map and logs what was asked, which requestedUsers() reads back.
 * setUser() and renameUser() edit the same records, so the next request sees the change, but they
 * send nothing: pushUserInfoNotify() is a separate call. install() has to come before a push,
 * since until then there is no messenger to push through and the call does nothing.
 */
#include "devserver/UserDirectory.h"

#include <algorithm>
#include <cctype>

#include "devserver/Messenger.h"
#include "protocol/MoxDataUserBasicInfo.h"
#include "protocol/MoxDataUserBasicInfoListGetReply.h"
#include "protocol/MoxDataUserBasicInfoListGetRequest.h"
#include "protocol/MoxDataUserFullInfo.h"
#include "protocol/MoxDataUserFullInfoListGetReply.h"
#include "protocol/MoxDataUserFullInfoListGetRequest.h"
#include "protocol/MoxDataUserInfoNotifyRequest.h"
#include "protocol/MoxDataUserInfoQueryReply.h"
#include "protocol/MoxDataUserInfoQueryRequest.h"
#include "protocol/MoxDataUserKppInfo.h"
#include "protocol/MoxDataUserKppInfoListGetReply.h"
#include "protocol/MoxDataUserKppInfoListGetRequest.h"
#include "protocol/MoxDataUserMoxInfo.h"
#include "protocol/MoxDataUserMoxInfoListGetReply.h"
#include "protocol/MoxDataUserMoxInfoListGetRequest.h"
#include "protocol/MoxDataUserStatus.h"

namespace devserver {
namespace {

constexpr std::uint32_t kAccountNotExist = 101;

std::vector<std::uint8_t> userDirectoryBytesOf(const std::string& s) {
  return {s.begin(), s.end()};
}
// Copies the whole range, so zero bytes inside a serialized message survive the conversion.
std::string userDirectoryStringOf(const std::vector<std::uint8_t>& b) {
  return {b.begin(), b.end()};
}

// An empty nickname or avatar id is left unset in the message, so a reader sees an absent field
// and not an empty value. The version goes out with the data, for the client to name in its next
// list request.
std::shared_ptr<tolvan::MoxDataUserBasicInfo> basicOf(const UserDirectory::User& u) {
  auto info = std::make_shared<tolvan::MoxDataUserBasicInfo>();
  info->setUid(u.uid);
  info->setVersion(u.basicVersion);
  info->setUsername(u.username);
  if (!u.nickname.empty()) info->setNickname(u.nickname);
  if (!u.avatarID.empty()) info->setAvatarId(std::vector<std::uint8_t>(u.avatarID.begin(), u.avatarID.end()));
  return info;
}

// Carries moxVersion, which is counted apart from basicVersion: a new signature need not make a
// client fetch the name and avatar again.
std::shared_ptr<tolvan::MoxDataUserMoxInfo> moxOf(const UserDirectory::User& u) {
  auto info = std::make_shared<tolvan::MoxDataUserMoxInfo>();
  info->setUid(u.uid);
  info->setVersion(u.moxVersion);
  if (!u.signature.empty()) info->setSignature(u.signature);
  return info;
}

std::shared_ptr<tolvan::MoxDataUserFullInfo> fullOf(const UserDirectory::User& u) {
  auto info = std::make_shared<tolvan::MoxDataUserFullInfo>();
  info->setBasicInfo(basicOf(u));
  info->setMoxInfo(moxOf(u));
  return info;
}

// Works byte by byte, so it suits plain ASCII names and addresses; it does no Unicode case
// folding.
std::string lowered(std::string s) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 127 can have.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A handler that parses its request, answers it under the directory's lock
// and notes what the request asked for.
template <class Request, class State, class Answer>
Messenger::Handler answeredUnderLock(std::shared_ptr<State> st, std::uint32_t command, Answer answer) {
  // The handler holds its own reference to the state, so it stays valid after the directory is
  // gone. The answer runs with the mutex held and gets the user map directly; calling a public
  // method of the directory from it would lock the same mutex twice.
  return [st, command, answer](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
    Request ask;
    ask.parseFromData(userDirectoryBytesOf(r.body));
    std::vector<std::uint64_t> asked;
    std::lock_guard lock(st->mutex);
    auto reply = answer(ask, st->users, asked);
    // Stored after the answer has filled the list: one entry per request, in order of arrival,
    // even when the request named nobody.
    st->requests[command].push_back(std::move(asked));
    return Messenger::Reply{0, userDirectoryStringOf(reply.convertToData())};
  };
}

}  // namespace

// installAccountHandlers() wraps the handler that 276 has at this moment, so the messenger's own
// login info handler must be set before this call. A second call on the same messenger would wrap
// the wrapper.
void UserDirectory::install(Messenger& messenger) {
  messenger_ = &messenger;
  installAccountHandlers(messenger);
  installBuddyHandlers(messenger);
  installDiscussionHandlers(messenger);
  installSettingHandlers(messenger);
  using Users = std::map<std::uint64_t, User>;
  using Asked = std::vector<std::uint64_t>;
  messenger.setHandler(
      289, answeredUnderLock<tolvan::MoxDataUserBasicInfoListGetRequest>(
               state_, 289,
               [](const tolvan::MoxDataUserBasicInfoListGetRequest& ask, const Users& all, Asked& asked) {
                 std::vector<std::shared_ptr<tolvan::MoxDataUserBasicInfo>> users;
                 std::vector<std::shared_ptr<tolvan::MoxDataUserStatus>> statuses;
                 for (const auto& entry : ask.users()) {
                   // A missing uid counts as 0 and is still noted as asked.
                   const auto uid = entry->uid().value_or(0);
                   asked.push_back(uid);
                   auto found = all.find(uid);
                   if (found == all.end()) continue;
                   // Strictly newer: with version 2 stored, a client naming 1 gets the user and
                   // one naming 2 does not. A request without a version counts as 0, so a user at
                   // the default version 1 is sent.
                   if (found->second.basicVersion > entry->version().value_or(0))
                     users.push_back(basicOf(found->second));
                   // The status has no version, so it is sent for every known user, also when the
                   // basic info was held back as current.
                   auto status = std::make_shared<tolvan::MoxDataUserStatus>();
                   status->setUid(uid);
                   status->setStatus(found->second.status);
                   statuses.push_back(status);
                 }
                 tolvan::MoxDataUserBasicInfoListGetReply reply;
                 reply.setUsers(std::move(users));
                 reply.setStatuses(std::move(statuses));
                 return reply;
               }));
  messenger.setHandler(
      290, answeredUnderLock<tolvan::MoxDataUserMoxInfoListGetRequest>(
               state_, 290,
               [](const tolvan::MoxDataUserMoxInfoListGetRequest& ask, const Users& all, Asked& asked) {
                 std::vector<std::shared_ptr<tolvan::MoxDataUserMoxInfo>> users;
                 for (const auto& entry : ask.users()) {
                   const auto uid = entry->uid().value_or(0);
                   asked.push_back(uid);
                   auto found = all.find(uid);
                   // The same test as for 289 but against moxVersion; no statuses go with this
                   // reply, so a user who is up to date is simply absent.
                   if (found != all.end() && found->second.moxVersion > entry->version().value_or(0))
                     users.push_back(moxOf(found->second));
                 }
                 tolvan::MoxDataUserMoxInfoListGetReply reply;
                 reply.setUsers(std::move(users));
                 return reply;
               }));
  messenger.setHandler(
      291, answeredUnderLock<tolvan::MoxDataUserFullInfoListGetRequest>(
               state_, 291,
               [](const tolvan::MoxDataUserFullInfoListGetRequest& ask, const Users& all, Asked& asked) {
                 std::vector<std::shared_ptr<tolvan::MoxDataUserFullInfo>> users;
                 // Full infos carry no version check: each known uid is answered every time, and
                 // unknown ones are dropped without an error.
                 for (auto uid : ask.uids()) {
                   auto found = all.find(uid);
                   if (found != all.end()) users.push_back(fullOf(found->second));
                 }
                 // Notes the ids as requested, unknown ones included, so a test sees what the
                 // client asked and not what it got.
                 asked = ask.uids();
                 tolvan::MoxDataUserFullInfoListGetReply reply;
                 reply.setUsers(std::move(users));
                 return reply;
               }));
  messenger.setHandler(
      337, answeredUnderLock<tolvan::MoxDataUserKppInfoListGetRequest>(
               state_, 337,
               [](const tolvan::MoxDataUserKppInfoListGetRequest& ask, const Users& all, Asked& asked) {
                 std::vector<std::shared_ptr<tolvan::MoxDataUserKppInfo>> users;
                 for (auto uid : ask.uids()) {
                   auto found = all.find(uid);
                   if (found == all.end()) continue;
                   auto info = std::make_shared<tolvan::MoxDataUserKppInfo>();
                   info->setUid(uid);
                   info->setEnergy(found->second.energy);
                   info->setEnergyLimit(found->second.energyLimit);
                   users.push_back(info);
                 }
                 asked = ask.uids();
                 tolvan::MoxDataUserKppInfoListGetReply reply;
                 reply.setUserKpps(std::move(users));
                 return reply;
               }));
  // The query: 0 by id, 1 by username, 2 by e-mail; exact matches only,
  // names and addresses ignoring case. Nobody found is the result 101
  // (ERROR_ACCOUNT_NOT_EXIST), as the messenger answers it.
  std::shared_ptr<State> st = state_;
  messenger.setHandler(292, [st](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
    tolvan::MoxDataUserInfoQueryRequest ask;
    ask.parseFromData(userDirectoryBytesOf(r.body));
    const std::string account = ask.account().value_or("");
    const std::uint32_t type = ask.accountType().value_or(0);
    std::vector<std::shared_ptr<tolvan::MoxDataUserFullInfo>> users;
    std::lock_guard lock(st->mutex);
    for (const auto& [uid, user] : st->users) {
      bool match = false;
      // Ids are compared as decimal text, so "007" does not find user 7. An e-mail query skips
      // users without an address. A type other than 0, 1 or 2 matches nobody and ends in result
      // 101.
      if (type == 0)
        match = std::to_string(uid) == account;
      else if (type == 1)
        match = lowered(user.username) == lowered(account);
      else if (type == 2)
        match = !user.email.empty() && lowered(user.email) == lowered(account);
      if (match) users.push_back(fullOf(user));
    }
    // For this command the log holds the query type in place of uids: a search by username is
    // noted as {1}.
    st->requests[292].push_back({type});
    if (users.empty()) return Messenger::Reply{kAccountNotExist, {}};
    tolvan::MoxDataUserInfoQueryReply reply;
    reply.setUsers(std::move(users));
    return Messenger::Reply{0, userDirectoryStringOf(reply.convertToData())};
  });
}

// Replaces the whole record, versions included. A client that already holds version 1 is not sent
// a replacement that is again at version 1, so raise the version along with the data. The key is
// read before the record is moved from.
void UserDirectory::setUser(User user) {
  std::lock_guard lock(state_->mutex);
  state_->users[user.uid] = std::move(user);
}

std::optional<UserDirectory::User> UserDirectory::user(std::uint64_t uid) const {
  std::lock_guard lock(state_->mutex);
  auto found = state_->users.find(uid);
  if (found == state_->users.end()) return std::nullopt;
  return found->second;
}

// An unknown uid is ignored. For a known one the raised version is what makes 289 send the new
// name: a client holding 1 is now behind the stored 2.
void UserDirectory::renameUser(std::uint64_t uid, const std::string& nickname) {
  std::lock_guard lock(state_->mutex);
  auto found = state_->users.find(uid);
  if (found == state_->users.end()) return;
  found->second.nickname = nickname;
  ++found->second.basicVersion;
}

namespace {
// Reads the map without locking, so the caller must hold the state's mutex. Unknown uids are left
// out; if none is known, the body is a notify with an empty list.
std::string fullInfoBody(const std::map<std::uint64_t, UserDirectory::User>& directory,
                         const std::vector<std::uint64_t>& uids) {
  std::vector<std::shared_ptr<tolvan::MoxDataUserFullInfo>> users;
  for (auto uid : uids) {
    auto found = directory.find(uid);
    if (found != directory.end()) users.push_back(fullOf(found->second));
  }
  tolvan::MoxDataUserInfoNotifyRequest notify;
  notify.setUsers(std::move(users));
  return userDirectoryStringOf(notify.convertToData());
}
}  // namespace

// The body is built in the inner block and pushed after the lock is released, so the mutex is not
// held while the messenger works.
void UserDirectory::pushUserInfoNotify(const std::vector<std::uint64_t>& uids) {
  std::string body;
  {
    std::lock_guard lock(state_->mutex);
    body = fullInfoBody(state_->users, uids);
  }
  if (messenger_) messenger_->pushNotify(296, body);
}

// Returns a copy, as handlers may append to the log at any moment; a command not yet received
// gives an empty list.
std::vector<std::vector<std::uint64_t>> UserDirectory::requestedUsers(std::uint32_t command) const {
  std::lock_guard lock(state_->mutex);
  auto found = state_->requests.find(command);
  return found == state_->requests.end() ? std::vector<std::vector<std::uint64_t>>{} : found->second;
}

// The set is filled by the wrapper around the account handlers in UserDirectoryAccounts.cpp. The
// handlers of 276 and 295 there do not add to it.
bool UserDirectory::accountDataAskedBy(std::uint64_t uid) const {
  std::lock_guard lock(state_->mutex);
  return state_->accountDataAskers.count(uid) != 0;
}

}  // namespace devserver
