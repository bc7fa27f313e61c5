// The tournament pages on the 375 x 667 test phone with the fixed-metric
// font, against the devserver's tournament service: the page list per
// tournament, http(s) pages only, an equal record changing nothing, the
// banner's half-speed collapse to the 64-point bar with its fades (picture
// and icon forms), a refresh, a failed load. A gallery writes the
// tournament screens for eyes.
#include <gtest/gtest.h>

#include "devserver/Faults.h"
#include "devserver/LivePictures.h"
#include "devserver/TournamentService.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/webimage/WebImageManager.h"
#include "tournaments/data/KWTournamentTestFixture.h"
#include "tournaments/info/KWTournamentBanner.h"
#include "tournaments/info/KWTournamentBannerElement.h"
#include "tournaments/info/KWTournamentDetailViewController.h"
#include "tournaments/info/KWTournamentInfoViewController.h"
#include "tournaments/info/KWTournamentLeaderBoardElement.h"
#include "tournaments/screens/KWTournamentScreenTestFixture.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWRoundIconView.h"
#include "ui/views/KWSegmentedViewController.h"

namespace tolvan::testing {
namespace {

using devserver::TournamentService;

// Replaces the maker of web pages with one that notes the address and returns a blank screen.
// Tests can then check which addresses became pages, and in what order, without loading them.
class KWTournamentInfoTest : public KWTournamentScreenTest {
 protected:
  void SetUp() override {
    KWTournamentScreenTest::SetUp();
    services_->onMakeWebPage = [this](const std::string& url,
                                      const std::string&) -> std::shared_ptr<platform::ui::ViewController> {
      webPages_.push_back(url);
      return KWViewController::make<KWViewController>();
    };
  }
  // Shows the detail screen inside a navigation controller in the key window, so its view loads
  // and asks for the record. The record may still be on its way at return; tests that need the
  // pages wait for segmentedVC to be set.
  std::shared_ptr<KWTournamentDetailViewController> open(uint64_t tournamentID) {
    auto screen = KWTournamentDetailViewController::initWithTournamentID(tournamentID, 7, context_);
    auto nav = KWNavigationViewController::create(screen);
    window_->setRootViewController(nav);
    window_->makeKeyAndVisible();
    settle();
    return screen;
  }
  // The screen must have its pages already, as segmentedVC is used without a check.
  static std::vector<std::string> titles(const KWTournamentDetailViewController& screen) {
    std::vector<std::string> out;
    for (const auto& page : screen.segmentedVC()->segmentVCs()) out.push_back(page->title());
    return out;
  }

