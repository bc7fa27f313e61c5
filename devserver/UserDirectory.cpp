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

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }
std::string stringOf(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

std::shared_ptr<tolvan::MoxDataUserBasicInfo> basicOf(const UserDirectory::User& u) {
  auto info = std::make_shared<tolvan::MoxDataUserBasicInfo>();
  info->setUid(u.uid);
  info->setVersion(u.basicVersion);
  info->setUsername(u.username);
  if (!u.nickname.empty()) info->setNickname(u.nickname);
  return info;
}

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

std::string lowered(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

void UserDirectory::install(Messenger& messenger) {
  messenger_ = &messenger;
  messenger.setHandler(289, [st = state_](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
    tolvan::MoxDataUserBasicInfoListGetRequest ask;
    ask.parseFromData(bytesOf(r.body));
    tolvan::MoxDataUserBasicInfoListGetReply reply;
    std::vector<std::shared_ptr<tolvan::MoxDataUserBasicInfo>> users;
    std::vector<std::shared_ptr<tolvan::MoxDataUserStatus>> statuses;
    std::vector<std::uint64_t> asked;
    std::lock_guard lock(st->mutex);
    for (const auto& entry : ask.users()) {
      const auto uid = entry->uid().value_or(0);
      asked.push_back(uid);
      auto found = st->users.find(uid);
      if (found == st->users.end()) continue;
      if (found->second.basicVersion > entry->version().value_or(0)) users.push_back(basicOf(found->second));
      auto status = std::make_shared<tolvan::MoxDataUserStatus>();
      status->setUid(uid);
      status->setStatus(found->second.status);
      statuses.push_back(status);
    }
    st->requests[289].push_back(asked);
    reply.setUsers(std::move(users));
    reply.setStatuses(std::move(statuses));
    return Messenger::Reply{0, stringOf(reply.convertToData())};
  });
  messenger.setHandler(290, [st = state_](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
    tolvan::MoxDataUserMoxInfoListGetRequest ask;
    ask.parseFromData(bytesOf(r.body));
    std::vector<std::shared_ptr<tolvan::MoxDataUserMoxInfo>> users;
    std::vector<std::uint64_t> asked;
    std::lock_guard lock(st->mutex);
    for (const auto& entry : ask.users()) {
      const auto uid = entry->uid().value_or(0);
      asked.push_back(uid);
      auto found = st->users.find(uid);
      if (found != st->users.end() && found->second.moxVersion > entry->version().value_or(0))
        users.push_back(moxOf(found->second));
    }
    st->requests[290].push_back(asked);
    tolvan::MoxDataUserMoxInfoListGetReply reply;
    reply.setUsers(std::move(users));
    return Messenger::Reply{0, stringOf(reply.convertToData())};
  });
  messenger.setHandler(291, [st = state_](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
    tolvan::MoxDataUserFullInfoListGetRequest ask;
    ask.parseFromData(bytesOf(r.body));
    std::vector<std::shared_ptr<tolvan::MoxDataUserFullInfo>> users;
    std::lock_guard lock(st->mutex);
    for (auto uid : ask.uids()) {
      auto found = st->users.find(uid);
      if (found != st->users.end()) users.push_back(fullOf(found->second));
    }
    st->requests[291].push_back(ask.uids());
    tolvan::MoxDataUserFullInfoListGetReply reply;
    reply.setUsers(std::move(users));
    return Messenger::Reply{0, stringOf(reply.convertToData())};
  });
  messenger.setHandler(337, [st = state_](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
    tolvan::MoxDataUserKppInfoListGetRequest ask;
    ask.parseFromData(bytesOf(r.body));
    std::vector<std::shared_ptr<tolvan::MoxDataUserKppInfo>> users;
    std::lock_guard lock(st->mutex);
    for (auto uid : ask.uids()) {
      auto found = st->users.find(uid);
      if (found == st->users.end()) continue;
      auto info = std::make_shared<tolvan::MoxDataUserKppInfo>();
      info->setUid(uid);
      info->setEnergy(found->second.energy);
      info->setEnergyLimit(found->second.energyLimit);
      users.push_back(info);
    }
    st->requests[337].push_back(ask.uids());
    tolvan::MoxDataUserKppInfoListGetReply reply;
    reply.setUserKpps(std::move(users));
    return Messenger::Reply{0, stringOf(reply.convertToData())};
  });
  // The query: 0 by id, 1 by username, 2 by e-mail; exact matches only,
  // names and addresses ignoring case.
  messenger.setHandler(292, [st = state_](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
    tolvan::MoxDataUserInfoQueryRequest ask;
    ask.parseFromData(bytesOf(r.body));
    const std::string account = ask.account().value_or("");
    const std::uint32_t type = ask.accountType().value_or(0);
    std::vector<std::shared_ptr<tolvan::MoxDataUserFullInfo>> users;
    std::lock_guard lock(st->mutex);
    for (const auto& [uid, user] : st->users) {
      bool match = false;
      if (type == 0) match = std::to_string(uid) == account;
      else if (type == 1) match = lowered(user.username) == lowered(account);
      else if (type == 2) match = !user.email.empty() && lowered(user.email) == lowered(account);
      if (match) users.push_back(fullOf(user));
    }
    st->requests[292].push_back({type});
    tolvan::MoxDataUserInfoQueryReply reply;
    reply.setUsers(std::move(users));
    return Messenger::Reply{0, stringOf(reply.convertToData())};
  });
}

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

void UserDirectory::renameUser(std::uint64_t uid, const std::string& nickname) {
  std::lock_guard lock(state_->mutex);
  auto found = state_->users.find(uid);
  if (found == state_->users.end()) return;
  found->second.nickname = nickname;
  ++found->second.basicVersion;
}

namespace {
std::string fullInfoBody(const std::map<std::uint64_t, UserDirectory::User>& directory,
                         const std::vector<std::uint64_t>& uids) {
  std::vector<std::shared_ptr<tolvan::MoxDataUserFullInfo>> users;
  for (auto uid : uids) {
    auto found = directory.find(uid);
    if (found != directory.end()) users.push_back(fullOf(found->second));
  }
  tolvan::MoxDataUserInfoNotifyRequest notify;
  notify.setUsers(std::move(users));
  return stringOf(notify.convertToData());
}
}  // namespace

void UserDirectory::pushUserInfoNotify(const std::vector<std::uint64_t>& uids) {
  std::string body;
  {
    std::lock_guard lock(state_->mutex);
    body = fullInfoBody(state_->users, uids);
  }
  if (messenger_) messenger_->pushNotify(296, body);
}

std::vector<std::vector<std::uint64_t>> UserDirectory::requestedUsers(std::uint32_t command) const {
  std::lock_guard lock(state_->mutex);
  auto found = state_->requests.find(command);
  return found == state_->requests.end() ? std::vector<std::vector<std::uint64_t>>{} : found->second;
}

}  // namespace devserver
