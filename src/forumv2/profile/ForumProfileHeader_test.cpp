// The forum profile header and its rank pop-up: the fixed height, the rank
// chosen for the selected game, which pop-up the info tap opens, the game
// chooser, the pop-up's two layouts, and each rank's look in pictures.
#include <gtest/gtest.h>

#include "forumv2/profile/ForumProfileHeader.h"
#include "forumv2/profile/ForumProfilePopupDetailViewController.h"
#include "forumv2/profile/ForumProfileRankContentViews.h"
#include "forumv2/profile/ForumV2ProfileTestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "ui/GalleryTestSupport.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWPopoverController.h"

namespace tolvan {
namespace {

using nlohmann::json;

// Stands in for the header's owner. Each callback adds one short text to `calls`, so a test can
// check the order as well as the number of callbacks. The screens are kept as shared pointers, so
// a pop-up outlives the callback and can be inspected afterwards.
class HeaderDelegateRecorder : public ForumProfileHeaderDelegate {
 public:
  void forumProfileHeaderDidTapBack(ForumProfileHeader&) override { calls.push_back("back"); }
  void forumPorfileHeaderDidUpdateSelectedGame(ForumProfileHeader&, uint32_t game) override {
    calls.push_back("game " + std::to_string(game));
  }
  void forumPorfileHeaderDidRequirePresentViewController(ForumProfileHeader&,
                                                         std::shared_ptr<KWViewController> screen) override {
    calls.push_back("present");
    presented.push_back(std::move(screen));
  }
  void forumProfileHeaderDidRequireDismiss(ForumProfileHeader&) override { calls.push_back("dismiss"); }
  std::vector<std::string> calls;
  std::vector<std::shared_ptr<KWViewController>> presented;
};

class ForumProfileHeaderTest : public testing::ForumV2ProfileTest {
 protected:
  // Builds a header for user 42, sizes it to its own fixed height at 375 points wide and lays it
  // out, so frames can be read at once. With no hub given, or an expired one, the fixture's hub is
  // used.
  std::shared_ptr<ForumProfileHeader> makeHeader(uint32_t game, std::weak_ptr<KWClientStream> hub = {}) {
    auto header = ForumProfileHeader::create(
        KWScreenContext::of(hub.expired() ? std::weak_ptr<KWClientStream>(hub_) : hub), 42, game, delegate_);
    header->setFrame({0, 0, 375, ForumProfileHeader::forumProfileHeaderTitleBarHeight()});
    header->layoutIfNeeded();
    return header;
  }
  // A falsy result from `fv2Decode` counts as success here. A failed decode is recorded as a
  // non-fatal failure and whatever was filled in is still returned, so the test goes on.
  static ForumProfile decoded(const json& j) {
    ForumProfile p;
    EXPECT_FALSE(fv2Decode(j, p, DecodeContext()));
    return p;
  }
  std::shared_ptr<HeaderDelegateRecorder> delegate_ = std::make_shared<HeaderDelegateRecorder>();
};

// The sum is 44 + 130 + 77 = 251, plus half a point for the pixel line and 20 for the status bar:
// 271.5. A reported height of 0 gives the same total, while 44 replaces the 20 and gives 295.5.
TEST_F(ForumProfileHeaderTest, HeightIsFixedWithTwentyPointsForAStatusBarThatReportsNone) {
  EXPECT_DOUBLE_EQ(ForumProfileHeader::forumProfileHeaderTitleBarHeight(), 271.5);
  auto metrics = platform::ui::ScreenMetrics::phone375x667();
  metrics.statusBarHeight = 0;
  platform::ui::Screen::main().setMetrics(metrics);
  EXPECT_DOUBLE_EQ(ForumProfileHeader::forumProfileHeaderTitleBarHeight(), 271.5);
  metrics.statusBarHeight = 44;
  platform::ui::Screen::main().setMetrics(metrics);
  EXPECT_DOUBLE_EQ(ForumProfileHeader::forumProfileHeaderTitleBarHeight(), 295.5);
}

TEST_F(ForumProfileHeaderTest, TheRankOfTheSelectedGameAndWhatTheInfoTapOpens) {
  auto header = makeHeader(7);
  // A reference into the header's own table, so the header must live as long as the cases use it.
  const auto& table = header->profileRankInfo().rankArr;
  ASSERT_EQ(table.size(), 5u);
  // Before any profile: "0", the default look, the overview on a tap.
  EXPECT_EQ(header->lblLevelValue().text(), "0");
  EXPECT_EQ(header->lblRank().text(), "Details");
  struct Case {
    json forumTag;  // null: no forum figures
    std::string rankText;
    bool overview;
  };
  // The tags sit on both edges of the five-entry table. Index 0 has a title of its own but still
  // opens the overview, because a single rank needs an index of at least 1. 4 is the last valid
  // index, 5 is one past the end, and -1 and a missing tag have no entry.
  const Case cases[] = {
      {0, localizedPhraseForKey(table[0].rankInfo.title), true},
      {1, localizedPhraseForKey(table[1].rankInfo.title), false},
      {4, localizedPhraseForKey(table[4].rankInfo.title), false},
      {5, "Details", true},
      {-1, "Details", true},
      {nullptr, "Details", true},
  };
  for (const auto& c : cases) {
    // A null tag is built as 0 first, since the entry needs some number, and then the whole
    // `forum_stats` object is erased. That makes "no figures" a different input from "rank 0",
    // which keeps its level and reputation.
    json entry = game("Puzzle Night", 7, c.forumTag.is_null() ? 0 : c.forumTag.get<int64_t>(), 701);
    if (c.forumTag.is_null()) entry.erase("forum_stats");
    header->updateProfile(decoded(profile("aino", json::array({entry}))));
    EXPECT_EQ(header->lblRank().text(), c.rankText) << c.forumTag;
    EXPECT_EQ(header->lblLevelValue().text(), c.forumTag.is_null() ? "0" : "3") << c.forumTag;
    EXPECT_EQ(header->lblReputationValue().text(), c.forumTag.is_null() ? "0" : "107") << c.forumTag;
    if (c.rankText == "Details") {
      EXPECT_EQ(header->shownRank().rankUIAssets.badgeURL, "profile_medal_default");
    }
    // Emptied for each case, so that the count of one below belongs to this tap alone.
    delegate_->presented.clear();
    header->didTapInfo();
    ASSERT_EQ(delegate_->presented.size(), 1u);
    auto* popup = dynamic_cast<ForumProfilePopupDetailViewController*>(delegate_->presented[0].get());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->isGeneral(), c.overview) << c.forumTag;
    // The table lookup runs only for tags 1 and 4, so the conversion to an unsigned index never
    // meets -1 or null.
    if (!c.overview) {
      EXPECT_EQ(popup->rankInfo(), table.at(c.forumTag.get<size_t>()));
    }
  }
  // A game the profile does not have: the title stays, zeros, the default look.
  header->updateGame(9);
  // The profile names game 7 only, so there is no name to put in place of the old one for game 9.
  EXPECT_EQ(header->lblTitle().text(), "Puzzle Night");
  EXPECT_EQ(header->lblLevelValue().text(), "0");
  EXPECT_EQ(header->lblRank().text(), "Details");
}

// Each rank's look and the default one carry the header's white names and
// rank by day and by night: their gradients and badges are pictures under
// white text.
TEST_F(ForumProfileHeaderTest, EveryRankLookCarriesTheWhiteTextLegibly) {
  testing::GalleryFonts fonts;
  auto themes = KWThemeManager::sharedInstance();
  for (auto theme : {KWThemeTypeLight, KWThemeTypeDark}) {
    themes->setCurrentThemeType(theme);
    // -1 lies outside the table and so yields the default look; 0 to 4 are the five entries.
    for (const int64_t tag : {-1, 0, 1, 2, 3, 4}) {
      SCOPED_TRACE(tag);
      // A new header is made after each theme change, so no picture carries over colours or rank
      // from the one before.
      auto header = makeHeader(7);
      header->updateProfile(decoded(profile("aino", json::array({game("Puzzle Night", 7, tag, 701)}))));
      testing::writeGalleryPicture(
          *header, "forum_profile_header_rank_" + (tag < 0 ? std::string("default") : std::to_string(tag)));
    }
  }
  // The theme manager is a shared instance, so the light theme is put back for the tests that
  // follow.
  themes->setCurrentThemeType(KWThemeTypeLight);
}

TEST_F(ForumProfileHeaderTest, WithNoRankTableTheInfoTapOpensNothing) {
  // The null manager has to be installed before the header is made, because the header takes its
  // rank table from the hub at creation.
  KWTestHub::install<ForumProfileManager>(*hub_, std::shared_ptr<ForumProfileManager>());
  auto header = makeHeader(7);
  EXPECT_TRUE(header->profileRankInfo().rankArr.empty());
  // Tag 0 would have an entry in the usual table. Here the count is 0, so even the first index is
  // out of range and the default entry shows.
  header->updateProfile(decoded(profile("aino", json::array({game("Puzzle Night", 7, 0, 701)}))));
  EXPECT_EQ(header->lblRank().text(), "Details");
  header->didTapInfo();
  EXPECT_TRUE(delegate_->presented.empty());
}

TEST_F(ForumProfileHeaderTest, TheChooserOpensForTwoGamesAndAPickIsReported) {
  auto header = makeHeader(7);
  // One game: no drop-down and no chooser.
  header->updateProfile(decoded(profile("aino", json::array({game("Puzzle Night", 7, 1, 701)}))));
  header->layoutIfNeeded();
  // The drop-down is put away by giving it an empty frame, so the layout pass above must run
  // before this check.
  EXPECT_EQ(header->iconDropDown().frame().size, (platform::ui::Size{0, 0}));
  header->didTapTitle();
  EXPECT_TRUE(delegate_->calls.empty());
  // Two entries of one game: the drop-down shows, yet there is nothing to choose.
  header->updateProfile(decoded(
      profile("aino", json::array({game("Puzzle Night", 7, 1, 701), game("Puzzle Night", 7, 2, 701)}))));
  header->layoutIfNeeded();
  EXPECT_GT(header->iconDropDown().frame().width(), 0);
  EXPECT_DOUBLE_EQ(header->iconDropDown().frame().x(), header->lblTitle().frame().maxX() + 4);
  // The later entry of the game counts.
  EXPECT_EQ(header->lblRank().text(),
            localizedPhraseForKey(header->profileRankInfo().rankArr[2].rankInfo.title));
  header->didTapTitle();
  EXPECT_TRUE(delegate_->calls.empty());

  header->updateProfile(decoded(
      profile("aino", json::array({game("Star Racers", 8, 4, 801), game("Puzzle Night", 7, 1, 701)}))));
  header->didTapTitle();
  // Neither of the two earlier taps left a call behind, so this list holds just the one from the
  // tap above.
  ASSERT_EQ(delegate_->calls, std::vector<std::string>{"present"});
  ASSERT_TRUE(dynamic_cast<KWPopoverController*>(delegate_->presented[0].get()));
  (void)header->chooseGamePopover()->view();
  auto& rows = header->chooseGameDatasource()->rootElement()->sections().at(0)->rows();
  ASSERT_EQ(rows.size(), 2u);
  auto* first = dynamic_cast<KWLabelElement*>(rows[0].get());
  auto* second = dynamic_cast<KWLabelElement*>(rows[1].get());
  // The profile lists game 8 first, yet game 7 heads the chooser: the names are kept in a map
  // ordered by game ID, not in profile order.
  EXPECT_EQ(first->title(), std::optional<std::string>("Puzzle Night"));
  // The selected game's row is highlighted and the other has the plain text colour.
  EXPECT_EQ(first->titleColor(), currentAppTheme()->common()->highlightContentColor());
  EXPECT_EQ(second->titleColor(), currentAppTheme()->common()->primaryTextColor());
  // Picks the row through the element's own selection handler, the path a tap in the table takes,
  // instead of calling `selectGame` directly.
  second->selectedCellForTableView(*header->chooseGamePopover()->tableView());
  settle();
  // The owner hears of the new game before it is asked to close the chooser.
  EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"present", "game 8", "dismiss"}));
  // A pick changes `selectedGame`, unlike `updateGame`, which only changes what is shown.
  EXPECT_EQ(header->selectedGame(), 8u);
  EXPECT_EQ(header->lblTitle().text(), "Star Racers");
  EXPECT_EQ(header->lblRank().text(),
            localizedPhraseForKey(header->profileRankInfo().rankArr[4].rankInfo.title));

  // No profile after one: the texts stay, the chooser no longer opens.
  header->updateProfile(std::nullopt);
  EXPECT_EQ(header->lblTitle().text(), "Star Racers");
  // The emptied name map is what leaves the title tap with nothing to offer, although the old
  // title is still on screen.
  EXPECT_TRUE(header->gameNameMap().empty());
  delegate_->calls.clear();
  header->didTapTitle();
  EXPECT_TRUE(delegate_->calls.empty());
}