  std::vector<std::string> webPages_;
};

// One screen takes the cases in turn through setTournament, so each case also checks that the
// pages of the case before are replaced.
TEST_F(KWTournamentInfoTest, PageListPerTournament) {
  struct Case {
    const char* name;
    std::string leaders, related;
    std::vector<std::string> pages;
    double header;
  };
  const Case cases[] = {
      {"no pages", "", "", {"Introduction", "Schedule"}, 41},
      {"both pages",
       "https://www.tolvan.test/tournament/1/leaders",
       "http://www.tolvan.test/tournament/1/related",
       {"Introduction", "Leader Board", "Related Info", "Schedule"},
       41},
      {"leader board only",
       "https://www.tolvan.test/l",
       "",
       {"Introduction", "Leader Board", "Schedule"},
       41},
      // The server's addresses load past the stack's check: other schemes make no page.
      {"other schemes", "javascript:alert(1)", "file:///etc/passwd", {"Introduction", "Schedule"}, 41},
  };
  auto screen = open(9999);  // not a tournament of the server: the screen stays empty
  EXPECT_FALSE(screen->segmentedVC());
  for (const auto& c : cases) {
    webPages_.clear();
    KWTournament t;
    t.tournamentID = 9999;
    // The case's name as title makes each record differ from the last one; an equal record would
    // leave the old pages in place.
    t.title = c.name;
    t.leaderBoardURL = c.leaders;
    t.relatedInfoURL = c.related;
    screen->setTournament(t);
    settle();
    EXPECT_EQ(titles(*screen), c.pages) << c.name;
    EXPECT_EQ(screen->segmentedVC()->headerHeight(), c.header) << c.name;
    EXPECT_FALSE(screen->infoVC()->showIntroHeader()) << c.name;
    // This loop passes when no page was made, so it is the title list above that proves how many
    // pages there are.
    for (const auto& url : webPages_) EXPECT_TRUE(KWTournamentDetailViewController::isPageURL(url)) << url;
    // The pages start exactly where the banner ends, with no gap or overlap.
    EXPECT_DOUBLE_EQ(screen->segmentedVC()->view()->frame().minY(), screen->banner()->frame().maxY())
        << c.name;
  }
}

// Pages are compared by pointer: the same segmentedVC means nothing was rebuilt, a new one means a
// rebuild.
TEST_F(KWTournamentInfoTest, EqualRecordChangesNothingAndRefreshForces) {
  auto screen = open(TournamentService::kTournamentWithPages);
  ASSERT_TRUE(runUntil([&] { return screen->segmentedVC() != nullptr; }));
  settle();
  EXPECT_EQ(titles(*screen),
            (std::vector<std::string>{"Introduction", "Leader Board", "Related Info", "Schedule"}));
  EXPECT_EQ(webPages_, (std::vector<std::string>{TournamentService::leaderBoardURL(501),
                                                 TournamentService::relatedInfoURL(501)}));
  auto pages = screen->segmentedVC();
  screen->setTournament(*screen->tournament());
  EXPECT_EQ(screen->segmentedVC(), pages);
  // A pull fetches anew; the unchanged record leaves every page as it is.
  const size_t before = apiRequests();
  screen->infoVC()->didPullToRefresh();
  // The count has to rise first: without this wait the check below could pass before the pull had
  // asked for anything.
  ASSERT_TRUE(runUntil([&] { return apiRequests() > before; }));
  settle();
  EXPECT_EQ(screen->segmentedVC(), pages);
  // A changed record rebuilds them.
  auto changed = *screen->tournament();
  // One differing field is enough to make the record unequal, although its ID stays the same.
  changed.tournamentDescription = "New rules.";
  screen->setTournament(changed);
  EXPECT_NE(screen->segmentedVC(), pages);
  EXPECT_EQ(screen->infoVC()->tournament().tournamentDescription, "New rules.");
  // The old pages must have left the screen's children; a count of two would mean that they were
  // still held under the new ones.
  EXPECT_EQ(screen->childViewControllers().size(), 1u);
}

// Drives the banner through the schedule's scroll callback, whose number is a step and not a
// position: steps add up from the height reached so far. Full height is 375 / 1.77, about 211.86,
// and the bar is 64, so progress runs from 1 to 0 over about 147.86 points.
TEST_F(KWTournamentInfoTest, PictureBannerCollapsesAtHalfSpeedAndFadesTheTitleIn) {
  auto screen = open(TournamentService::kTournamentWithPages);
  ASSERT_TRUE(runUntil([&] { return screen->segmentedVC() != nullptr; }));
  settle();
  auto& banner = *screen->banner();
  const double full = 375 / 1.77;
  EXPECT_FALSE(banner.roundIconView());
  EXPECT_TRUE(banner.hasBackgroundImageURL());
  ASSERT_TRUE(banner.titleLb());
  // At full height the picture stands alone and the title is fully transparent.
  EXPECT_EQ(banner.titleLb()->alpha(), 0);
  EXPECT_EQ(banner.titleLb()->text(), "Spring Cup");
  auto& schedule = *screen->calendarVC();
  screen->tournamentScheduleViewControllerDidScroll(schedule, 100);
  // A step of 100 takes 50 points off, leaving about 161.86. Progress is then 97.86 / 147.86,
  // about 0.66, and the title and the blur both stand at about 0.34.
  EXPECT_DOUBLE_EQ(banner.frame().height(), full - 50);
  EXPECT_DOUBLE_EQ(screen->minBannerHeight(), 64);
  const double p = (full - 50 - 64) / (full - 64);
  EXPECT_NEAR(banner.progress(), p, 1e-9);
  EXPECT_NEAR(banner.titleLb()->alpha(), 1 - p, 1e-9);
  EXPECT_NEAR(banner.blurView().alpha(), 1 - p, 1e-9);
  // Half of 1000 is far more than the height left, so the banner stops at the bar's 64 points and
  // the pages move up to meet it.
  screen->tournamentScheduleViewControllerDidScroll(schedule, 1000);
  EXPECT_DOUBLE_EQ(banner.frame().height(), 64);
  EXPECT_EQ(banner.titleLb()->alpha(), 1);
  EXPECT_DOUBLE_EQ(screen->segmentedVC()->view()->frame().minY(), 64);
  // A negative step opens the banner again: half of 60 is 30, and 64 + 30 is 94. The part of the
  // earlier step beyond the bar was dropped, or the banner would not move yet.
  screen->tournamentScheduleViewControllerDidScroll(schedule, -60);
  EXPECT_DOUBLE_EQ(banner.frame().height(), 94);
  // The opening is limited as well, at the first height.
  screen->tournamentScheduleViewControllerDidScroll(schedule, -1000);
  EXPECT_DOUBLE_EQ(banner.frame().height(), full);
}

// The icon form has two layouts. In state 0 the title sits under the icon and fades with progress;
// in state 1 it has moved to the bar's place and starts again from transparent. The change comes
// at progress 0.4, a height of about 64 + 59.15 = 123.15.
TEST_F(KWTournamentInfoTest, IconBannerMovesTheTitleAtProgress04) {
  auto screen = open(TournamentService::kTournamentIconOnly);
  ASSERT_TRUE(runUntil([&] { return screen->segmentedVC() != nullptr; }));
  settle();
  EXPECT_EQ(titles(*screen), (std::vector<std::string>{"Introduction", "Schedule"}));
  auto& banner = *screen->banner();
  ASSERT_TRUE(banner.roundIconView());
  EXPECT_EQ(banner.backgroundImageView().image(),
            platform::ui::ImageAssets::shared().named(KWTournamentBanner::kBackdropImage));
  const double full = 375 / 1.77;
  auto& schedule = *screen->calendarVC();
  // Just above 0.4 the title is still under the icon; at 0.4 it leaves.
  const double at04 = 64 + 0.4 * (full - 64);
  // The step is twice the wanted change because of the half speed. It stops one point above the
  // turning height, at about 124.15, where progress is about 0.407.
  screen->tournamentScheduleViewControllerDidScroll(schedule, 2 * (full - at04 - 1));
  EXPECT_GT(banner.progress(), 0.4);
  EXPECT_EQ(banner.currentState(), 0);
  EXPECT_NEAR(banner.titleLb()->alpha(), banner.progress(), 1e-9);
  // While in state 0 the title keeps 18 points below the icon.
  EXPECT_DOUBLE_EQ(banner.titleLb()->frame().minY(), banner.roundIconView()->frame().maxY() + 18);
  // Takes off the last point and a hair more, so that rounding cannot leave progress just above
  // 0.4 and the state unchanged.
  screen->tournamentScheduleViewControllerDidScroll(schedule, 2.0000001);
  EXPECT_NEAR(banner.progress(), 0.4, 1e-6);
  EXPECT_EQ(banner.currentState(), 1);
  // The title's opacity drops from about 0.4 to 0 as it changes place, while the icon keeps
  // following progress.
  EXPECT_NEAR(banner.titleLb()->alpha(), 0, 1e-6);
  EXPECT_NEAR(banner.roundIconView()->alpha(), 0.4, 1e-6);
  // The title's middle lies 10 points below the middle of the banner, here at about 61.57 + 10 =
  // 71.57.
  EXPECT_NEAR(banner.titleLb()->frame().midY(), at04 / 2 + 10, 1e-6);
  // Ten points back up bring progress to about 0.47, and the title returns under the icon: the
  // change works both ways.
  screen->tournamentScheduleViewControllerDidScroll(schedule, -20);
  EXPECT_EQ(banner.currentState(), 0);
}

// Checks the introduction page by itself, without the detail screen or a delegate, and then the
// detail screen when its record cannot be had.
TEST_F(KWTournamentInfoTest, IntroductionPageRowsAndAFailedLoad) {
  KWTournament t;
  t.tournamentDescription = "";
  auto page = KWTournamentInfoViewController::initWithTournament(t);
  page->view()->setFrame({0, 0, 375, 400});
  page->loadViewIfNeeded();
  ASSERT_EQ(page->datasource()->rootElement()->sections().size(), 1u);
  EXPECT_EQ(page->datasource()->rootElement()->sections()[0]->rows().size(), 1u);  // the empty description
  page->setShowIntroHeader(true);
  // The header flag is read while the rows are built, so setting it shows nothing until a refresh.
  page->datasource()->refresh();
  EXPECT_EQ(page->datasource()->rootElement()->sections()[0]->rows().size(), 2u);
  EXPECT_EQ(page->title(), "Introduction");

  // The fault must be set before the screen opens, because the record is requested as the view
  // loads.
  service_->failNextRequest("error_server");
  auto screen = open(TournamentService::kTournamentWithPages);
  settle();
  // After a failure there are no pages and no title, but the back button is there, so the user can
  // still leave.
  EXPECT_FALSE(screen->segmentedVC());
  EXPECT_FALSE(screen->banner()->titleLb());
  EXPECT_TRUE(screen->backBtn());
}

// A picture of the devserver's, decoded: a coloured band of that size.
std::shared_ptr<platform::ui::Image> bandPicture(int width, int height) {
  // The size is part of the picture's path, so the server is asked for exactly these dimensions; a
  // path without a picture gives null.
  auto png = devserver::LivePictures::pictureForPath("/panel_img/board_" + std::to_string(width) + "x" +
                                                     std::to_string(height) + ".png");
  return png ? platform::ui::decodeImage(*png) : nullptr;
}

// The banner and leader-board rows in a table of their own.
class KWTournamentRowsTest : public KWTournamentInfoTest {
 protected:
  // Keeps the rows in a member because the datasource asks for them again at later refreshes. Each
  // call adds a new table to the window, so a test that calls it repeatedly removes the old table
  // first.
  void show(std::vector<std::shared_ptr<RZElement>> rows) {
    rows_ = std::move(rows);
    table_ = std::make_shared<platform::ui::TableView>(platform::ui::Rect{0, 0, 375, 667},
                                                       platform::ui::TableViewStyle::Plain);
    window_->addSubview(table_);
    window_->makeKeyAndVisible();
    datasource_ = RZElementsDatasource::create(
        table_, [this](RZRootElement& root) { root.setSections({RZSectionElement::create(rows_)}); });
    datasource_->refresh();
    settle();
  }
  template <class Cell>
  Cell* cellAt(int64_t row) {
    // Gives null when the row's cell is of another type, so callers check it before use.
    return dynamic_cast<Cell*>(table_->cellForRow(platform::ui::IndexPath::forRow(row, 0)));
  }
  std::string pic(const std::string& name) {
    return "https://tournament-sg.devserver.test/pic/" + name + ".png";
  }
  std::string thumb(const std::string& name) {
    return "https://tournament-sg.devserver.test/thumb/" + name + ".jpg";
  }

