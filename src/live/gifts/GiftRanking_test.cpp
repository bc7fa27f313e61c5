// The gift ranking tab against the devserver's live API on the manual clock
// and a 375 x 667 screen: which segment, table and empty page show for
// each combination of lists and for the viewer's own choice, channel
// changes, and the rows (medals and rings, numbers, compact totals).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "live/KWTVLiveTestFixture.h"
#include "live/gifts/GiftRankingElement.h"
#include "live/gifts/GiftRankingViewController.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWGradientView.h"
#include "ui/views/KWSegmentedControl.h"

namespace tolvan {
namespace {

using nlohmann::json;

// Builds n ranking entries whose totals fall by one per row, so the server's order is plain:
// entries(3) gives uids 100 to 102, "Fan 1" to "Fan 3" and 100, 99 and 98 crystals. The
// subtraction is unsigned, so n must stay at or below crystals + 1 or the last totals wrap.
json entries(int n, uint32_t crystals = 100) {
  json out = json::array();
  for (int i = 0; i < n; ++i)
    out.push_back({{"uid", 100 + i},
                   {"username", "u" + std::to_string(i)},
                   {"nickname", "Fan " + std::to_string(i + 1)},
                   {"crystals", crystals - i}});
  return out;
}

// Each test gets its own manager, signed-in viewer and window, so a ranking cached by one test is
// never seen by the next.
class GiftRankingTest : public testing::KWTVLiveTest {
 protected:
  // The base fixture comes first because the rest builds on it; the window is made last, once the
  // UI environment and the manager exist.
  void SetUp() override {
    KWTVLiveTest::SetUp();
    ui_.emplace(tempDir());
    makeManager();
    signIn();
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
  }
  // Takes things down in the reverse of SetUp, so the screen and the window are let go while the
  // UI environment and the base fixture still stand.
  void TearDown() override {
    screen_.reset();
    window_.reset();
    ui_.reset();
    KWTVLiveTest::TearDown();
  }
  // Sets both lists of one channel in the server's own keys; a test passes an empty array for a
  // list without entries.
  void setRanking(uint64_t channelID, json weekly, json overall) {
    api_->setRanking(channelID, {{"gift_ranking_weekly", std::move(weekly)},
                                 {"gift_ranking_lifetime", std::move(overall)}});
  }
  // The screen in the window, once its ranking request has been answered,
  // or (`fromCache`) once a fresh cached ranking is shown without asking.
  void open(uint64_t channelID, bool appear = false, bool fromCache = false) {
    // Counted before the screen is made, because making it may already send the request; a count
    // taken later could miss it and the wait below would never end.
    const int asked = api_->requestCount("gift_ranking_get");
    screen_ = GiftRankingViewController::create(channelID, manager_);
    window_->setRootViewController(screen_);
    if (appear) screen_->viewDidAppear(false);
    // Both halves matter: the count can rise before the answer is in, and a ranking alone could
    // have come from the cache. With `fromCache` just the ranking is awaited.
    EXPECT_TRUE(runUntil([&] {
      return (fromCache || api_->requestCount("gift_ranking_get") > asked) && screen_->rankingInfo();
    }));
    runUntilIdle();
    // An unchanged count proves that the ranking really came from the cache and that no request
    // followed it.
    if (fromCache) EXPECT_EQ(api_->requestCount("gift_ranking_get"), asked);
    window_->layoutIfNeeded();
  }
  // 0 is the weekly list, 1 the overall one.
  uint64_t segment() const { return screen_->header()->selectedSegmentIndex(); }

