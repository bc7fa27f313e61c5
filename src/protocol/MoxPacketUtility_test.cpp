// The packet utilities against a store stand-in that records what is written.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/MoxBuddyPacketUtility.h"
#include "protocol/MoxDataBuddyInfo.h"
#include "protocol/MoxDataBuddyInfoListGetReply.h"
#include "protocol/MoxDataDiscussionInfo.h"
#include "protocol/MoxDataUserBasicInfo.h"
#include "protocol/MoxDataUserFullInfo.h"
#include "protocol/MoxDataUserKppInfo.h"
#include "protocol/MoxDataUserMoxInfo.h"
#include "protocol/MoxDataUserStatus.h"
#include "protocol/MoxDiscussionPacketUtility.h"
#include "protocol/MoxStoreBuddyList.h"
#include "protocol/MoxStoreDiscussion.h"
#include "protocol/MoxStoreUser.h"
#include "protocol/MoxUserPacketUtility.h"

namespace tolvan {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct FakeUser : MoxStoreUser {
  explicit FakeUser(std::int64_t id) : id(id) {}
  std::int64_t id;
  std::uint32_t basicVersion = 0, moxVersion = 0, status = 0, energy = 0, energyLimit = 0, gender = 0;
  std::optional<std::string> username, nickname, signature, birthday, location, rename;
  std::optional<Bytes> avatar;
  int writes = 0;

  std::int64_t userIDValue() const override { return id; }
  std::uint32_t basicInfoVersionValue() const override { return basicVersion; }
  std::uint32_t moxInfoVersionValue() const override { return moxVersion; }
  void setBasicInfoVersion(std::uint32_t v) override {
    basicVersion = std::move(v);
    ++writes;
  }
  void setUsername(std::optional<std::string> v) override {
    username = std::move(v);
    ++writes;
  }
  void setNickname(std::optional<std::string> v) override {
    nickname = std::move(v);
    ++writes;
  }
  void setAvatarID(std::optional<Bytes> v) override {
    avatar = std::move(v);
    ++writes;
  }
  void setStatus(std::uint32_t v) override {
    status = std::move(v);
    ++writes;
  }
  void setMoxInfoVersion(std::uint32_t v) override {
    moxVersion = std::move(v);
    ++writes;
  }
  void setSignature(std::optional<std::string> v) override {
    signature = std::move(v);
    ++writes;
  }
  void setEnergy(std::uint32_t v) override {
    energy = std::move(v);
    ++writes;
  }
  void setEnergyLimit(std::uint32_t v) override {
    energyLimit = std::move(v);
    ++writes;
  }
  void setGender(std::uint32_t v) override {
    gender = std::move(v);
    ++writes;
  }
  void setBirthday(std::optional<std::string> v) override {
    birthday = std::move(v);
    ++writes;
  }
  void setLocation(std::optional<std::string> v) override {
    location = std::move(v);
    ++writes;
  }
  void setRename(std::optional<std::string> v) override {
    rename = std::move(v);
    ++writes;
  }
};

std::shared_ptr<MoxDataUserBasicInfo> basic(std::optional<std::uint64_t> uid) {
  auto b = std::make_shared<MoxDataUserBasicInfo>();
  b->setUid(uid);
  b->setVersion(4u);
  b->setUsername(std::string("name"));
  return b;
}

TEST(MoxUserPacketUtilityTest, VersionRecordHoldsOnlyVersionAndUid) {
  FakeUser user(300);
  user.basicVersion = 7;
  EXPECT_EQ(MoxUserPacketUtility::moxDataUserBasicVersionInfoFromMoxUser(user)->convertToData(),
            (Bytes{0x08, 0x07, 0x10, 0xAC, 0x02}));
  user.basicVersion = 0;  // nothing stored: still a present version
  EXPECT_EQ(MoxUserPacketUtility::moxDataUserBasicVersionInfoFromMoxUser(user)->convertToData(),
            (Bytes{0x08, 0x00, 0x10, 0xAC, 0x02}));
  FakeUser a(1), b(2), c(3);
  a.moxVersion = 5;
  auto records = MoxUserPacketUtility::moxDataUserMoxVersionInfoArrFromMoxUserArr({&a, &b, &c});
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]->uid(), 1u);
  EXPECT_EQ(records[0]->version(), 5u);
  EXPECT_EQ(records[2]->uid(), 3u);
  EXPECT_TRUE(MoxUserPacketUtility::moxDataUserBasicVersionInfoArrFromMoxUserArr({}).empty());
}

