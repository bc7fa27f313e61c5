// The team pages on the 375 x 667 test phone with the fixed-metric font,
// against the devserver's tournament service: the member rows' buttons and
// frames, the live channel a member names, the team page's scroll reports,
// the team screen's banner between its full height and the 64-point bar,
// its fades and title places, and the ways out of a member row. A gallery
// writes the team screen for eyes.
#include <gtest/gtest.h>

#include "devserver/TournamentService.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/webimage/WebImageManager.h"
#include "tournaments/data/KWTournamentTestFixture.h"
#include "tournaments/screens/KWTournamentScreenTestFixture.h"
#include "tournaments/team/KWTournamentTeamInfoBanner.h"
#include "tournaments/team/KWTournamentTeamInfoHeaderElement.h"
#include "tournaments/team/KWTournamentTeamInfoViewController.h"
#include "tournaments/team/KWTournamentTeamMemberElement.h"
#include "tournaments/team/TournamentTeamDetailsDatasource.h"
#include "tournaments/team/TournamentTeamDetailsViewController.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/views/KWRoundIconView.h"
#include "ui/views/KWSegmentedViewController.h"

namespace tolvan::testing {
namespace {

using devserver::TournamentService;

// Builds a member with a fixed nickname, so cases vary only by assist address, channel, name and
// position. The channel stays an optional double, as the data holds it, which lets a case pass
// fractions and negative numbers.
KWTournamentTeamMember teamMember(std::string assist, std::optional<double> channel,
                                  std::string name = "Aino", std::string position = "Mid") {
  KWTournamentTeamMember m;
  m.nickname = "Red1";
  m.name = std::move(name);
  m.position = std::move(position);
  m.assistURL = std::move(assist);
  m.tarpoChannelID = channel;
  return m;
}

// Fixture for the team pages: it logs what the screens ask their services to open, lays out single
// row cells without a table, and opens the whole team screen inside a navigation stack. The
// context handed to that screen is inherited from the base fixture, so SetUp() has to run before
// openTeam().
class KWTournamentTeamTest : public KWTournamentScreenTest {
 protected:
  void SetUp() override {
    // The base goes first: services_ is inherited, and the callbacks are hung on it afterwards.
    // Both write to one log, so a test can check the order across live channels and web pages.
    KWTournamentScreenTest::SetUp();
    services_->onOpenLiveChannel = [this](uint64_t id) { opened_.push_back("live " + std::to_string(id)); };
    services_->onOpenWebPage = [this](const std::string& url) { opened_.push_back("web " + url); };
  }
  // A member row's cell laid out at the phone's width.
  std::shared_ptr<KWTournamentTeamMemberElementCell> memberCell(const KWTournamentTeamMember& member) {
    auto cell = RZElementCell::make<KWTournamentTeamMemberElementCell>(
        platform::ui::TableViewCellStyle::Default, "member");
    cell->setFrame({0, 0, 375, KWTournamentTeamMemberElement::kHeight});
    cell->setTeamMember(member);
    cell->layoutIfNeeded();
    return cell;
  }
  std::shared_ptr<KWTournamentTeamInfoViewController> openTeam(uint64_t teamID) {
    auto screen = KWTournamentTeamInfoViewController::initWithGameID(7, teamID, context_);
    // An empty controller is the root and the team screen is pushed on top, so the stack holds two
    // and the back button has something to return to.
    nav_ = KWNavigationViewController::create(std::make_shared<platform::ui::ViewController>());
    window_->setRootViewController(nav_);
    window_->makeKeyAndVisible();
    nav_->pushViewController(screen, false);
    settle();
    return screen;
  }

