/*
 * Runs the lucky draw manager against the fixture's test server, with a clock that the tests move
 * by hand. Most checks count requests: an unchanged count shows that the cache answered, a higher
 * one that the server was asked. Replacing manager_ with a new one plays a later launch, which has
 * only the files to go by. Since time stands still between calls to advance, cooldowns and fire
 * dates can often be compared exactly. Work that finishes through the main run loop needs the loop
 * to turn before its outcome is checked.
 */
#include "luckydraw/KWLuckyDrawManager.h"

#include <gtest/gtest.h>

#include "luckydraw/KWLuckyDrawError.h"
#include "luckydraw/KWLuckyDrawTestFixture.h"
#include "ports/KWRedDots.h"
#include "util/KWFileManager.h"
#include "util/KWSignalAdditions.h"

namespace tolvan::testing {
namespace {

class KWLuckyDrawManagerTest : public KWLuckyDrawTest {
 protected:
  // Fetches a configuration first, because a spin needs its game object. That counts as a request
  // when nothing fresh is stored, which the request counts in the tests below include.
  KWLuckyDrawManager::ResultPtr spin(int64_t gameID) {
    auto c = config();
    auto game = c ? gameWithID(*c, gameID) : nullptr;
    EXPECT_TRUE(game);
    // The EXPECT above only records the failure, and the fatal ASSERT forms cannot be used in a
    // function that returns a value, so the null case leaves by hand.
    if (!game) return nullptr;
    std::optional<KWLuckyDrawServerObject> server;
    // A game with several servers is spun for one of them; the others pass none.
    if (game->hasMultiServer) server = KWLuckyDrawServerObject{101, "Asia 1", 5001, "Moonblade"};
    auto result = wait(manager_->doLuckyDrawForGame(*game, server));
    EXPECT_FALSE(result.error) << result.error->describe();
    return result.values.empty() ? nullptr : result.values[0];
  }
  // The notification center may hold reminders of other owners, so only the manager's own are
  // counted.
  std::vector<platform::notifications::LocalNotification> reminders() {
    std::vector<platform::notifications::LocalNotification> out;
    for (const auto& n : center_->pendingLocalNotifications())
      if (n.owner == KWLuckyDrawManager::kNotificationOwner) out.push_back(n);
    return out;
  }
  // Turns the loop until the write has reached the cache folder. Running out of the ten seconds is
  // not reported here; the check that follows in the test would fail.
  void waitForFile(const std::string& name) {
    auto files = hub_->managerFile();
    platform::RunLoop::main().runUntil([&] { return files->fileExistsInUserCache(name); }, 10s);
  }
};

TEST_F(KWLuckyDrawManagerTest, TwoCallersShareOneRequestAndTheCacheServesFiveMinutes) {
  auto first = rx::testing::Recorder(manager_->luckyDrawConfigUsingCache(true));
  auto second = rx::testing::Recorder(manager_->luckyDrawConfigUsingCache(true));
  // Both subscriptions exist before the loop runs, so the second caller arrives while the first
  // one's request is still out.
  platform::RunLoop::main().runUntil([&] { return first->terminated() && second->terminated(); }, 20s);
  ASSERT_EQ(first->values.size(), 1u);
  ASSERT_EQ(second->values.size(), 1u);
  EXPECT_EQ(configRequests(), 1u);
  EXPECT_EQ(first->values[0]->regionCode(), "SG");

  // One second inside the 300-second lifetime.
  advance(299s);
  EXPECT_TRUE(config(true));
  EXPECT_EQ(configRequests(), 1u);
  EXPECT_TRUE(config(false));  // without the cache: always a request
  EXPECT_EQ(configRequests(), 2u);
  // The forced request above stored a new configuration, so the age counts from there: 301 seconds
  // is just past the limit.
  advance(301s);
  EXPECT_TRUE(config(true));
  EXPECT_EQ(configRequests(), 3u);

  // A failed request answers the stored configuration, however old; read
  // back from the file by a manager of a later launch.
  advance(24h);
  manager_ = makeManager();
  service_->failNextRequest("error_down");
  auto stale = config(false);
  ASSERT_TRUE(stale);
  EXPECT_EQ(configRequests(), 4u);
  EXPECT_EQ(stale->allGames().size(), 4u);
  // Without anything stored the error comes through.
  hub_->manuallySetRegion("TH");
  service_->failNextRequest(11);
  auto failed = wait(manager_->luckyDrawConfigUsingCache(true));
  ASSERT_TRUE(failed.error);
  EXPECT_TRUE(isLuckyDrawErrorOfCode(*failed.error, 11));
}

// The Me tab of one region asks for its configuration and goes as the
// person picks another region: the new region gets its own answer, the old
// region's request ends by itself, and the old region asked again later is
// asked anew rather than answered from the ended request.
TEST_F(KWLuckyDrawManagerTest, ARegionLeftWhileItsConfigurationIsOutIsAskedAnewOnReturn) {
  // Matches by prefix, so a running configuration request of any region or user counts.
  auto hasLuckyDrawKey = [] {
    for (const auto& [key, run] : kw_registeredSignals())
      if (key.rfind("com.tolvan.luckydraw.config.", 0) == 0) return true;
    return false;
  };
  {
    auto left = manager_->luckyDrawConfigUsingCache(true).subscribe([](const auto&) {});
  }
  hub_->manuallySetRegion("TH");
  auto th = config();
  ASSERT_TRUE(th);
  EXPECT_EQ(th->regionCode(), "TH");
  // Two requests by now: the one left behind for SG and TH's own. The wait lasts until the SG key
  // is released as well, since a later call with a key still registered would join the old
  // request.
  ASSERT_TRUE(
      platform::RunLoop::main().runUntil([&] { return configRequests() == 2 && !hasLuckyDrawKey(); }, 20s));
  hub_->manuallySetRegion("SG");
  auto sg = config();
  ASSERT_TRUE(sg);
  EXPECT_EQ(sg->regionCode(), "SG");
  // The third request shows that SG was asked again.
  EXPECT_EQ(configRequests(), 3u);
}

TEST_F(KWLuckyDrawManagerTest, TheCooldownOfAStoredConfigurationCountsFromWhenItWasFetched) {
  service_->setCooldownSeconds(3600);
  // The spin drops the configuration it was made with, so the next call has to fetch one that
  // carries the cooldown.
  ASSERT_TRUE(spin(7));
  auto fetched = config(true);
  ASSERT_TRUE(fetched);
  EXPECT_DOUBLE_EQ(fetched->coolDownRemaining(), 3600);
  advance(100s);
  manager_ = makeManager();  // a later launch reads the file
  auto stored = config(true);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->createdAt(), fetched->createdAt());
  // 3600 seconds at the fetch less the 100 that passed. Had the count started at the reading of
  // the file, it would still be 3600.
  EXPECT_DOUBLE_EQ(stored->coolDownRemaining(), 3500);
  // One request for the spin's configuration and one after it; the new manager added none.
  EXPECT_EQ(configRequests(), 2u);
}

// The red dot's news as the manager raises it.
class RaisedLuckyDrawRedDots : public KWRedDots {
 public:
  bool shouldShowRedDotWithId(const std::optional<std::string>&) override { return false; }
  bool clearRedDotWithId(const std::optional<std::string>&, bool) override { return false; }
  void raiseRedDot(const std::string& id, platform::WallTime endedAt) override {
    EXPECT_EQ(id, KWLuckyDrawManager::kRedDotID);
    raised.push_back(endedAt);
  }
  std::vector<platform::WallTime> raised;
};

TEST_F(KWLuckyDrawManagerTest, TheRedDotGoesUpWhenTheCooldownEnds) {
  auto dots = std::make_shared<RaisedLuckyDrawRedDots>();
  // Provided after the manager was made, which works because the manager looks the red dots up
  // when it raises one.
  hub_->ports().provide<KWRedDots>(dots);
  auto secondsAfter = [](platform::WallTime t, platform::WallTime start) {
    return std::chrono::duration<double>(t - start).count();
  };
  service_->setCooldownSeconds(60);
  const auto spunAt = clock().now();
  ASSERT_TRUE(spin(7));
  // Not while it runs; at its end, with that moment.
  advance(59s);
  runUntilIdle();
  EXPECT_TRUE(dots->raised.empty());
  // 59 and 2 make 61 seconds, one past the cooldown's end.
  advance(2s);
  ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return dots->raised.size() == 1; }, 10s));
  EXPECT_NEAR(secondsAfter(dots->raised[0], spunAt), 60, 1);
  // The configuration fetched after it names the ended cooldown: news of its
  // end again (the red dots keep one item per moment), at once.
  ASSERT_TRUE(config(false));
  // No turn of the loop is needed in between: a cooldown with nothing left is raised within the
  // call that delivers the configuration.
  ASSERT_EQ(dots->raised.size(), 2u);
  EXPECT_NEAR(secondsAfter(dots->raised[1], spunAt), 60, 1);

  // A later launch: the stored configuration's running cooldown raises it at
  // its end, without a request.
  const auto secondAt = clock().now();
  ASSERT_TRUE(spin(7));
  // The spin has dropped the stored configuration; this call stores one again, now with the
  // running cooldown, for the next launch to find.
  ASSERT_TRUE(config(false));
  const size_t requests = configRequests();
  // The steps above may have raised the dot for the first cooldown again, so the list is emptied
  // before the launch under test.
  dots->raised.clear();
  // The old manager's destructor cancels its timer, so the single raise expected below comes from
  // the new one.
  manager_ = makeManager();
  manager_->streamDidLoadAllManagers();
  EXPECT_EQ(configRequests(), requests);
  advance(61s);
  ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return dots->raised.size() == 1; }, 10s));
  EXPECT_NEAR(secondsAfter(dots->raised[0], secondAt), 60, 1);
}

