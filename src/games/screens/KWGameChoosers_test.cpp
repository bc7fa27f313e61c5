// The game select screen (card sizes, the single check, the enter rule) and
// the choose-game popover's rows (order, the current game, unread counts,
// the entries other features add) over the games of the devserver's catalogue.
#include <gtest/gtest.h>

#include <set>

#include "config/KWLandingViewManager.h"
#include "devserver/GameCatalog.h"
#include "games/KWGamesTestFixture.h"
#include "games/screens/KWChooseGameDatasource.h"
#include "games/screens/KWGameScreenServices.h"
#include "games/screens/KWGameSelectElement.h"
#include "games/screens/KWGameSelectViewController.h"
#include "hub/KWPorts.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "ports/KWCommentUnread.h"
#include "ports/KWGameRedDots.h"
#include "rx/Subject.h"
#include "ui/elements/KWCollElementDatasource.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/ports/KWFeatureEntries.h"
#include "ui/screens/KWViewController.h"

namespace tolvan::testing {
namespace {

// An entry another feature adds to the list: shown as the test says, its
// tap a line in `asked`.
class KWGameChoosersTestEntry : public KWFeatureEntry {
 public:
  explicit KWGameChoosersTestEntry(std::vector<std::string>& asked) : asked_(asked) {}
  std::string titleKey() const override { return "ky_title_settings"; }
  std::string imageName() const override { return "homeslide_nav_ic_setting"; }
  std::string key() const override { return "chooseGame.added"; }
  rx::Signal<bool> shown(bool) override { return rx::Signal<bool>::just(show); }
  void open() override { asked_.push_back("added entry"); }
  bool show = true;

 private:
  std::vector<std::string>& asked_;
};

class KWGameChoosersTest : public KWGamesTest {
 protected:
  void SetUp() override {
    KWGamesTest::SetUp();
    landing_ = KWManager::make<KWLandingViewManager>(*hub_);
    KWTestHub::install<KWLandingViewManager>(*hub_, landing_);
    struct Services : KWGameScreenServices {
      KWGameChoosersTest* test = nullptr;
      void resetRootViewController() override { test->asked_.push_back("reset"); }
      void navigateToGameID(uint32_t id) override { test->asked_.push_back("game " + std::to_string(id)); }
      std::optional<uint32_t> portalGameID() override { return test->portalGame_; }
    };
    auto services = std::make_shared<Services>();
    services->test = this;
    services_ = services;
    hub_->ports().provide<KWGameScreenServices>(services_);
    KWFeatureEntries::of(hub_->ports())->add(KWFeatureEntry::Place::ChooseGame, entry_);
    KWFeatureEntries::of(hub_->ports())
        ->add(KWFeatureEntry::Place::MeTab, std::make_shared<KWGameChoosersTestEntry>(asked_));
    // The catalogue and content info the games come from.
    ASSERT_FALSE(wait(games_->updatedGameIDArrForceUpdate(true)).error);
    ASSERT_FALSE(wait(ccms_->requestGameCCMSInfoIfNeededForce(true)).error);
  }
  void TearDown() override {
    KWTestHub::install<KWLandingViewManager>(*hub_, std::shared_ptr<KWLandingViewManager>());
    landing_.reset();
    KWGamesTest::TearDown();
  }
  std::vector<std::shared_ptr<RZElement>> rowsOf(KWChooseGameDatasource& datasource) {
    const auto& sections = datasource.rootElement()->sections();
    return sections.empty() ? std::vector<std::shared_ptr<RZElement>>{} : sections[0]->rows();
  }

