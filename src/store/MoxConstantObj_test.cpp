/*
 * Checks the limits against real archive files in the test's temporary folder. A restart is played
 * by calling load again on the same folder, which builds a second object from what the first one
 * saved. The cases cover first use, mixed good and bad updates, updates that hold nothing usable,
 * and an archive that does not parse.
 */
#include "store/MoxConstantObj.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/testing/PlatformTest.h"

namespace tolvan {
namespace {

using nlohmann::json;

class MoxConstantObjTest : public platform::testing::PlatformTest {};

TEST_F(MoxConstantObjTest, FirstUseHasTheDefaultsAndWritesTheArchive) {
  auto limits = MoxConstantObj::load(tempDir());
  EXPECT_EQ(limits->requestListSizeLimit(), 50);
  EXPECT_EQ(limits->discussionMemberLimit(), 200);
  EXPECT_EQ(limits->udpRequestListSizeLimit(), 5);
  EXPECT_EQ(limits->countryMapping().at("TW"), (std::vector<std::string>{"TW", "HK", "MO"}));
  EXPECT_TRUE(std::filesystem::exists(tempDir() / MoxConstantObj::kArchiveName));
}

TEST_F(MoxConstantObjTest, UpdatesCheckTypesRefuseLimitsBelowOneAndSurviveRestarts) {
  auto limits = MoxConstantObj::load(tempDir());
  // Mixes values that must be taken (20, ["Guild"], a default title of 0) with ones that must be
  // refused, so one bad entry is shown not to stop the others.
  auto update = json::parse(R"({
    "REQUEST_LIST_SIZE_LIMIT": 20,
    "NO_SUCH_KEY": 3,
    "DISCUSSION_MEMBER_LIMIT": "300",
    "UDP_REQUEST_LIST_SIZE_LIMIT": 0,
    "TAG_PER_USER_LIMIT": -4,
    "TAG_NAME_MAX_LENGTH": 12.5,
    "RESERVED_NICKNAMES": ["Boss", 7],
    "RESERVED_GROUPNAMES": ["Guild"],
    "GROUP_MEMBER_DEFAULT_TITLE": 0,
    "MoxConfigKey": {"A": "x"}
  })");
  limits->updateWithDictionary(&update);
  // Run on the updated object, on one reloaded from the archive, and again after the oversized
  // update, so all three must agree.
  auto check = [](const MoxConstantObj& l) {
    EXPECT_EQ(l.requestListSizeLimit(), 20);
    EXPECT_EQ(l.discussionMemberLimit(), 200);  // wrong type
    EXPECT_EQ(l.udpRequestListSizeLimit(), 5);  // 0 would loop for ever
    EXPECT_EQ(l.limit("TAG_PER_USER_LIMIT"), 100);
    EXPECT_EQ(l.limit("TAG_NAME_MAX_LENGTH"), 40);
    EXPECT_EQ(l.limit("GROUP_MEMBER_DEFAULT_TITLE"), 0);
    EXPECT_EQ(l.reservedNicknames().size(), 5u);  // a list with a number in it is skipped
    EXPECT_EQ(l.reservedGroupNames(), (std::vector<std::string>{"Guild"}));
    // {"A": "x"} is refused as a whole, so the default keys are still there.
    EXPECT_EQ(l.configKeys().at("MOX_CONFIG_IP_BLACKLIST"), 1);
  };
  check(*limits);
  check(*MoxConstantObj::load(tempDir()));  // after a restart

  // A number past a signed 64-bit count is skipped like a wrong type, never wrapped.
  auto big = json::parse(R"({"REQUEST_LIST_SIZE_LIMIT": 18446744073709551615,
                             "MoxConfigKey": {"MOX_CONFIG_IP_BLACKLIST": 18446744073709551615}})");
  // The number is 2^64-1, which a plain cast would turn into -1. As a limit, -1 would be refused
  // anyway for being below 1; the config key has no such floor, so it is the entry that would show
  // the wrap.
  limits->updateWithDictionary(&big);
  check(*limits);
}

TEST_F(MoxConstantObjTest, EmptyOrNonMapUpdatesChangeNothingButStillSave) {
  auto limits = MoxConstantObj::load(tempDir());
  // load has just written the archive; removing it makes its return proof that the null update
  // saved.
  std::filesystem::remove(tempDir() / MoxConstantObj::kArchiveName);
  limits->updateWithDictionary(nullptr);
  EXPECT_TRUE(std::filesystem::exists(tempDir() / MoxConstantObj::kArchiveName));
  auto list = json::array({1, 2});
  limits->updateWithDictionary(&list);
  EXPECT_EQ(limits->requestListSizeLimit(), 50);
}

TEST_F(MoxConstantObjTest, AnUnreadableArchiveGivesTheDefaults) {
  // The temporary stream closes at the end of this statement, so the text is on disk before load
  // reads it.
  std::ofstream(tempDir() / MoxConstantObj::kArchiveName) << "{not json";
  auto limits = MoxConstantObj::load(tempDir());
  EXPECT_EQ(limits->requestListSizeLimit(), 50);
  // The first load replaced the broken text with the defaults, so this one reads an archive that
  // parses.
  auto again = MoxConstantObj::load(tempDir());
  EXPECT_EQ(again->requestListSizeLimit(), 50);
}

TEST_F(MoxConstantObjTest, ReservedNicknamesCompareExactly) {
  // No archive is involved: the default constructor alone supplies the names.
  MoxConstantObj limits;
  EXPECT_TRUE(limits.isReservedNickname("客服"));
  EXPECT_TRUE(limits.isReservedNickname("Tolvan"));
  EXPECT_FALSE(limits.isReservedNickname("tolvan"));
}

}  // namespace
}  // namespace tolvan