TEST_F(KWLuckyDrawManagerTest, ASpinDropsTheStoredConfigurationAndHistory) {
  ASSERT_TRUE(config(true));
  EXPECT_TRUE(wait(manager_->history()).values.at(0)->histories().empty());
  EXPECT_EQ(historyRequests(), 1u);
  EXPECT_TRUE(wait(manager_->history()).values.at(0));
  EXPECT_EQ(historyRequests(), 1u);  // fresh for 60 s
  const size_t configsBefore = configRequests();

  // Subscribed before the spin, to catch its result as it is sent.
  auto performed = rx::testing::Recorder(manager_->luckyDrawPerformed());
  auto result = spin(7);
  ASSERT_TRUE(result);
  ASSERT_EQ(performed->values.size(), 1u);
  EXPECT_EQ(performed->values[0], result);
  EXPECT_EQ(tracker_->commands, std::vector<std::string>{"perform_lucky_draw_on_success"});
  // The file itself is gone, not merely out of date.
  EXPECT_FALSE(hub_->managerFile()->fileExistsInUserCache(manager_->historyCachePathForRegion("SG")));

  auto history = wait(manager_->history());
  ASSERT_EQ(history.values.at(0)->histories().size(), 1u);
  EXPECT_EQ(history.values[0]->histories()[0]->catID, result->history->catID);
  EXPECT_EQ(historyRequests(), 2u);
  auto after = config(true);
  // Just one more: the spin used the stored configuration, and the call after it had to fetch.
  EXPECT_EQ(configRequests(), configsBefore + 1);
  EXPECT_GT(after->coolDownRemaining(), 0);

  // A spin that fails leaves the caches, the record and the reminders alone.
  const size_t remindersBefore = reminders().size();
  auto game = gameWithID(*after, 7);
  auto refused = wait(manager_->doLuckyDrawForGame(*game, std::nullopt));
  ASSERT_TRUE(refused.error);  // the cooldown runs
  EXPECT_EQ(performed->values.size(), 1u);
  EXPECT_EQ(tracker_->commands.size(), 1u);
  EXPECT_EQ(reminders().size(), remindersBefore);
  EXPECT_TRUE(wait(manager_->history()).values.at(0));
  // Still two: the refused spin sent nothing on luckyDrawPerformed, so the history stored after
  // the first spin stays valid.
  EXPECT_EQ(historyRequests(), 2u);
  // Past the history's 60 seconds, so age alone now brings the third request.
  advance(61s);
  EXPECT_TRUE(wait(manager_->history()).values.at(0));
  EXPECT_EQ(historyRequests(), 3u);
}

