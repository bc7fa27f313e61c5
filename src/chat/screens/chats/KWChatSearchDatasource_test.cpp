// The chats tab's search over a real store: what matches (buddies,
// discussions and clans by name or id, ignoring case; the system chat by its
// name as written), the order, the dimmed table without a match, text taken
// as plain text, and the copy of the chat set following inserted, deleted and
// renamed records.
#include <gtest/gtest.h>

#include "chat/screens/chats/KWChatListTestSupport.h"
#include "chat/screens/chats/KWChatSearchDatasource.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"

namespace tolvan::testing {
namespace {

class KWChatSearchDatasourceTest : public KWChatListTest {
 protected:
  void SetUp() override {
    KWChatListTest::SetUp();
    putDiscussion(kRaid, "Raid Night", kMe, {kMe, kBob, kCarol});
    put(Line{.chat = KWChatObjectID(kBob, 1), .time = at(9, 0, 0)});
    put(Line{.chat = KWChatObjectID(kCarol, 1), .time = at(10, 0, 0)});
    put(Line{.chat = KWChatObjectID(kRaid, 3), .from = kCarol, .time = at(11, 0, 0)});
    put(Line{.chat = KWChatObjectID(kMe, 4), .time = at(8, 0, 0)});
    addClan(kGuild, "Northern Guild", at(7, 0, 0));
    addClan(kGuild + 1, "Unknown", at(6, 0, 0));
    clans.erase(kGuild + 1);  // a clan chat whose clan is not known
  }
  std::shared_ptr<KWChatSearchDatasource> makeSearch() {
    search_ =
        KWChatSearchDatasource::create(table_, std::weak_ptr<KWChatDatasourceDelegate>(), chatListContext());
    return search_;
  }
  std::vector<std::string> found(const std::string& text) {
    search_->setSearchStr(text);
    std::vector<std::string> out;
    for (const auto& chat : search_->searchResults()) out.push_back(idOf(*chat));
    return out;
  }
  std::shared_ptr<KWChatSearchDatasource> search_;
};

TEST_F(KWChatSearchDatasourceTest, MatchesNamesAndIdsNewestFirst) {
  makeSearch();
  using V = std::vector<std::string>;
  struct Case {
    const char* text;
    V expected;
  };
  const Case cases[] = {
      {"", {}},
      {"bob", {"1:2001"}},
      {"O", {"1:2002", "1:2001", "6:80001"}},  // Carol, Bob, Northern Guild, newest first
      {"200", {"1:2002", "1:2001"}},           // part of the user ids
      {"700", {"3:7001"}},                     // part of the discussion id
      {"raid night", {"3:7001"}},
      {"8000", {"6:80001"}},  // the known clan only
      {"unknown", {}},
      {"System", {"4:1000"}},
      {"system", {}},  // the system chat's name as written
      {".*", {}},      // text, not a pattern
      {"%@", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(found(c.text), c.expected);
  }
}

TEST_F(KWChatSearchDatasourceTest, NoMatchDimsTheListBehind) {
  makeSearch();
  found("zz");
  EXPECT_FALSE(search_->hasResults());
  EXPECT_EQ(table_->backgroundColor(), platform::ui::Color::black().withAlpha(0.35));
  EXPECT_EQ(table_->numberOfRows(0), 0);
  found("bob");
  EXPECT_TRUE(search_->hasResults());
  EXPECT_EQ(table_->backgroundColor(), currentAppTheme()->common()->bgColor());
  EXPECT_EQ(table_->numberOfRows(0), 1);
}

TEST_F(KWChatSearchDatasourceTest, FollowsInsertedDeletedAndRenamedRecords) {
  makeSearch();
  EXPECT_EQ(found("dave"), std::vector<std::string>{});
  // A new chat is searched at once.
  put(Line{.chat = KWChatObjectID(kDave, 1), .time = at(11, 30, 0)});
  EXPECT_EQ(search_->searchResults().size(), 1u);
  // Hiding a chat does not change the copy until the next read.
  setChatFields(KWChatObjectID(kDave, 1), std::nullopt, 1);
  EXPECT_EQ(found("dave").size(), 1u);
  clanChatsChanged.sendNext(rx::Unit());
  EXPECT_EQ(found("dave").size(), 0u);

  // A deleted chat goes at once.
  EXPECT_EQ(found("bob").size(), 1u);
  deletedChats.sendNext({KWChatObjectID(kBob, 1)});
  EXPECT_TRUE(search_->searchResults().empty());

  // A shown buddy renamed: redrawn at once, matched by the new name next time.
  found("carol");
  const uint64_t before = search_->refreshCount();
  renameUserInStore(kCarol, "Caroline");
  EXPECT_EQ(search_->refreshCount(), before + 1);
  EXPECT_EQ(found("caroline").size(), 1u);
  // Somebody not shown: nothing redrawn.
  const uint64_t after = search_->refreshCount();
  renameUserInStore(kDave, "Davey");
  EXPECT_EQ(search_->refreshCount(), after);
}

}  // namespace
}  // namespace tolvan::testing
