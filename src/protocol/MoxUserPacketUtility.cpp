/*
 * Builds version records from store users and copies received user records into them. In the
 * outgoing direction one template fills a record and another applies it to a list of users. In the
 * incoming direction each update first passes a shared id test and only then overwrites the fields
 * it covers, so a record for one user cannot land on another. The full record reuses the basic and
 * mox updates and then writes its own remaining fields. No state is kept between calls; the
 * results live in the returned records or in the user passed in.
 */
#include "protocol/MoxUserPacketUtility.h"

#include "protocol/MoxDataUserBasicInfo.h"
#include "protocol/MoxDataUserFullInfo.h"
#include "protocol/MoxDataUserKppInfo.h"
#include "protocol/MoxDataUserMoxInfo.h"
#include "protocol/MoxDataUserStatus.h"
#include "protocol/MoxStoreID.h"
#include "protocol/MoxStoreUser.h"

namespace tolvan {

namespace {

// An absent id counts as 0, so it matches only a user whose store id is 0. An id above 2^63 - 1
// matches nobody: 2^64 - 1 is not taken for the store id -1, although the bits are the same.
bool names(const MoxStoreUser& user, const std::optional<std::uint64_t>& uid) {
  return moxStoreIDEquals(user.userIDValue(), uid.value_or(0));
}

// A record holding only the version the store has and the user's id.
template <class Record>
std::shared_ptr<Record> versionRecord(std::uint32_t version, const MoxStoreUser& user) {
  auto record = std::make_shared<Record>();
  record->setVersion(version);
  record->setUid(static_cast<std::uint64_t>(user.userIDValue()));
  return record;
}

// Null entries are skipped, so the result can be shorter than the input and positions need not
// line up: {a, null, b} gives two records, the second for b. Match the results by uid, not by
// index.
template <class Record, class Make>
std::vector<std::shared_ptr<Record>> mapUsers(const std::vector<const MoxStoreUser*>& users, Make make) {
  std::vector<std::shared_ptr<Record>> out;
  out.reserve(users.size());
  for (const MoxStoreUser* u : users) {
    if (u) out.push_back(make(*u));
  }
  return out;
}

}  // namespace

std::shared_ptr<MoxDataUserBasicInfo> MoxUserPacketUtility::moxDataUserBasicVersionInfoFromMoxUser(
    const MoxStoreUser& user) {
  return versionRecord<MoxDataUserBasicInfo>(user.basicInfoVersionValue(), user);
}

std::vector<std::shared_ptr<MoxDataUserBasicInfo>>
MoxUserPacketUtility::moxDataUserBasicVersionInfoArrFromMoxUserArr(
    const std::vector<const MoxStoreUser*>& users) {
  return mapUsers<MoxDataUserBasicInfo>(users, &moxDataUserBasicVersionInfoFromMoxUser);
}

std::shared_ptr<MoxDataUserMoxInfo> MoxUserPacketUtility::moxDataUserMoxVersionInfoFromMoxUser(
    const MoxStoreUser& user) {
  return versionRecord<MoxDataUserMoxInfo>(user.moxInfoVersionValue(), user);
}

std::vector<std::shared_ptr<MoxDataUserMoxInfo>>
MoxUserPacketUtility::moxDataUserMoxVersionInfoArrFromMoxUserArr(
    const std::vector<const MoxStoreUser*>& users) {
  return mapUsers<MoxDataUserMoxInfo>(users, &moxDataUserMoxVersionInfoFromMoxUser);
}

void MoxUserPacketUtility::updateMoxUserWithMoxDataUserBasicInfo(MoxStoreUser* user,
                                                                 const MoxDataUserBasicInfo* info) {
  // The null tests must stay ahead of names(), which takes a reference to the user and reads the
  // record's id.
  if (!user || !info || !names(*user, info->uid())) return;
  // The version is stored along with the fields it describes, as it is the number that the next
  // version record for this user reports.
  user->setBasicInfoVersion(info->version().value_or(0));
  user->setUsername(info->username());
  user->setNickname(info->nickname());
  user->setAvatarID(info->avatarId());
}

void MoxUserPacketUtility::updateMoxUserWithMoxDataUserStatus(MoxStoreUser* user,
                                                              const MoxDataUserStatus* status) {
  if (!user || !status || !names(*user, status->uid())) return;
  user->setStatus(status->status().value_or(0));
}

void MoxUserPacketUtility::updateMoxUserWithMoxDataUserMoxInfo(MoxStoreUser* user,
                                                               const MoxDataUserMoxInfo* info) {
  if (!user || !info || !names(*user, info->uid())) return;
  // The mox part has its own version, independent of the basic one, so either part can be
  // refreshed alone.
  user->setMoxInfoVersion(info->version().value_or(0));
  user->setSignature(info->signature());
}

void MoxUserPacketUtility::updateMoxUserWithMoxDataUserKppInfo(MoxStoreUser* user,
                                                               const MoxDataUserKppInfo* info) {
  if (!user || !info || !names(*user, info->uid())) return;
  user->setEnergy(info->energy().value_or(0));
  user->setEnergyLimit(info->energyLimit().value_or(0));
}

void MoxUserPacketUtility::updateMoxUserWithMoxDataUserFullInfo(MoxStoreUser* user,
                                                                const MoxDataUserFullInfo* info) {
  if (!user || !info) return;
  const auto& basic = info->basicInfo();
  // The id inside the basic part stands for the whole record. This test is what guards gender,
  // birthday and location below, which carry no id of their own here.
  if (!names(*user, basic ? basic->uid() : std::nullopt)) return;
  updateMoxUserWithMoxDataUserBasicInfo(user, basic.get());
  // The mox part may be missing or name another user. It is then skipped by its own test, while
  // the fields below are still written.
  updateMoxUserWithMoxDataUserMoxInfo(user, info->moxInfo().get());
  user->setGender(info->gender().value_or(0));
  user->setBirthday(info->birthday());
  user->setLocation(info->location());
}

}  // namespace tolvan