TEST_F(ForumProfileHeaderTest, TheOverviewRowSharesItsWidthAndTheRankPopupFramesItsName) {
  auto manager = hub_->manager<ForumProfileManager>();
  // A copy of the table, used both to build the pop-up and to check its texts and badge count.
  const auto table = manager->profileRankInfo();
  auto overview = ForumProfilePopupDetailViewController::create(table);
  nav_->presentViewController(overview, false);
  settle();
  overview->view()->layoutIfNeeded();
  // The card: 74 narrower than the screen, centred; the close button 28 under it.
  const auto card = overview->container().frame();
  EXPECT_DOUBLE_EQ(card.x(), 37);
  EXPECT_DOUBLE_EQ(card.width(), 301);
  EXPECT_DOUBLE_EQ(card.midY(), 667.0 / 2);
  EXPECT_DOUBLE_EQ(overview->btnDismiss().frame().y(), overview->contentContainer().frame().maxY() + 28);
  EXPECT_EQ(overview->lblContent().textAlignment(), platform::ui::TextAlignment::Left);
  auto* content = dynamic_cast<OverallRankContentView*>(overview->bannerContent().get());
  ASSERT_TRUE(content);
  EXPECT_EQ(content->lblTitle().text(), localizedPhraseForKey(table.rankArr[0].rankInfo.title));
  const auto& badges = content->rankViewArr();
  // The first entry supplies the overview's title and gets no badge, so five entries give four
  // badges.
  ASSERT_EQ(badges.size(), table.rankArr.size() - 1);
  EXPECT_DOUBLE_EQ(badges.front()->frame().x(), 5);
  EXPECT_DOUBLE_EQ(badges.back()->frame().maxX(), 301 - 5);
  // Equal badges overlap their neighbours by 26 points and fill the card between the 5-point
  // margins. With four badges of width w, 4w - 3 * 26 = 291, so w is 92.25.
  for (size_t i = 1; i < badges.size(); ++i) {
    EXPECT_DOUBLE_EQ(badges[i]->frame().width(), badges[0]->frame().width());
    EXPECT_DOUBLE_EQ(badges[i - 1]->frame().maxX() - badges[i]->frame().x(), 26);
  }
  pictures("forum_profile_rank_overview");
  // The overview has to be gone before the second pop-up is presented on the same navigation
  // controller.
  overview->tappedDismiss();
  settle();
  EXPECT_FALSE(nav_->presentedViewController());

  // A table of one entry: the title bars and no badges.
  OverallRankContentView single(GameForumProfileRankInfo{{table.rankArr[0]}});
  EXPECT_TRUE(single.rankViewArr().empty());

  // One rank: its name between the divider and its mirror, 7 points off; the text centred.
  auto popup = ForumProfilePopupDetailViewController::create(table.rankArr[4]);
  nav_->presentViewController(popup, false);
  settle();
  popup->view()->layoutIfNeeded();
  auto* rank = dynamic_cast<RankContentView*>(popup->bannerContent().get());
  ASSERT_TRUE(rank);
  // Without the divider's picture the spacing checks below would say nothing about the pair, so
  // the test stops here.
  ASSERT_TRUE(rank->ivRight().image());
  EXPECT_DOUBLE_EQ(rank->ivRight().frame().x(), rank->lblTitle().frame().maxX() + 7);
  EXPECT_DOUBLE_EQ(rank->ivLeft().frame().maxX(), rank->lblTitle().frame().x() - 7);
  EXPECT_EQ(rank->ivLeft().image()->orientation(), platform::ui::ImageOrientation::UpMirrored);
  // The name overlaps the lowest 12 points of the badge's frame.
  EXPECT_DOUBLE_EQ(rank->lblTitle().frame().y(), rank->ivBadge().frame().maxY() - 12);
  EXPECT_EQ(popup->lblContent().textAlignment(), platform::ui::TextAlignment::Center);
  pictures("forum_profile_rank_popup");
}

}  // namespace
}  // namespace tolvan