  std::shared_ptr<platform::ui::NavigationController> nav_;
  std::vector<std::string> opened_;
};

// Channels are doubles, so the cases probe what a uint64_t cannot take. 18446744073709551616 is 2
// to the 64th, one past the largest uint64_t, and must give none; 9007199254740992 is 2 to the
// 53rd, which a double holds exactly, so it comes through unchanged.
TEST_F(KWTournamentTeamTest, LiveChannelIsAWholeNonZeroID) {
  for (auto [channel, expected] : std::vector<std::pair<std::optional<double>, std::optional<uint64_t>>>{
           {std::nullopt, std::nullopt},
           {0.0, std::nullopt},
           {1001.0, 1001},
           {1.5, std::nullopt},
           {-3.0, std::nullopt},
           {18446744073709551616.0, std::nullopt},
           {9007199254740992.0, 9007199254740992u}}) {
    EXPECT_EQ(kwTournamentMemberLiveChannel(teamMember("", channel)), expected) << channel.value_or(-99);
  }
}

// The right button takes the assist page if there is one and otherwise the live channel; the left
// button shows only when both exist. A page with channel 1001 gives Assist on the right and the
// left button shown; a page with channel 0 leaves the left one hidden.
TEST_F(KWTournamentTeamTest, MemberRowButtonsFollowAssistPageAndChannel) {
  struct Case {
    const char* name;
    std::string assist;
    std::optional<double> channel;
    bool right;
    const char* rightTitle;
    bool left;
  };
  // The live button shows only for a channel other than 0.
  const Case cases[] = {
      {"neither", "", std::nullopt, false, "Live", false},
      {"channel only", "", 1001.0, true, "Live", false},
      {"channel 0 only", "", 0.0, false, "Live", false},
      {"page only", "https://www.tolvan.test/assist/3", std::nullopt, true, "Assist", false},
      {"page and channel", "https://www.tolvan.test/assist/1", 1001.0, true, "Assist", true},
      {"page and channel 0", "https://www.tolvan.test/assist/5", 0.0, true, "Assist", false},
  };
  for (const auto& c : cases) {
    auto cell = memberCell(teamMember(c.assist, c.channel));
    EXPECT_EQ(!cell->btnRight().isHidden(), c.right) << c.name;
    // The title is checked for hidden buttons too: without a page it reads Live even when no
    // channel lets the button show.
    EXPECT_EQ(cell->btnRight().titleLabel()->text(), c.rightTitle) << c.name;
    EXPECT_EQ(!cell->btnLeft().isHidden(), c.left) << c.name;
    EXPECT_EQ(!cell->liveAssistDivider().isHidden(), c.left) << c.name;
  }
}

// The frames are checked as a chain from the right edge: the right button ends at 375 - 15 = 360,
// the divider starts 15 points before that button, and the left button ends 15 points before the
// divider. Vertical centres are at 45, half the row's 90 points.
TEST_F(KWTournamentTeamTest, MemberRowFramesAndTexts) {
  auto cell = memberCell(teamMember("https://www.tolvan.test/assist/1", 1001.0));
  const auto right = cell->btnRight().frame(), left = cell->btnLeft().frame();
  const auto divider = cell->liveAssistDivider().frame();
  EXPECT_DOUBLE_EQ(right.maxX(), 375 - 15);
  EXPECT_DOUBLE_EQ(right.midY(), 45);
  EXPECT_DOUBLE_EQ(divider.minX(), right.minX() - 15);
  EXPECT_EQ(divider.height(), 14);
  EXPECT_DOUBLE_EQ(left.maxX(), divider.minX() - 15);
  EXPECT_EQ(cell->avatar().frame(), (platform::ui::Rect{12, 22, 46, 46}));
  // 58 is the avatar's right edge, 12 + 46, and the text starts 12 points after it, at 70. The 20
  // is the gap kept before the left button, so the container ends at left.minX() - 20.
  const double textWidth = left.minX() - 20 - 58 - 12;
  const auto container = cell->contentContainer().frame();
  EXPECT_DOUBLE_EQ(container.minX(), 70);
  EXPECT_DOUBLE_EQ(container.width(), textWidth);
  EXPECT_DOUBLE_EQ(container.midY(), 45);
  const auto nickname = cell->lblNickname().frame(), badge = cell->containerPosition().frame();
  EXPECT_DOUBLE_EQ(badge.minX(), nickname.maxX() + 9);
  EXPECT_DOUBLE_EQ(cell->lblName().frame().minY(), nickname.maxY() + 10);
  EXPECT_EQ(cell->lblName().text(), "Name: Aino");
  // Hidden buttons keep their frames: the text is as wide with or without them.
  auto live = memberCell(teamMember("", 1001.0));
  auto bare = memberCell(teamMember("", std::nullopt, "", ""));
  EXPECT_FALSE(live->btnRight().isHidden());
  EXPECT_DOUBLE_EQ(bare->contentContainer().frame().width(), live->contentContainer().frame().width());
  EXPECT_EQ(bare->lblName().text(), "Name: -");
  EXPECT_TRUE(bare->containerPosition().isHidden());
}

TEST_F(KWTournamentTeamTest, DetailsPageScrollReports) {
  struct Recorder : TournamentTeamDetailsDatasourceDelegate {
    void tournamentTeamDetailsDatasourceDidScroll(TournamentTeamDetailsDatasource&, double d) override {
      distances.push_back(d);
    }
    std::vector<double> distances;
  };
  // The datasource holds its delegate weakly, so this pointer keeps the recorder alive through the
  // test.
  auto recorder = std::make_shared<Recorder>();
  auto table = std::make_shared<platform::ui::TableView>(platform::ui::Rect{0, 0, 375, 400},
                                                         platform::ui::TableViewStyle::Plain);
  auto ds = TournamentTeamDetailsDatasource::initWithTableView(table, {});
  ds->setDelegate(recorder);
  // The offset is set before the callback because the datasource reads it from the table and takes
  // no position as an argument.
  auto at = [&](double y) {
    table->setContentOffset({0, y});
    ds->scrollViewDidScroll(*table);
  };
  table->setContentSize({375, 1000});  // bottom limit 600
  ds->scrollViewWillBeginDragging(*table);
  at(30);
  at(80);
  at(700);  // past the bottom: nothing, and the bottom is remembered
  at(650);
  ds->scrollViewDidEndDragging(*table, false);
  at(500);  // a scroll after the drag has ended reports nothing
  // The drag starts at 0: offset 30 reports 30, and 80 reports 80 - 30 = 50. Offsets 700 and 650
  // lie past the limit of 1000 - 400 = 600, so neither adds an entry.
  EXPECT_EQ(recorder->distances, (std::vector<double>{30, 50}));
  recorder->distances.clear();
  // Pulled down past the top: one distance back to the top, nothing while it bounces.
  table->setContentOffset({0, 200});
  ds->scrollViewWillBeginDragging(*table);
  at(-40);
  at(-60);
  // With deceleration to follow, the end of the drag leaves tracking on, so the -10 below is still
  // handled; it counts as 0, the same as the stored top, and reports nothing.
  ds->scrollViewDidEndDragging(*table, true);
  at(-10);
  ds->scrollViewDidEndDecelerating(*table);
  EXPECT_EQ(recorder->distances, (std::vector<double>{-200}));
  recorder->distances.clear();
  // Content shorter than the table never reports a drag up.
  table->setContentSize({375, 300});
  table->setContentOffset({0, 0});
  ds->scrollViewWillBeginDragging(*table);
  // The limit is 300 - 400 = -100, so both offsets lie past the bottom, and step() stores the
  // limit without a distance.
  at(20);
  at(45);
  ds->scrollViewDidEndDragging(*table, false);
  EXPECT_TRUE(recorder->distances.empty());
}

TEST_F(KWTournamentTeamTest, DetailsPageRowsAndMemberTaps) {
  auto screen = openTeam(TournamentService::kFirstTeamID);
  auto page = screen->teamDetailsVC();
  ASSERT_TRUE(runUntil([&] { return page->team().has_value(); }));
  settle();
  const auto& sections = page->datasource()->rootElement()->sections();
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0]->rows().size(), 1u);
  ASSERT_EQ(sections[1]->rows().size(), 6u);  // the title row and five members
  auto* header = dynamic_cast<KWTournamentTeamInfoHeaderElement*>(sections[1]->rows()[0].get());
  ASSERT_TRUE(header);
  EXPECT_EQ(header->title(), "Members");
  EXPECT_EQ(screen->title(), "Red Foxes");
  EXPECT_EQ(screen->banner()->titleLb().text(), "Red Foxes");
  // The members' buttons: both, the channel, the page, neither, channel 0 beside a page.
  auto member = [&](size_t i) {
    // Row 0 is the title, so member i sits at row i + 1.
    return std::dynamic_pointer_cast<KWTournamentTeamMemberElement>(sections[1]->rows()[i + 1]);
  };
  // The page's handlers are called directly, past the buttons, so taps on buttons the rows would
  // hide are covered too. Of the seven taps four open something: member 3 has neither target and
  // member 4 names channel 0.
  page->tournamentTeamMemberElementDidTapLive(*member(0));
  page->tournamentTeamMemberElementDidTapAssist(*member(0));
  page->tournamentTeamMemberElementDidTapLive(*member(1));
  page->tournamentTeamMemberElementDidTapAssist(*member(2));
  page->tournamentTeamMemberElementDidTapLive(*member(3));
  page->tournamentTeamMemberElementDidTapAssist(*member(3));
  page->tournamentTeamMemberElementDidTapLive(*member(4));  // channel 0 opens nothing
  EXPECT_EQ(opened_, (std::vector<std::string>{"live 1001", "web " + TournamentService::assistURL(1),
                                               "live 1001", "web " + TournamentService::assistURL(3)}));
}