  std::vector<std::shared_ptr<RZElement>> rows_;
  std::shared_ptr<platform::ui::TableView> table_;
  std::shared_ptr<RZElementsDatasource> datasource_;
};

// The picture's room is the row's width less both margins, both insets and two border pixels. With
// a pixel of half a point that is 375 - 24 - 6 - 1 = 344, so the 700 x 350 picture is shown at 344
// x 172 in a row 172 + 12 + 6 + 1 = 191 high.
TEST_F(KWTournamentRowsTest, LeaderBoardKeepsANarrowPictureAndScalesAWideOneDown) {
  const double px = KWTheme::pixel();
  const double room = 375 - 24 - 6 - 2 * px;
  struct Case {
    const char* name;
    platform::ui::Size picture;
    platform::ui::Size shown;
  };
  const Case cases[] = {
      {"narrower than the room: its own size", {200, 120}, {200, 120}},
      {"exactly the room", {room, 50}, {room, 50}},
      {"wider: scaled to the room, aspect kept", {700, 350}, {room, room / 2}},
  };
  for (const auto& c : cases) {
    auto image = platform::ui::Image::solid(platform::ui::Color::red(), c.picture);
    auto row = KWTournamentLeaderBoardElement::initWithLeaderBoard(image);
    // The height is asked of the element before a cell exists; the checks below then show that the
    // cell's layout agrees with it.
    EXPECT_NEAR(row->requiredHeightForWidth(375), c.shown.height + 12 + 6 + 2 * px, 1e-9) << c.name;
    show({row});
    auto* cell = cellAt<KWTournamentLeaderBoardElementCell>(0);
    ASSERT_TRUE(cell) << c.name;
    const auto frame = cell->leaderBoardContainer().frame();
    EXPECT_NEAR(frame.width(), c.shown.width + 6 + 2 * px, 1e-9) << c.name;
    EXPECT_NEAR(frame.midX(), 375.0 / 2, 1e-9) << c.name;
    // A wide picture's frame reaches the margin exactly, so the comparison allows for rounding.
    EXPECT_GE(frame.minX(), 12 - 1e-9) << c.name;
    EXPECT_NEAR(frame.minY(), 0, 1e-9) << c.name;
    // The margin is below the frame alone: the frame touches the row's top and ends 12 points
    // above its bottom.
    EXPECT_NEAR(cell->contentView().bounds().height() - frame.maxY(), 12, 1e-9) << c.name;
    EXPECT_NEAR(cell->ivLeaderBoard().frame().width(), c.shown.width, 1e-9) << c.name;
    EXPECT_EQ(cell->ivLeaderBoard().image(), image) << c.name;
    table_->removeFromSuperview();
  }
  // Without a picture the row is its margins alone.
  EXPECT_NEAR(KWTournamentLeaderBoardElement(nullptr).requiredHeightForWidth(375), 12 + 6 + 2 * px, 1e-9);
}

// Covers the banner row's layout first, then a cell that is given a new icon address while the
// answer for the old one is outstanding.
TEST_F(KWTournamentRowsTest, BannerRowShowsItsPicturesAndAReusedCellNeverAnOldOne) {
  auto row = KWTournamentBannerElement::initWithBannerURL(
      platform::URL::parse(thumb("banner_cup")), platform::URL::parse(pic("icon_cup")), "Spring Cup");
  EXPECT_EQ(row->requiredHeightForWidth(375), 165);
  EXPECT_EQ(row->borderStyle(), RZElementBorderStyleNone);
  show({row});
  auto* cell = cellAt<KWTournamentBannerElementCell>(0);
  ASSERT_TRUE(cell);
  // Both pictures load on their own, so the checks wait until each has arrived.
  ASSERT_TRUE(runUntil([&] { return cell->banner().image() && cell->icon().image(); }));
  settle();
  EXPECT_EQ(cell->lblTitle().text(), "Spring Cup");
  // The icon over the title, both inside the container's margins.
  const auto container = cell->container().frame();
  EXPECT_GE(container.minX(), 15);
  EXPECT_GE(container.minY(), 20);
  EXPECT_LE(container.maxY(), 165 - 20);
  EXPECT_NEAR(cell->lblTitle().frame().minY() - cell->icon().frame().maxY(), 15, 1e-9);
  EXPECT_NEAR(cell->lblTitle().frame().maxY(), container.height(), 1e-9);
  EXPECT_EQ(cell->banner().frame(), cell->contentView().bounds());

  // The cell is given another tournament while its first icon is still on
  // the way: the late picture is dropped.
  server().faults().set("GET", "/pic/icon_slow.png", devserver::Fault::delayed(std::chrono::seconds(5)));
  // The delay is in place before this request starts. The wait that follows makes sure the slow
  // answer is really being held when the address changes.
  cell->setIconURL(platform::URL::parse(pic("icon_slow")));
  ASSERT_TRUE(runUntil([&] { return server().faults().heldAnswers() > 0; }));
  cell->setIconURL(platform::URL::parse(pic("icon_other")));
  // The old icon goes as soon as the address changes, not when the new picture arrives.
  EXPECT_FALSE(cell->icon().image());
  ASSERT_TRUE(runUntil([&] { return cell->icon().image() != nullptr; }));
  const auto shown = cell->icon().image();
  // Six seconds pass the five-second delay, so the held answer is let out. The waits after it give
  // the late picture its chance to replace the shown one, which makes the final comparison
  // meaningful.
  advance(std::chrono::seconds(6));
  ASSERT_TRUE(runUntil([&] { return server().faults().heldAnswers() == 0; }));
  waitForPictures();
  EXPECT_EQ(cell->icon().image(), shown);
  EXPECT_EQ(cell->iconURL()->absoluteString(), pic("icon_other"));
}

// Writes pictures to be looked at and asserts nothing about them. The theme is set before the rows
// are made, and the table is removed so that the next theme starts with an empty window.
TEST_F(KWTournamentRowsTest, GalleryOfTheBannerAndLeaderBoardRows) {
  for (KWThemeType type : {KWThemeTypeLight, KWThemeTypeDark}) {
    ui_->themes->setCurrentThemeType(type);
    GalleryFonts fonts;
    show({KWTournamentBannerElement::initWithBannerURL(platform::URL::parse(thumb("banner_cup")),
                                                       platform::URL::parse(pic("icon_cup")), "Spring Cup"),
          KWTournamentLeaderBoardElement::initWithLeaderBoard(bandPicture(600, 360)),
          KWTournamentLeaderBoardElement::initWithLeaderBoard(bandPicture(160, 90))});
    waitForPictures();
    writeGalleryPicture(*window_, "tournament_banner_and_leader_board_rows");
    table_->removeFromSuperview();
  }
}

// Opens both banner forms in both themes. The pages must exist and the pictures must have arrived
// before the window is written, or the gallery would show a half-filled screen.
TEST_F(KWTournamentInfoTest, GalleryOfTheTournamentScreens) {
  for (KWThemeType type : {KWThemeTypeLight, KWThemeTypeDark}) {
    ui_->themes->setCurrentThemeType(type);
    GalleryFonts fonts;
    for (auto [id, name] : {std::pair{TournamentService::kTournamentWithPages, "tournament_detail_banner"},
                            std::pair{TournamentService::kTournamentIconOnly, "tournament_detail_icon"}}) {
      auto screen = open(id);
      ASSERT_TRUE(runUntil([&] { return screen->segmentedVC() != nullptr; }));
      waitForPictures();
      advance(std::chrono::seconds(1));
      settle();
      writeGalleryPicture(*window_, name);
    }
  }
}

}  // namespace
}  // namespace tolvan::testing
