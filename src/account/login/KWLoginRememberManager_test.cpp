// The remembered logins: order, matching, the file that keeps them, and the
// entries made from the hub's user at a logout.
#include "account/login/KWLoginRememberManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/testing/PlatformTest.h"
#include "util/KWFileManager.h"

namespace tolvan {
namespace {

// Each test starts with a hub of its own. Every make() on that hub builds a separate manager over
// the same file, so a second make() plays the part of a later start that has only the file to go
// by.
class KWLoginRememberManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub = KWTestHub::create();
  }
  std::shared_ptr<KWLoginRememberManager> make() { return KWManager::make<KWLoginRememberManager>(*hub); }
  std::filesystem::path file() const {
    return hub->managerFile()->rootPath() / KWLoginRememberManager::kStoreName;
  }
  KWLoginRememberItem item(uint64_t uid, std::optional<std::string> name, std::string code = "",
                           std::string number = "") {
    KWLoginRememberItem i;
    i.userId = uid;
    i.username = std::move(name);
    i.mobileCountryCode = std::move(code);
    i.mobileNumber = std::move(number);
    // The region is "SG" for whatever calling code is passed and empty without one. The login time
    // comes from the test clock, so two items built with no advance() between them carry the same
    // time.
    i.mobileCountry = i.mobileCountryCode.empty() ? "" : "SG";
    i.avatarId = std::vector<uint8_t>{1, 2, 3};
    i.lastLogin = clock().now();
    return i;
  }
  std::vector<uint64_t> order(KWLoginRememberManager& m) {
    std::vector<uint64_t> ids;
    for (auto& i : m.rememberItems()) ids.push_back(i.userId);
    return ids;
  }
  std::shared_ptr<KWClientStream> hub;
};

TEST_F(KWLoginRememberManagerTest, NewestLoginFirstAndTheFirstOfEachKindWins) {
  auto m = make();
  EXPECT_FALSE(m->firstUsernameItem());
  EXPECT_FALSE(m->firstMobileNumberItem());
  m->addRememberItem(item(1, "alice"));
  // The order rests on the login time alone, so the clock must move between logins. Ids 1, 2 and 3
  // enter at 0, 1 and 2 seconds and list as 3, 2, 1; the repeated login of id 1 at 3 seconds then
  // gives 1, 3, 2.
  advance(std::chrono::seconds(1));
  m->addRememberItem(item(2, "bob", "65", "91234567"));
  advance(std::chrono::seconds(1));
  m->addRememberItem(item(3, "carol", "65", ""));  // one mobile field: neither kind
  EXPECT_EQ(order(*m), (std::vector<uint64_t>{3, 2, 1}));
  // Id 3 is the newest but has a calling code without a number, so the search passes over it, then
  // over the mobile entry of id 2, and ends at id 1.
  EXPECT_EQ(m->firstUsernameItem()->userId, 1u);
  EXPECT_EQ(m->firstMobileNumberItem()->userId, 2u);
  // A second login of one account replaces its entry and moves it up.
  advance(std::chrono::seconds(1));
  m->addRememberItem(item(1, "alice"));
  EXPECT_EQ(order(*m), (std::vector<uint64_t>{1, 3, 2}));
  EXPECT_EQ(m->uidToRememberItem().size(), 3u);
  // A mobile entry logging in by name becomes a name entry.
  advance(std::chrono::seconds(1));
  // The new item replaces the whole entry, so the old number is gone with it. At 4 seconds it is
  // also newer than id 1, which makes it the first name entry.
  m->addRememberItem(item(2, "bob"));
  EXPECT_EQ(m->firstUsernameItem()->userId, 2u);
  EXPECT_FALSE(m->firstMobileNumberItem());
  // Without a user name nothing is remembered.
  m->addRememberItem(item(9, std::nullopt));
  EXPECT_FALSE(m->itemForUID(9));
}

TEST_F(KWLoginRememberManagerTest, MatchingIsExactLetterCaseIncluded) {
  auto m = make();
  m->addRememberItem(item(1, "Alice"));
  m->addRememberItem(item(2, "bob", "65", "91234567"));
  EXPECT_EQ(m->itemForUsername("Alice")->userId, 1u);
  EXPECT_FALSE(m->itemForUsername("alice"));
  EXPECT_EQ(m->itemForMobileCountryCode("65", "91234567")->userId, 2u);
  EXPECT_FALSE(m->itemForMobileCountryCode("60", "91234567"));
  // One digit short of the stored number: a prefix is no match.
  EXPECT_FALSE(m->itemForMobileCountryCode("65", "9123456"));
}

TEST_F(KWLoginRememberManagerTest, TheListSurvivesInItsFileAndADamagedFileGivesAnEmptyList) {
  {
    auto m = make();
    m->addRememberItem(item(1, "alice"));
    m->addRememberItem(item(2, "bob", "65", "91234567"));
    m->removeRememberItemForUID(1);
    m->removeRememberItemForUID(77);  // unknown: the file is written anyway
  }
  // The loaded value is dropped. The call stands between the saves, which go through the file
  // manager's write queue, and the next manager's first read of the file.
  hub->managerFile()->loadFromRoot("flush");
  auto again = make();
  ASSERT_EQ(again->uidToRememberItem().size(), 1u);
  auto bob = again->itemForUID(2);
  ASSERT_TRUE(bob);
  EXPECT_EQ(bob->username, "bob");
  EXPECT_EQ(bob->mobileNumber, "91234567");
  EXPECT_EQ(bob->mobileCountry, "SG");
  EXPECT_EQ(bob->avatarId, (std::vector<uint8_t>{1, 2, 3}));
  // The clock has not moved in this test, so a newly built item has the very time that was stored
  // for bob, and the archive must give it back exactly.
  EXPECT_EQ(bob->lastLogin, item(0, "").lastLogin);

  // The file is overwritten behind the managers' backs. Only a new manager notices, since one that
  // has loaded its map keeps it.
  ASSERT_TRUE(platform::writeFileAtomically(file(), std::string_view("not an archive")).ok());
  auto damaged = make();
  EXPECT_TRUE(damaged->rememberItems().empty());
  // A failed load leaves a usable, empty list. The next save replaces the damaged file as a whole,
  // so the last manager finds carol alone and bob is gone.
  damaged->addRememberItem(item(3, "carol"));
  hub->managerFile()->loadFromRoot("flush");
  EXPECT_EQ(make()->uidToRememberItem().size(), 1u);
}

TEST_F(KWLoginRememberManagerTest, AnArchiveWhoseKeyAndEntryDisagreeLosesOnlyThatEntry) {
  // The entry under key 2 says user id 5. After the round trip only key 1 is left, and the archive
  // as a whole still counts as readable.
  std::map<uint64_t, KWLoginRememberItem> map{{1, item(1, "alice")}, {2, item(5, "mallory")}};
  auto data = KWLoginRememberManager::archive(map);
  ASSERT_TRUE(data);
  auto back = KWLoginRememberManager::unarchive(*data);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->size(), 1u);
  EXPECT_TRUE(back->count(1));
}

}  // namespace
}  // namespace tolvan