  std::shared_ptr<KWLandingViewManager> landing_;
  std::shared_ptr<KWGameScreenServices> services_;
  std::optional<uint32_t> portalGame_;
  std::vector<std::string> asked_;
  std::shared_ptr<KWGameChoosersTestEntry> entry_ = std::make_shared<KWGameChoosersTestEntry>(asked_);
};

TEST_F(KWGameChoosersTest, CardsAreTwoToARowAndShippedCoversOnlyForKnownRegions) {
  platform::ui::CollectionViewFlowLayout layout;
  KWGameSelectElement card(KWGameObject{}, false, "SG");
  struct Case {
    double width;
    platform::ui::Size size;
  } cases[] = {{343, {163.5, 178.828125}}, {375, {179.5, 196.328125}}, {16, {0, 0}}};
  for (const auto& c : cases) EXPECT_EQ(card.cellSizeWithCollectionViewSize({c.width, 600}, layout), c.size);
  EXPECT_EQ(KWGameSelectElementCell::shippedCoverName("SG", 7), "gamelist.SG.7");
  EXPECT_EQ(KWGameSelectElementCell::shippedCoverName("../x", 7), "");
  EXPECT_EQ(KWGameSelectElementCell::shippedCoverName("SG", 0), "");
}

TEST_F(KWGameChoosersTest, OneCardIsCheckedAtATimeAndEnterStoresTheLandingGame) {
  auto screen = KWViewController::make<KWGameSelectViewController>(hub_->screenContext());
  auto window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
  window->setRootViewController(screen);
  window->makeKeyAndVisible();
  screen->view()->layoutIfNeeded();
  runUntilIdle();
  ASSERT_EQ(screen->games().size(), 2u);
  EXPECT_EQ(screen->games()[0].gameID, devserver::kDemoGameID);
  EXPECT_TRUE(screen->games()[0].coverImageURL);
  // Nothing checked: the button is off and shows the placeholder border.
  EXPECT_FALSE(screen->enterTolvan()->isEnabled());
  EXPECT_NE(screen->enterTolvan()->layer()->borderColor(), platform::ui::Color::fromRGBHex(0xeb3737));
  screen->didTapEnterTolvan();
  EXPECT_TRUE(asked_.empty());

  auto checked = [&] {
    std::vector<uint32_t> ids;
    for (const auto& element : screen->datasource()->model())
      if (auto* card = dynamic_cast<KWGameSelectElement*>(element.get()); card && card->isChecked())
        ids.push_back(card->game().gameID);
    return ids;
  };
  for (size_t i : {0u, 1u}) {
    auto& element = *screen->datasource()->model().at(i);
    ASSERT_TRUE(element.onTapBlock());
    element.onTapBlock()(element);
  }
  EXPECT_EQ(checked(), std::vector<uint32_t>{devserver::kDemoSecondGameID});
  EXPECT_TRUE(screen->enterTolvan()->isEnabled());
  EXPECT_EQ(screen->enterTolvan()->layer()->borderColor(), platform::ui::Color::fromRGBHex(0xeb3737));
  // Button 15 from the sides and the bottom, the hairline 15 above it.
  EXPECT_EQ(screen->enterTolvan()->frame(), (platform::ui::Rect{15, 667 - 15 - 44, 345, 44}));

  screen->didTapEnterTolvan();
  EXPECT_EQ(landing_->landingGameID(), devserver::kDemoSecondGameID);
  EXPECT_EQ(asked_, std::vector<std::string>{"reset"});
}

TEST_F(KWGameChoosersTest, ThePopoverListsTheGamesMarksTheCurrentOneAndTheEntriesOtherFeaturesAdd) {
  auto presenter = KWViewController::make<KWViewController>();
  portalGame_ = devserver::kDemoSecondGameID;
  auto datasource = KWChooseGameDatasource::create(*presenter, KWScreenContext::of(hub_));
  ASSERT_TRUE(runUntil([&] { return datasource->shownAddedEntries().count("chooseGame.added") == 1; }));
  auto rows = rowsOf(*datasource);
  ASSERT_EQ(rows.size(), 3u);  // the two games and the choose-game entry, not the Me tab's
  auto* first = dynamic_cast<KWMeGameElement*>(rows[0].get());
  auto* second = dynamic_cast<KWMeGameElement*>(rows[1].get());
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->game().gameID, devserver::kDemoGameID);
  EXPECT_FALSE(first->selected());
  EXPECT_TRUE(second->selected());
  EXPECT_EQ(first->unreadCount(), 0u);  // no red dot, no count
  auto* added = dynamic_cast<KWLabelElement*>(rows[2].get());
  ASSERT_TRUE(added);
  EXPECT_EQ(added->key(), "chooseGame.added");