  // Optional so that SetUp can build it after the base fixture and TearDown can end it before the
  // base goes.
  std::optional<testing::UITestEnvironment> ui_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<GiftRankingViewController> screen_;
};

TEST_F(GiftRankingTest, BothListsEmptyHideTheHeaderAndShowTheEmptyPageOnTheOverallSegment) {
  tolvan::testing::GalleryFonts fonts;
  setRanking(1002, json::array(), json::array());
  open(1002);
  EXPECT_TRUE(screen_->header()->isHidden());
  // Without the header the content starts at kContentTopWithoutHeader instead of below the
  // segments.
  EXPECT_EQ(screen_->contentView()->frame().origin.y, 14);
  EXPECT_FALSE(screen_->emptyPage()->isHidden());
  EXPECT_EQ(segment(), 1u);
  tolvan::testing::writeGalleryPicture(*window_, "live_gift_ranking_empty");
}

TEST_F(GiftRankingTest, AnEmptyWeekShowsTheOverallListAlsoFromAFreshCache) {
  tolvan::testing::GalleryFonts fonts;
  setRanking(1001, json::array(), entries(5));
  // The first pass gets its ranking from a request, the second from the cache, where it arrives
  // before there are views to update. Both must end in the same state.
  for (bool cachedFirst : {false, true}) {
    if (cachedFirst) {
      // Fresh in the cache: delivered while the screen is made, before its view loads.
      wait(manager_->giftRankingForChannelID(1001));
    }
    open(1001, false, cachedFirst);
    EXPECT_EQ(segment(), 1u) << cachedFirst;
    EXPECT_FALSE(screen_->overallTable()->isHidden());
    EXPECT_TRUE(screen_->weeklyTable()->isHidden());
    EXPECT_TRUE(screen_->emptyPage()->isHidden());
    EXPECT_FALSE(screen_->header()->isHidden());
    // Header top, header height and gap: the content starts at 56 when the header shows.
    EXPECT_EQ(screen_->contentView()->frame().origin.y, 12 + 32 + 12);
    EXPECT_EQ(screen_->overallTable()->numberOfRows(0), 5);
  }
  tolvan::testing::writeGalleryPicture(*window_, "live_gift_ranking_overall");
}

TEST_F(GiftRankingTest, TheWeekComesFirstUntilTheScreenAppearsThenTheViewersChoiceStays) {
  setRanking(1001, entries(3), json::array());
  setRanking(1003, entries(2), entries(4));
  open(1001);
  // Only the week has entries here, so the weekly segment is kept and its table shows.
  EXPECT_EQ(segment(), 0u);
  EXPECT_FALSE(screen_->weeklyTable()->isHidden());
  EXPECT_TRUE(screen_->emptyPage()->isHidden());
  // From here on the segment belongs to the viewer: a ranking that arrives later must not move it.
  screen_->viewDidAppear(false);
  // The viewer picks the empty overall list: the empty page shows.
  screen_->header()->setSelectedSegmentIndex(1);
  EXPECT_FALSE(screen_->emptyPage()->isHidden());
  EXPECT_TRUE(screen_->weeklyTable()->isHidden());
  // Another channel with both lists: the choice stays and the page hides.
  screen_->updateWithChannelID(1003);
  // Waits for the four overall rows of channel 1003, since rankingInfo() still holds the ranking
  // of channel 1001 and would end the wait at once.
  ASSERT_TRUE(runUntil([&] { return screen_->overallTable()->numberOfRows(0) == 4; }));
  EXPECT_EQ(segment(), 1u);
  EXPECT_TRUE(screen_->emptyPage()->isHidden());
  // The same id again asks nothing; id 0 is only stored.
  const int asked = api_->requestCount("gift_ranking_get");
  screen_->updateWithChannelID(1003);
  screen_->updateWithChannelID(0);
  // Gives a request sent by mistake the time to be counted before the counts are compared.
  runUntilIdle();
  EXPECT_EQ(api_->requestCount("gift_ranking_get"), asked);
  EXPECT_EQ(screen_->channelID(), 0u);
  // Storing id 0 leaves the rows of channel 1003 on screen.
  EXPECT_EQ(screen_->overallTable()->numberOfRows(0), 4);
}

TEST_F(GiftRankingTest, AFailedRequestWithoutCacheKeepsTheWeeklyHeaderAndTheEmptyPage) {
  // The manager is new in this test, so there is no cached ranking to fall back on. `open` cannot
  // be used, as it waits for a ranking that never comes.
  api_->setAnswer("gift_ranking_get", 500, nullptr);
  screen_ = GiftRankingViewController::create(1001, manager_);
  window_->setRootViewController(screen_);
  ASSERT_TRUE(runUntil([&] { return api_->requestCount("gift_ranking_get") > 0; }));
  runUntilIdle();
  window_->layoutIfNeeded();
  EXPECT_FALSE(screen_->rankingInfo());
  // A ranking that is not known differs from one known to be empty: there the header hides and the
  // overall segment is chosen, here the header stays on the week.
  EXPECT_FALSE(screen_->header()->isHidden());
  EXPECT_EQ(segment(), 0u);
  EXPECT_FALSE(screen_->emptyPage()->isHidden());
}

TEST_F(GiftRankingTest, ServerEntriesWithoutANicknameStillListAndReadAsADash) {
  tolvan::testing::GalleryFonts fonts;
  // A server sends the nickname empty, null or not at all for a user who set none.
  json weekly = entries(4);
  // The first three rows take one form each of a nickname that is not set; the fourth keeps "Fan
  // 4" to show that a real name is left alone.
  weekly[0].erase("nickname");
  weekly[1]["nickname"] = nullptr;
  weekly[2]["nickname"] = "";
  setRanking(1001, weekly, json::array());
  open(1001);
  // No entry may be dropped or fail the whole list because of its nickname.
  ASSERT_EQ(screen_->weeklyTable()->numberOfRows(0), 4);
  std::vector<std::string> names;
  for (int row = 0; row < 4; ++row) {
    auto* cell = dynamic_cast<GiftRankingElementCell*>(
        screen_->weeklyTable()->cellForRow(platform::ui::IndexPath::forRow(row, 0)));
    ASSERT_TRUE(cell) << row;
    names.push_back(cell->nameLabel().text());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"-", "-", "-", "Fan 4"}));
  tolvan::testing::writeGalleryPicture(*window_, "live_gift_ranking_no_nicknames");
}