TEST_F(KWTournamentTeamTest, BannerCollapsesToTheBarAndBack) {
  auto screen = openTeam(TournamentService::kFirstTeamID);
  ASSERT_TRUE(runUntil([&] { return screen->teamDetailsVC()->team().has_value(); }));
  settle();
  auto& banner = *screen->banner();
  const double full = 375 / 1.77;
  EXPECT_DOUBLE_EQ(banner.frame().height(), full);
  EXPECT_DOUBLE_EQ(screen->segmentedVC()->view()->frame().minY(), full);
  ASSERT_EQ(screen->segmentedVC()->segmentVCs().size(), 2u);
  EXPECT_EQ(screen->segmentedVC()->segmentVCs()[0]->title(), "Introduction");
  EXPECT_EQ(screen->segmentedVC()->segmentVCs()[1]->title(), "Schedule");

  // The segment area's top must follow the banner's bottom edge, here about 211.9 - 40 = 171.9
  // points.
  screen->segmentControllersDidScroll(40);
  EXPECT_DOUBLE_EQ(banner.frame().height(), full - 40);
  EXPECT_DOUBLE_EQ(screen->segmentedVC()->view()->frame().minY(), full - 40);
  EXPECT_DOUBLE_EQ(screen->minBannerHeight(), 64);
  EXPECT_DOUBLE_EQ(screen->maxBannerHeight(), full);
  EXPECT_EQ(banner.currentState(), 0);
  // Progress 0.4 counts as collapsed: the title hides and jumps into the bar.
  const double at04 = 64 + 0.4 * (full - 64);
  // Progress runs from 0 at 64 points to 1 at the full height, so 0.4 is a height of about 123.1.
  // The extra 1e-7 scrolls a hair further, so that rounding cannot leave the progress just above
  // 0.4 and the banner in state 0; the checks below allow 1e-6 for it.
  screen->segmentControllersDidScroll(banner.frame().height() - at04 + 1e-7);
  EXPECT_NEAR(banner.progress(), 0.4, 1e-6);
  EXPECT_EQ(banner.currentState(), 1);
  EXPECT_NEAR(banner.titleLb().alpha(), 0, 1e-6);
  EXPECT_NEAR(banner.roundIconView().alpha(), 0.4, 1e-6);
  EXPECT_NEAR(banner.titleLb().frame().midY(), at04 / 2 + 10, 1e-6);
  // Far past the bar: the 64-point floor, the title fully shown in the bar.
  screen->segmentControllersDidScroll(500);
  // Only about 59 points were left above the bar, so the clamp decides the height and the values
  // here can be compared exactly.
  EXPECT_DOUBLE_EQ(banner.frame().height(), 64);
  EXPECT_EQ(banner.progress(), 0);
  EXPECT_EQ(banner.titleLb().alpha(), 1);
  EXPECT_EQ(banner.roundIconView().alpha(), 0);
  screen->segmentControllersDidScroll(10);  // already collapsed: nothing
  EXPECT_DOUBLE_EQ(banner.frame().height(), 64);
  // Back down by the reported distances, never past the full height.
  screen->segmentControllersDidScroll(-30);
  // 64 + 30 = 94: the 10 points scrolled while already collapsed were dropped and are not made up
  // for on the way back.
  EXPECT_DOUBLE_EQ(banner.frame().height(), 94);
  screen->segmentControllersDidScroll(-1000);
  EXPECT_DOUBLE_EQ(banner.frame().height(), full);
  EXPECT_EQ(banner.currentState(), 0);
  EXPECT_EQ(banner.titleLb().alpha(), 1);
  EXPECT_DOUBLE_EQ(banner.titleLb().frame().minY(), banner.roundIconView().frame().maxY() + 18);
  EXPECT_DOUBLE_EQ(screen->segmentedVC()->view()->frame().minY(), full);

  // The back button pops the screen.
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(driver.tapAccessibilityId(KWTournamentTeamInfoViewController::kBackButtonID));
  // Gives the pop time to finish before the controllers are counted; the one left is the empty
  // root from openTeam().
  advance(std::chrono::seconds(1));
  settle();
  EXPECT_EQ(nav_->viewControllers().size(), 1u);
}