TEST_F(KWLuckyDrawManagerTest, ASpinFailsAfterThirtySeconds) {
  devserver::Fault late;
  // One second longer than the manager waits.
  late.delay = std::chrono::seconds(31);
  server().faults().set("POST", devserver::LuckyDrawService::kConfigPath, late);
  // Built by hand instead of taken from a configuration, so the spin is the only request in this
  // test.
  KWLuckyDrawGameObject game;
  game.code = "starracers";
  game.versionStr = "2";
  auto recorder = rx::testing::Recorder(manager_->doLuckyDrawForGame(game, std::nullopt));
  // Waits until the server is holding the answer. By then the spin is under way, so moving the
  // clock reaches its time-out.
  platform::RunLoop::main().runUntil([&] { return server().faults().heldAnswers() > 0; }, 10s);
  advance(30s);
  platform::RunLoop::main().runUntil([&] { return recorder->terminated(); }, 10s);
  ASSERT_TRUE(recorder->error);
  EXPECT_TRUE(recorder->values.empty());
  // The time-out passes by the step that logs and schedules, so neither has happened.
  EXPECT_TRUE(tracker_->commands.empty());
  EXPECT_TRUE(reminders().empty());
}

TEST_F(KWLuckyDrawManagerTest, TheGameCheckFollowsTheUsersGamesOrTheTestersSwitch) {
  auto checked = config(true);
  ASSERT_TRUE(checked);
  EXPECT_TRUE(gameWithID(*checked, 0)->canDraw);
  EXPECT_TRUE(gameWithID(*checked, 7)->canDraw);
  EXPECT_FALSE(gameWithID(*checked, 8)->canDraw);
  // Shows the force flag given to the game list: false for a call that uses the cache, and below
  // true for one that does not.
  EXPECT_EQ(gameListForces_, std::vector<bool>{false});
  // Game 8 replaces 7 in the user's list, so the two answers must change places.
  userGames_ = {8};
  auto forced = config(false);
  EXPECT_FALSE(gameWithID(*forced, 7)->canDraw);
  EXPECT_TRUE(gameWithID(*forced, 8)->canDraw);
  EXPECT_EQ(gameListForces_, (std::vector<bool>{false, true}));

  KWInternalSettings::sharedInstance().setSetting(true, KWLuckyDrawManager::kSkipGameCheckKey);
  EXPECT_FALSE(manager_->isLuckyDrawCheckEnabled());
  auto open = config(true);
  for (const auto& game : open->allGames()) EXPECT_TRUE(game->canDraw) << game->name;
  // Still two entries: with the check skipped, the user's games are not asked for.
  EXPECT_EQ(gameListForces_.size(), 2u);
}

