/*
 * Exercises the user rows against the fixture's store: rows are written in one context, then read
 * back through another or through the main one, so that values are checked after a trip through
 * their stored form. Blocks that only need scratch rows end with a rollback. Damaged blobs are
 * planted as raw bytes to pin down what the readers skip.
 */
#include "store/MoxUser.h"

#include <gtest/gtest.h>

#include "protocol/MoxDataClientSessionInfo.h"
#include "protocol/MoxDataUserStatus.h"
#include "store/MoxBuddyList.h"
#include "store/MoxStoreTestSupport.h"

namespace tolvan {
namespace {

using platform::store::ObjectContext;

class MoxUserTest : public testing::MoxStoreTest {};

// Keeps the order of the users, since the order of getOrCreateUserArr's result is part of what is
// tested.
std::vector<uint64_t> ids(const std::vector<MoxUser>& users) {
  std::vector<uint64_t> out;
  for (const auto& u : users) out.push_back(u.userID());
  return out;
}

TEST_F(MoxUserTest, GetOrCreateMakesOneRowPerIdAndKeepsStoredRowsFirst) {
  write([](ObjectContext& ctx) { MoxUser::getOrCreateUser(7, &ctx); });
  onPrivate([](ObjectContext& ctx) {
    auto users = MoxUser::getOrCreateUserArr({5, 7, 5}, ctx);
    EXPECT_EQ(ids(users), (std::vector<uint64_t>{7, 5}));
    // Row 7 was saved by the write above and comes first; 5 is new, and its repeat adds nothing.
    EXPECT_FALSE(users[0].object()->isInserted());
    EXPECT_TRUE(users[1].object()->isInserted());
    EXPECT_EQ(MoxUser::getOrCreateUser(5, &ctx).object(), users[1].object());  // sees the unsaved insert
    EXPECT_FALSE(MoxUser::getOrCreateUser(9, nullptr));
    auto map = MoxUser::fetchUserArrMap({5, 7, 8}, ctx);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_FALSE(map.contains(8));
    // A new row starts at 0, so the queries that compare with 0 find it.
    EXPECT_EQ(users[1].object()->value("basicInfoVersion"), platform::store::Value(0));
    ctx.rollback();
  });
  // An id above the signed range keeps its bit pattern.
  write([](ObjectContext& ctx) { MoxUser::getOrCreateUser(UINT64_MAX - 1, &ctx); });
  // UINT64_MAX - 1 is stored as the signed value -2, and userID() casts it back to the same 64
  // bits.
  EXPECT_EQ(MoxUser::fetchUser(UINT64_MAX - 1, main()).userID(), UINT64_MAX - 1);
}

TEST_F(MoxUserTest, VersionDictionaryReadsMissingAsNoneAndKeepsOtherKeys) {
  onPrivate([](ObjectContext& ctx) {
    auto u = MoxUser::getOrCreateUser(3, &ctx);
    // Saved first so that the row has no pending changes; the later isUpdated can then come only
    // from reading the version.
    ASSERT_TRUE(ctx.save().ok());
    EXPECT_FALSE(u.object()->hasChanges());
    EXPECT_FALSE(u.tagVersion().has_value());
    EXPECT_TRUE(u.object()->isUpdated());  // the empty dictionary is written back
    EXPECT_FALSE(u.versionBlobValue().empty());
    u.setTagVersion(4);
    // Above INT32_MAX (2147483647), so a signed 32-bit step on the way would show.
    u.setChatListVersion(4000000000u);
    u.setUserSettingVersion(9);
    u.setUserSettingVersion(std::nullopt);
    ASSERT_TRUE(ctx.save().ok());
  });
  // Lets the work queued by the save finish before the main context is read.
  runUntilIdle();
  auto u = MoxUser::fetchUser(3, main());
  EXPECT_EQ(u.tagVersion(), 4u);
  EXPECT_EQ(u.chatListVersion(), 4000000000u);
  EXPECT_FALSE(u.userSettingVersion().has_value());
  EXPECT_FALSE(u.fbInfoVersion().has_value());
  // A blob this class did not write reads as an empty dictionary.
  write([](ObjectContext& ctx) { MoxUser::fetchUser(3, ctx).setVersionBlobValue({0xff, 0x00, '{'}); });
  EXPECT_TRUE(MoxUser::fetchUser(3, main()).versionDictionary().empty());
  // A version past 32 bits is absent, not wrapped; the others are kept.
  write([](ObjectContext& ctx) {
    const std::string text = R"({"a":4294967297,"b":7,"c":-1,"d":1.5,"e":1e300})";
    MoxUser::fetchUser(3, ctx).setVersionBlobValue(platform::Bytes(text.begin(), text.end()));
  });
  // The value of "a" is 2^32 + 1 and would wrap to 1; "c" is negative, and "d" and "e" are
  // floating point, so the unsigned check turns them away.
  EXPECT_EQ(MoxUser::fetchUser(3, main()).versionDictionary(), (std::map<std::string, uint32_t>{{"b", 7}}));
}

TEST_F(MoxUserTest, ClientSessionsKeepTheLastOfEachClassAndDecideLocalNotifications) {
  struct Case {
    std::vector<MoxClientSessionInfo> sessions;
    std::optional<int32_t> ownStatus;
    bool show;
  } cases[] = {
      {{{0, {}, MoxUser::kStatusPcOnline}}, std::nullopt, false},
      {{{0, {}, MoxUser::kStatusPcAway}}, std::nullopt, true},
      {{}, std::nullopt, true},                                    // no sessions, no status
      {{}, int32_t(MoxUser::kStatusPcBusy), false},                // the row's own status
      {{{4096, {}, MoxUser::kStatusPcOnline}}, int32_t(0), true},  // a mobile client does not count
      {{{0, {}, std::nullopt}}, int32_t(MoxUser::kStatusMobileActive), true},
  };
  onPrivate([&](ObjectContext& ctx) {
    for (const auto& c : cases) {
      auto u = MoxUser(ctx.insertNewObject(MoxUser::kEntityName));
      // A null, not 0, is needed to reach the last fallback of showLocalNotif, since 0 would
      // already decide as offline.
      u.object()->setValue("status",
                           c.ownStatus ? platform::store::Value(*c.ownStatus) : platform::store::Value());
      u.updateClientSessionInfo(c.sessions);
      EXPECT_EQ(u.showLocalNotif(), c.show) << c.sessions.size() << " " << c.ownStatus.value_or(-1);
    }
    auto u = MoxUser::getOrCreateUser(1, &ctx);
    // Client types 0, 512 and 4097 shifted right by 12 give classes 0, 0 and 1, so the 512 session
    // replaces the first.
    u.updateClientSessionInfo(
        {{0, {1, 2}, 0x220A, 10, 0}, {512, {3}, 0x2100, 11, 0}, {4097, {}, 0x1200, 12, 0}});
    auto dict = u.clientSessionDictionary();
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict[0], (MoxClientSessionInfo{512, {3}, 0x2100, 11, 0}));
    EXPECT_EQ(dict[1].clientType, 4097u);
    // The type is spelled out because a bare {} would fit both overloads.
    u.updateClientSessionInfo(std::vector<MoxClientSessionInfo>{});
    EXPECT_TRUE(u.clientSessionDictionary().empty());
    // From the protocol's records: a desktop client online keeps this device quiet.
    auto desktop = std::make_shared<MoxDataClientSessionInfo>();
    // Type 1 shifts to class 0. The null record passed along with this one must be skipped.
    desktop->setClientType(1);
    desktop->setLoginTime(5);
    auto status = std::make_shared<MoxDataUserStatus>();
    status->setStatus(MoxUser::kStatusPcOnline);
    desktop->setClientStatus(status);
    u.updateClientSessionInfo({desktop, nullptr});
    EXPECT_EQ(u.clientSessionDictionary()[0], (MoxClientSessionInfo{1, {}, MoxUser::kStatusPcOnline, 5, 0}));
    EXPECT_FALSE(u.showLocalNotif());
    EXPECT_FALSE(u.clientSessionBlobValue().empty());
    // A stored session whose numbers do not fit: each reads as absent, never wrapped;
    // a class past 32 bits is no class.
    const std::string text =
        R"({"0":{"client_type":4294967297,"device_id":[1,256,2],"client_status":4294967296,"login_time":3},)"
        R"("4294967296":{"client_type":1}})";
    u.setClientSessionBlobValue(platform::Bytes(text.begin(), text.end()));
    dict = u.clientSessionDictionary();
    ASSERT_EQ(dict.size(), 1u);
    // The client type and status do not fit 32 bits and give 0 and none, 256 does not fit a byte,
    // and the absent logout time gives 0.
    EXPECT_EQ(dict[0], (MoxClientSessionInfo{0, {1, 2}, std::nullopt, 3, 0}));
    ctx.rollback();
  });
}

TEST_F(MoxUserTest, StatusResetSparesTheAccountHolderAndBuddiesWithoutInfoAreFound) {
  write([](ObjectContext& ctx) {
    auto list = MoxBuddyList::getOrCreateCurrentUserBuddyListContext(ctx);
    // All four start online; 2, 3 and 4 become buddies, and only 3 gets a basic information
    // version.
    for (auto id : {uint64_t(kUser), uint64_t(2), uint64_t(3), uint64_t(4)}) {
      auto u = MoxUser::getOrCreateUser(id, &ctx);
      u.setStatusValue(MoxUser::kStatusPcOnline);
      if (id != kUser) list.addBuddy(u);
      if (id == 3) u.setBasicInfoVersionValue(2);
    }
  });
  write([](ObjectContext& ctx) { MoxUser::resetUserStatusesWithContext(ctx, kUser); });
  EXPECT_EQ(MoxUser::fetchUser(kUser, main()).statusValue(), int32_t(MoxUser::kStatusPcOnline));
  EXPECT_EQ(MoxUser::fetchUser(2, main()).statusValue(), 0);
  auto noInfo = MoxUser::fetchNoBasicInfoBuddyIDArrContext(main());
  // The request names no order, so the ids are sorted before comparing.
  std::sort(noInfo.begin(), noInfo.end());
  // User 3 is out for its version 2; the account holder, also at version 0, is out for not being a
  // buddy.
  EXPECT_EQ(noInfo, (std::vector<uint64_t>{2, 4}));
  EXPECT_TRUE(MoxUser::fetchUser(2, main()).isBuddy());
  EXPECT_FALSE(MoxUser::fetchUser(kUser, main()).isBuddy());
}

TEST_F(MoxUserTest, ListsLongerThanOneFetchBindsStillGiveOneRowPerId) {
  std::vector<uint64_t> many;
  for (uint64_t id = 1; id <= 20000; ++id) many.push_back(id);
  write([&](ObjectContext& ctx) { EXPECT_EQ(MoxUser::getOrCreateUserArr(many, ctx).size(), many.size()); });
  onPrivate([&](ObjectContext& ctx) {
    // If this long fetch missed stored ids, the call would insert second rows for them and
    // hasChanges would be true.
    auto again = MoxUser::getOrCreateUserArr(many, ctx);
    EXPECT_EQ(again.size(), many.size());
    EXPECT_FALSE(ctx.hasChanges());
    EXPECT_EQ(MoxUser::fetchUserArrMap(many, ctx).size(), many.size());
  });
}

}  // namespace
}  // namespace tolvan