  // Outside the portal no row is the current game.
  portalGame_.reset();
  datasource->refresh();
  for (const auto& row : rowsOf(*datasource))
    if (auto* game = dynamic_cast<KWMeGameElement*>(row.get())) EXPECT_FALSE(game->selected());

  // A game app of its own that is not installed: the game manager opens its
  // store page; in test mode it opens in the portal instead.
  datasource->meGameElementDidTapInstall(*first);
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(appStorePages_.size(), 1u);
  KWGameObject inTest = first->game();
  inTest.testMode = true;
  auto testRow =
      std::make_shared<KWMeGameElement>(inTest, std::weak_ptr<KWMeGameElementDelegate>(), false, 0, true);
  datasource->meGameElementDidTapInstall(*testRow);
  EXPECT_EQ(asked_, std::vector<std::string>{"game " + std::to_string(devserver::kDemoGameID)});

  // An entry that says no leaves the list at the next reload.
  entry_->show = false;
  datasource->notifyRefreshGameListDev();
  ASSERT_TRUE(runUntil([&] { return rowsOf(*datasource).size() == 2; }));
  EXPECT_TRUE(datasource->shownAddedEntries().empty());
}

// The unread count beside a game shows while the game's red dot is up (the
// session's red dots, through their games' port), and a change to a game's
// dot rebuilds the rows.
TEST_F(KWGameChoosersTest, AGamesRedDotShowsItsUnreadCountAndItsChangesRebuildTheRows) {
  struct Dots : KWGameRedDots {
    bool shouldShowGameRedDot(uint32_t gameID) override { return up.count(gameID) != 0; }
    rx::Signal<std::string> didUpdateGameRedDots() const override { return updates.signal(); }
    std::set<uint32_t> up;
    rx::Subject<std::string> updates;
  };
  struct Unread : KWCommentUnread {
    uint64_t unreadCountByRegionAfterRedDotForGameID(uint32_t gameID) const override {
      return gameID % 100 + 1;
    }
    bool shouldShowNotifsForGameID(uint32_t) const override { return true; }
    rx::Signal<rx::Unit> didUpdateNotifUnreadCount() const override { return rx::Signal<rx::Unit>::never(); }
  };
  auto dots = std::make_shared<Dots>();
  hub_->ports().provide<KWGameRedDots>(dots);
  hub_->ports().provide<KWCommentUnread>(std::make_shared<Unread>());
  auto presenter = KWViewController::make<KWViewController>();
  auto datasource = KWChooseGameDatasource::create(*presenter, KWScreenContext::of(hub_));
  auto unreadOf = [&](uint32_t gameID) -> std::optional<uint64_t> {
    for (const auto& row : rowsOf(*datasource))
      if (auto* game = dynamic_cast<KWMeGameElement*>(row.get()); game && game->game().gameID == gameID)
        return game->unreadCount();
    return std::nullopt;
  };
  ASSERT_TRUE(runUntil([&] { return unreadOf(devserver::kDemoGameID).has_value(); }));
  EXPECT_EQ(unreadOf(devserver::kDemoGameID), 0u);  // no dot, no count

  dots->up.insert(devserver::kDemoGameID);
  dots->updates.sendNext("com.tolvan.reddot.game." + std::to_string(devserver::kDemoGameID));
  ASSERT_TRUE(runUntil([&] { return unreadOf(devserver::kDemoGameID) != 0u; }));
  EXPECT_EQ(unreadOf(devserver::kDemoGameID), devserver::kDemoGameID % 100 + 1);
  EXPECT_EQ(unreadOf(devserver::kDemoSecondGameID), 0u);
}

}  // namespace
}  // namespace tolvan::testing