TEST_F(KWLuckyDrawManagerTest, TheDefaultGameIsKeptPerRegionAcrossALaunch) {
  auto sg = config(true);
  // None stored counts as game 0: the portal's game, which SG offers.
  EXPECT_EQ(manager_->defaultGameForConfig(*sg)->gameID, 0);
  manager_->changeDefaultGame(*gameWithID(*sg, 8));
  EXPECT_EQ(manager_->defaultGameForConfig(*sg)->gameID, 8);
  // The choice is written to a file, and a new manager started before the write is done would find
  // none.
  waitForFile(KWLuckyDrawManager::kDefaultGameFile);
  manager_ = makeManager();
  EXPECT_EQ(manager_->defaultGameForConfig(*sg)->gameID, 8);
  hub_->manuallySetRegion("TH");
  auto th = config(true);
  EXPECT_EQ(th->regionCode(), "TH");
  // Nothing is stored for TH, so the id looked for is 0, and TH offers no such game.
  EXPECT_FALSE(manager_->defaultGameForConfig(*th));
  manager_->changeDefaultGameWithID(7);
  EXPECT_EQ(manager_->defaultGameForConfig(*th)->gameID, 7);
  hub_->manuallySetRegion("SG");
  // The region set on the hub selects the stored id, so SG's choice is back although TH's was set
  // after it.
  EXPECT_EQ(manager_->defaultGameForConfig(*sg)->gameID, 8);
  // A filtered game is never the default.
  manager_->changeDefaultGameWithID(devserver::LuckyDrawService::kFilteredGameID);
  EXPECT_FALSE(manager_->defaultGameForConfig(*sg));
}