TEST(MoxUserPacketUtilityTest, RecordsAboutAnotherUserChangeNothing) {
  struct Case {
    std::int64_t userID;
    std::optional<std::uint64_t> recordUid;
    bool applied;
  };
  const std::uint64_t above = 0x8000000000000000ull;
  for (const Case& c : {Case{300, 300u, true}, Case{300, 301u, false}, Case{300, std::nullopt, false},
                        Case{0, std::nullopt, true}, Case{-1, UINT64_MAX, false},
                        Case{std::numeric_limits<std::int64_t>::min(), above, false},
                        Case{std::numeric_limits<std::int64_t>::max(), above - 1, true}}) {
    FakeUser user(c.userID);
    MoxUserPacketUtility::updateMoxUserWithMoxDataUserBasicInfo(&user, basic(c.recordUid).get());
    auto status = std::make_shared<MoxDataUserStatus>();
    status->setUid(c.recordUid);
    MoxUserPacketUtility::updateMoxUserWithMoxDataUserStatus(&user, status.get());
    auto kpp = std::make_shared<MoxDataUserKppInfo>();
    kpp->setUid(c.recordUid);
    MoxUserPacketUtility::updateMoxUserWithMoxDataUserKppInfo(&user, kpp.get());
    EXPECT_EQ(user.writes > 0, c.applied) << c.userID;
  }
  FakeUser user(1);
  MoxUserPacketUtility::updateMoxUserWithMoxDataUserBasicInfo(&user, nullptr);
  MoxUserPacketUtility::updateMoxUserWithMoxDataUserBasicInfo(nullptr, basic(1u).get());
  EXPECT_EQ(user.writes, 0);
}

TEST(MoxUserPacketUtilityTest, AbsentFieldsWriteZeroOrNull) {
  FakeUser user(9);
  user.nickname = "old";
  user.status = 4608;
  user.basicVersion = 3;
  MoxDataUserBasicInfo info;
  info.setUid(9u);
  MoxUserPacketUtility::updateMoxUserWithMoxDataUserBasicInfo(&user, &info);
  EXPECT_EQ(user.basicVersion, 0u);
  EXPECT_FALSE(user.nickname);
  MoxDataUserStatus status;
  status.setUid(9u);
  MoxUserPacketUtility::updateMoxUserWithMoxDataUserStatus(&user, &status);
  EXPECT_EQ(user.status, 0u);
}

TEST(MoxUserPacketUtilityTest, FullInfoChecksBasicAndMoxPartsSeparately) {
  auto mox = std::make_shared<MoxDataUserMoxInfo>();
  mox->setUid(9u);
  mox->setSignature(std::string("sig"));
  MoxDataUserFullInfo full;
  full.setMoxInfo(mox);
  full.setGender(2u);
  FakeUser user(9);
  MoxUserPacketUtility::updateMoxUserWithMoxDataUserFullInfo(&user, &full);  // no basic_info
  EXPECT_EQ(user.writes, 0);

  full.setBasicInfo(basic(9u));
  full.setLocation(std::string("SG"));
  mox->setUid(10u);
  MoxUserPacketUtility::updateMoxUserWithMoxDataUserFullInfo(&user, &full);
  EXPECT_EQ(user.username, "name");
  EXPECT_EQ(user.gender, 2u);
  EXPECT_EQ(user.location, "SG");
  EXPECT_FALSE(user.signature);  // the mox part names another user

  mox->setUid(9u);
  MoxUserPacketUtility::updateMoxUserWithMoxDataUserFullInfo(&user, &full);
  EXPECT_EQ(user.signature, "sig");
}

struct FakeBuddyList : MoxStoreBuddyList {
  std::optional<std::uint32_t> attributeVersion, basicVersion;
  void setBuddyAttributeVersion(std::uint32_t v) override { attributeVersion = v; }
  void setBuddyUserBasicVersion(std::uint32_t v) override { basicVersion = v; }
};

