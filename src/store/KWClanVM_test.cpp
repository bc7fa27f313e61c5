// A clan as the app shows it: its name or the default phrase, the owner
// kept out of the members, the search over name and id, and the archive
// form, which refuses numbers that do not fit instead of wrapping them.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include <nlohmann/json.hpp>

#include "store/KWClanVM.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

TEST(KWClanVMTest, NamesMembersSearchAndArchive) {
  setPhraseLookup([](std::string_view key) { return key == "ky_clan_name_default" ? "Clan %@" : ""; });
  KWClanVM placeholder(4123, 77);
  EXPECT_FALSE(placeholder.owner());
  ASSERT_EQ(placeholder.clanMemberCount(), 1u);
  EXPECT_EQ(placeholder.clanMemberArr()[0], KWClanMemberVM(77, 3));
  EXPECT_EQ(placeholder.displayName(), "Clan 4123");
  setPhraseLookup(nullptr);
  EXPECT_TRUE(placeholder.filterWithSearchString("12"));

  std::vector<KWClanMemberVM> members{{1, 1}, {2, 2}, {3, 1}, {4, 2}};
  KWClanVM clan(9, "Night Owls", "d", platform::WallTime(std::chrono::seconds(1700000000)), members);
  EXPECT_EQ(clan.owner(), KWClanMemberVM(3, 1));
  EXPECT_EQ(clan.memberIDArr(), (std::vector<uint64_t>{2, 4}));
  EXPECT_EQ(clan.clanMemberCount(), 3u);
  EXPECT_EQ(clan.displayName(), "Night Owls");
  EXPECT_TRUE(clan.filterWithSearchString("OWL"));
  EXPECT_FALSE(clan.filterWithSearchString("12"));

  auto back = KWClanVM::unarchived(nlohmann::json::parse(clan.archived().dump()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->clanName(), clan.clanName());
  EXPECT_EQ(back->clanDescription(), clan.clanDescription());
  EXPECT_EQ(back->createDate(), clan.createDate());
  EXPECT_EQ(back->owner(), clan.owner());
  EXPECT_EQ(back->clanMemberArr(), clan.clanMemberArr());
  EXPECT_FALSE(KWClanVM::unarchived(nlohmann::json::array()));

  // A stored clan whose numbers do not fit: an id past 32 bits is no clan, a
  // date past what a wall time holds is no date, a member with such a role is
  // left out.
  auto stored = clan.archived();
  stored["clanID"] = uint64_t{4294967305};  // 2^32 + 9
  EXPECT_FALSE(KWClanVM::unarchived(stored));
  stored = clan.archived();
  stored["createDate"] = int64_t{9223372036854775807};
  stored["members"].push_back(nlohmann::json::array({5, uint64_t{4294967297}}));
  back = KWClanVM::unarchived(stored);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->createDate());
  EXPECT_EQ(back->clanMemberArr(), clan.clanMemberArr());
}

}  // namespace
}  // namespace tolvan