TEST_F(KWTournamentTeamTest, TeamWithoutIconShowsTheDefaultTeamPicture) {
  auto banner = KWTournamentTeamInfoBanner::create({0, 0, 375, 212});
  banner->setContents("", "Nameless");
  // The picture need not be there as soon as setContents() returns, so the test polls for it
  // before comparing it with the named asset.
  ASSERT_TRUE(runUntil([&] { return banner->roundIconView().iconImageView()->image() != nullptr; }));
  EXPECT_EQ(banner->roundIconView().iconImageView()->image(),
            platform::ui::ImageAssets::shared().named(KWTournamentTeamInfoBanner::kDefaultTeamImage));
}

TEST_F(KWTournamentTeamTest, GalleryOfTheTeamScreen) {
  for (KWThemeType type : {KWThemeTypeLight, KWThemeTypeDark}) {
    // The theme is set before the screen is built, and each round opens a new screen, so both are
    // drawn from the start in their own theme.
    ui_->themes->setCurrentThemeType(type);
    GalleryFonts fonts;
    auto screen = openTeam(TournamentService::kFirstTeamID);
    ASSERT_TRUE(runUntil([&] { return screen->teamDetailsVC()->team().has_value(); }));
    waitForPictures();
    advance(std::chrono::seconds(1));
    settle();
    writeGalleryPicture(*window_, "tournament_team");
  }
}

}  // namespace
}  // namespace tolvan::testing