TEST(MoxBuddyPacketUtilityTest, AppliesReplyToKnownBuddiesOnly) {
  FakeUser known(5), other(6);
  known.rename.emplace("pal");
  known.status = 4608;
  std::unordered_map<std::int64_t, MoxStoreUser*> map = {{5, &known}, {6, &other}};
  FakeBuddyList list;

  MoxDataBuddyInfoListGetReply reply;
  reply.setUserBasicVersion(12u);
  auto buddy = std::make_shared<MoxDataBuddyInfo>();
  buddy->setUid(5u);  // no rename: clears the stored one
  auto stranger = std::make_shared<MoxDataBuddyInfo>();
  stranger->setUid(77u);
  stranger->setRename(std::string("x"));
  reply.setBuddies({buddy, stranger});
  reply.setUsers({basic(5u), basic(0x8000000000000005ull)});
  auto status = std::make_shared<MoxDataUserStatus>();
  status->setUid(5u);
  reply.setStatuses({status});

  MoxBuddyPacketUtility::updateMoxBuddyList(&list, map, &reply);
  EXPECT_EQ(list.attributeVersion, 0u);
  EXPECT_EQ(list.basicVersion, 12u);
  EXPECT_FALSE(known.rename);
  EXPECT_EQ(known.username, "name");
  EXPECT_EQ(known.status, 0u);
  EXPECT_EQ(other.writes, 0);
}

TEST(MoxBuddyPacketUtilityTest, EmptyReplySetsOnlyTheVersions) {
  FakeUser known(5);
  std::unordered_map<std::int64_t, MoxStoreUser*> map = {{5, &known}};
  FakeBuddyList list;
  MoxDataBuddyInfoListGetReply reply;
  reply.setBuddyAttributeVersion(3u);
  MoxBuddyPacketUtility::updateMoxBuddyList(&list, map, &reply);
  EXPECT_EQ(list.attributeVersion, 3u);
  EXPECT_EQ(list.basicVersion, 0u);
  EXPECT_EQ(known.writes, 0);
}

struct FakeDiscussion : MoxStoreDiscussion {
  explicit FakeDiscussion(std::int64_t id) : id(id) {}
  std::int64_t id;
  std::optional<std::string> name = std::string("old");
  std::optional<std::uint64_t> owner;
  std::uint32_t maxMembers = 99, flag = 99, infoVersion = 99;
  std::int64_t discussionIDValue() const override { return id; }
  void setName(std::optional<std::string> v) override { name = v; }
  void setOwner(std::uint64_t v) override { owner = v; }
  void setMaxMemberCount(std::uint32_t v) override { maxMembers = v; }
  void setFlag(std::uint32_t v) override { flag = v; }
  void setInfoVersion(std::uint32_t v) override { infoVersion = v; }
};

TEST(MoxDiscussionPacketUtilityTest, AppliesInfoOfTheSameDiscussion) {
  MoxDataDiscussionInfo info;
  info.setDiscussionId(40u);
  info.setOwnerUid(8u);
  info.setFlag(1u);

  FakeDiscussion other(41);
  MoxDiscussionPacketUtility::updateMoxDiscussion(&other, &info);
  EXPECT_EQ(other.name, "old");
  MoxDiscussionPacketUtility::updateMoxDiscussion(&other, nullptr);
  EXPECT_EQ(other.flag, 99u);

  FakeDiscussion d(40);
  MoxDiscussionPacketUtility::updateMoxDiscussion(&d, &info);
  EXPECT_FALSE(d.name);
  EXPECT_EQ(d.owner, 8u);
  EXPECT_EQ(d.flag, 1u);
  EXPECT_EQ(d.maxMembers, 0u);
  EXPECT_EQ(d.infoVersion, 0u);

  // Without an owner id the owner stays; user 0 is never made the owner.
  FakeDiscussion kept(40);
  info.setOwnerUid(std::nullopt);
  MoxDiscussionPacketUtility::updateMoxDiscussion(&kept, &info);
  EXPECT_FALSE(kept.owner);
  EXPECT_EQ(kept.flag, 1u);
}

}  // namespace
}  // namespace tolvan