TEST_F(KWLuckyDrawManagerTest, OneReminderPerResultAtTheEndOfItsCooldown) {
  auto result = spin(7);
  ASSERT_TRUE(result);
  auto pending = reminders();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].alertBody, "ky_notify_lucky_draw");
  EXPECT_EQ(pending[0].soundName.value_or(""), platform::notifications::kDefaultSoundName);
  ASSERT_TRUE(pending[0].fireDate);
  // Exact equality holds because the clock has not moved since the spin; eight hours is the
  // cooldown this spin was given.
  EXPECT_EQ(*pending[0].fireDate, clock().now() + std::chrono::hours(8));
  auto info = json::parse(pending[0].userInfoJSON);
  EXPECT_EQ(info["data"], "luckydraw");
  EXPECT_DOUBLE_EQ(info["resultCreatedAt"].get<double>(),
                   std::chrono::duration<double>(result->createdAt().time_since_epoch()).count());

  // The same result has the same createdAt as the pending reminder, so nothing is added. The null
  // result below is ignored.
  manager_->scheduleLocalNotifForLuckyDrawResult(result);
  EXPECT_EQ(reminders().size(), 1u);
  manager_->scheduleLocalNotifForLuckyDrawResult(nullptr);
  EXPECT_EQ(reminders().size(), 1u);

  // A result whose cooldown already ran out fires at once.
  advance(1s);
  KWLuckyDrawResultObject spent(nullptr);
  spent.serverTime = clock().now();
  // The cooldown ended an hour before the server's time, so nothing of it remains.
  spent.coolDown = clock().now() - std::chrono::hours(1);
  manager_->scheduleLocalNotifForLuckyDrawResult(std::make_shared<KWLuckyDrawResultObject>(spent));
  runUntilIdle();
  // The one still pending belongs to the first spin; the spent result's reminder has already been
  // shown.
  EXPECT_EQ(reminders().size(), 1u);
  bool shown = false;
  for (const auto& n : center_->localNotifications())
    shown = shown || n.owner == KWLuckyDrawManager::kNotificationOwner;
  EXPECT_TRUE(shown);
}

TEST_F(KWLuckyDrawManagerTest, NoReminderWhileTheUserTurnedItOff) {
  // The fixture's answer to the manager's question about the reminder switch.
  allowReminder_ = false;
  ASSERT_TRUE(spin(7));
  EXPECT_TRUE(reminders().empty());
}

// An app without the games or the settings: no game passes the check, and
// the reminder is allowed.
TEST_F(KWLuckyDrawManagerTest, WithoutTheGamesAndSettingsNoGameIsDrawnAndTheReminderStays) {
  // Only the session keys are given, as requests need them; the games and the settings are null.
  manager_ = KWManager::make<KWLuckyDrawManager>(*hub_, std::make_shared<Others>(*this), nullptr, nullptr);
  auto checked = config(false);
  ASSERT_TRUE(checked);
  for (const auto& game : checked->allGames()) EXPECT_FALSE(game->canDraw) << game->name;
  // Without a source of games the manager works with an empty list, so the fixture's list is not
  // asked.
  EXPECT_TRUE(gameListForces_.empty());
  allowReminder_ = false;  // nobody asks it
  KWInternalSettings::sharedInstance().setSetting(true, KWLuckyDrawManager::kSkipGameCheckKey);
  ASSERT_TRUE(spin(7));
  EXPECT_EQ(reminders().size(), 1u);
}

}  // namespace
}  // namespace tolvan::testing