TEST_F(GiftRankingTest, RowsShowMedalsAndRingsForTheFirstThreeThenNumbersAndCompactTotals) {
  const auto& app = *KWThemeManager::sharedInstance()->app();
  // One cell serves every case below, as a reused table cell would, so each update must also undo
  // what the one before it set.
  auto cell = RZElementCell::make<GiftRankingElementCell>(platform::ui::TableViewCellStyle::Default, "r");
  cell->setFrame({0, 0, 375, 60});
  KWTVGiftRankingInfo info;
  info.nickname = "Fan";
  const char* medals[] = {"live_rank_ic_first", "live_rank_ic_second", "live_rank_ic_third"};
  // Ranks count from 0: rank 0 is the first place with the first medal and the first colour pair.
  for (int64_t rank = 0; rank < 3; ++rank) {
    cell->updateWithInfo(info, rank);
    cell->layoutIfNeeded();
    EXPECT_FALSE(cell->iconRank()->isHidden());
    EXPECT_TRUE(cell->rankLabel().isHidden());
    EXPECT_EQ(cell->iconRank()->image(), platform::ui::ImageAssets::shared().named(medals[rank]));
    EXPECT_TRUE(cell->hasRankBorder());
    const auto& pair = app.live()->giftRankingColor()[static_cast<size_t>(rank)];
    ASSERT_TRUE(cell->avatarBorder()->gradient());
    EXPECT_EQ(cell->avatarBorder()->gradient()->colors,
              (std::vector<platform::ui::Color>{pair.first, pair.second}));
    // The ring is 2 points wide on each side of a 38-point border view, which leaves 38 - 2 * 2 =
    // 34 for the avatar.
    EXPECT_EQ(cell->avatar()->frame(), (platform::ui::Rect{2, 2, 34, 34}));
  }
  struct Case {
    int64_t rank;
    const char* number;
  };
  // The number shown is rank + 1 in compact form: rank 998 reads "999", while rank 999 is place
  // 1000 and reads "1.0k". Rank 3 comes right after the medal rows, so it also checks that medal
  // and ring go away.
  for (const auto& c : std::vector<Case>{{3, "4"}, {998, "999"}, {999, "1.0k"}}) {
    cell->updateWithInfo(info, c.rank);
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->iconRank()->isHidden());
    EXPECT_EQ(cell->rankLabel().text(), c.number);
    EXPECT_FALSE(cell->hasRankBorder());
    // Without a medal the border view keeps a gradient, but in the theme's plain avatar border
    // colour and only one pixel wide.
    EXPECT_EQ(cell->avatarBorder()->gradient()->colors.front(), app.avatar()->colorBorder());
    const double px = KWTheme::pixel();
    EXPECT_EQ(cell->avatar()->frame(), (platform::ui::Rect{px, px, 38 - 2 * px, 38 - 2 * px}));
  }
  struct Total {
    uint32_t crystals;
    const char* shown;
  };
  // Totals stay whole up to 999 and are shortened with one decimal in these larger cases: 1500
  // reads "1.5k".
  for (const auto& t : std::vector<Total>{{0, "0"}, {999, "999"}, {1500, "1.5k"}, {2500000, "2.5M"}}) {
    info.crystals = t.crystals;
    cell->updateWithInfo(info, 5);
    EXPECT_EQ(cell->crystalLabel().text(), t.shown);
  }
  // The cell itself turns an empty nickname into a dash, and an avatar string that is no URL
  // leaves the default picture.
  info.nickname.clear();
  info.avatar = "not a url";
  cell->updateWithInfo(info, 0);
  EXPECT_EQ(cell->nameLabel().text(), "-");
  EXPECT_EQ(cell->avatar()->image(), app.avatar()->iconDefault());
  // Asked for a width of 1, the row is still 60 high, the height given to the cell above.
  EXPECT_EQ(std::make_shared<GiftRankingElement>(info, 0)->requiredHeightForWidth(1), 60);
}

}  // namespace
}  // namespace tolvan
