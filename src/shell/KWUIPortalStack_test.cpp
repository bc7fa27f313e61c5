// The portal stack: picture-in-picture playback and where pushes land
// while it plays, game switches, the choose-game popover and the portal
// home question.

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "hub/KWEvents.h"
#include "live/channel/screens/KWTVPortalPlayers.h"
#include "live/pip/KWTVChannelVODDetailSource.h"
#include "live/pip/KWTVForumCommentsPane.h"
#include "live/pip/KWTVForumVideoPIPProvider.h"
#include "live/pip/KWTVForumVideoPlayer.h"
#include "live/pip/KWTVPIPEnvironmentTestSupport.h"
#include "live/pip/KWTVPIPPortalLayer.h"
#include "live/pip/KWTVPIPRootController.h"
#include "live/pip/KWTVPIPView.h"
#include "live/pip/KWTVPIPViewController.h"
#include "live/pip/KWTVPipViewingRecordTestSupport.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "ports/KWPortalPage.h"
#include "ports/KWPortalPlayers.h"
#include "rx/Lifetime.h"
#include "rx/SignalTesting.h"
#include "rx/Subject.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWPortalRootViewController.h"
#include "shell/KWUIPortalStack.h"
#include "shell/KWUIUserSources.h"
#include "shell/UIManagerTestFixture.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/theme/KWThemeType.h"
#include "ui/views/KWPopoverController.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

// Counts game-change events, letting a test tell a game switch, which raises the count, from a
// deep link, which must leave it alone.
class GameListener : public KWEvents {
 public:
  void didChangeGame() override { ++changes; }
  int changes = 0;
};

// A screen with a style of its own.
class LightContentScreen : public KWViewController {
 public:
  // The style differs from the DarkContent the status bar test requests, so its last check can
  // tell which of the two won.
  bool overridesStatusBarStyle() const override { return true; }
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override {
    return platform::ui::StatusBarStyle::LightContent;
  }
};

// The script host's portal page, as its module makes it for the stack: it
// reports safe-area changes on the subject the stack hands over.
class ScriptPortalPages : public KWPortalPageMaker {
 public:
  std::shared_ptr<KWPortalPage> makePortalPage(uint32_t gameID,
                                               rx::Subject<rx::Unit> safeAreaInsetsChanged) override {
    // The subject is moved into the callback, so it stays usable for as long as the page's
    // services hold that callback.
    KWReactGameDetailServices services;
    services.portalUpdatedSafeAreaInsets = [changed = std::move(safeAreaInsetsChanged)] {
      changed.sendNext(rx::Unit());
    };
    return KWViewController::make<KWReactGameDetailViewController>(gameID, std::move(services));
  }
};

// Starts every test in a user session whose stack is a portal stack with a real script page and
// the live feature's players. The helpers reach through the stack to the concrete live and script
// classes, which the stack itself knows only by their interfaces.
class KWUIPortalStackTest : public testing::UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    hub->ports().provide<KWPortalPageMaker>(std::make_shared<ScriptPortalPages>());
    // The picture-in-picture players are the live feature's; their window
    // reads its environment from the hub, which here does nothing.
    hub->ports().provide<KWTVPIPEnvironment>(std::make_shared<testing::KWTVTestPIPEnvironment>());
    hub->ports().provide<KWPortalPlayers>(std::make_shared<KWTVPortalPlayers>(KWScreenContext(hub, nullptr)));
    KWUIGameCatalog catalog;
    catalog.firstGameID = [] { return std::optional<uint32_t>(31); };
    // 31 and 32 have a portal, 40 is a game without one; others are unknown.
    catalog.portalTypeForGameID = [](uint32_t id) -> std::optional<int> {
      // Type 0 is the one value the stack accepts as a portal; the 2 below stands for a known game
      // that it must refuse.
      if (id == 31 || id == 32) return 0;
      if (id == 40) return 2;
      return std::nullopt;
    };
    ui->setGameCatalog(catalog);
    // Must follow the ports and the catalog: the stack looks up its page maker in its constructor.
    // Without the maker it would hold the blank page, and page() would return null.
    resetIn(KWSessionTypeUser);
    portal = std::dynamic_pointer_cast<KWUIPortalStack>(ui->uiStack());
    // A fatal failure in SetUp keeps the test body from running, so tests can use portal
    // unchecked.
    ASSERT_TRUE(portal);
  }

  // The play object carries the fixture's own viewing record, so a test can check by pointer that
  // the provider received the same one.
  std::shared_ptr<KWTVChannelPlayObject> channel(uint64_t id) {
    auto play = std::make_shared<KWTVChannelPlayObject>();
    play->channelID = id;
    play->viewingRecord = viewingRecord;
    return play;
  }

  // The playback on show and its window; null without one.
  std::shared_ptr<KWTVPIPPortalLayer> layer() const {
    // The stack knows only the interface of the layer. The cast gives the tests the live feature's
    // class, whose root and view they inspect.
    return std::dynamic_pointer_cast<KWTVPIPPortalLayer>(portal->portalRootController()->playerLayer());
  }
  std::shared_ptr<KWTVPIPRootController> pipRoot() const { return layer() ? layer()->root() : nullptr; }
  // Null if the page is not the script host's, as it would be for the blank page.
  std::shared_ptr<KWReactGameDetailViewController> page() const {
    return std::dynamic_pointer_cast<KWReactGameDetailViewController>(portal->portalController());
  }

  // Set once in SetUp. After the manager builds a new stack this still points at the first one,
  // and so do layer() and page().
  std::shared_ptr<KWUIPortalStack> portal;
  std::shared_ptr<const KWTVPipViewingRecord> viewingRecord =
      std::make_shared<testing::KWTVPipTestViewingRecord>();
};

// Follows one playback through full view, minimised and closed. The same push is made in the first
// two states, and only the navigation controller that receives it should differ.
TEST_F(KWUIPortalStackTest, PushesLandOnThePictureInPictureNavigationOnlyWhileItIsInFullView) {
  EXPECT_TRUE(ui->isAtPortalHome());
  // The recorder's subscription starts the playback; calling presentPIPStreamPlay alone would
  // present nothing.
  rx::testing::Recorder<rx::Unit> shown(ui->presentPIPStreamPlay(channel(8)));
  settle();
  EXPECT_EQ(shown->values.size(), 1u);
  auto pip = pipRoot();
  ASSERT_TRUE(pip);
  EXPECT_EQ(pip->provider()->kind(), "KWTVStreamChatPIPProvider");
  EXPECT_EQ(pip->provider()->viewingRecord(), viewingRecord);  // handed on from the play request
  EXPECT_EQ(layer()->pipViewForProvider(*pip->provider()), pip->pipController()->pipView().get());

  // Full view: a screen goes on the player's navigation controller.
  rx::testing::Recorder<rx::Unit> first(navigateToTestScreen());
  settle();
  EXPECT_EQ(first->values.size(), 1u);
  EXPECT_TRUE(dynamic_cast<TestScreen*>(pip->navController()->topViewController()));
  // One controller means only the portal page is there, so the push did not also land on the
  // portal's own navigation.
  EXPECT_EQ(portal->navController()->viewControllers().size(), 1u);
  EXPECT_FALSE(ui->isAtPortalHome());

  // Minimised: on the portal's own.
  pip->pipController()->pipView()->setState(1);
  // Home again although the pushed screen is still on the player's navigation controller: once
  // minimised, that controller no longer counts.
  EXPECT_TRUE(ui->isAtPortalHome());
  rx::testing::Recorder<rx::Unit> second(navigateToTestScreen());
  settle();
  EXPECT_TRUE(dynamic_cast<TestScreen*>(portal->navController()->topViewController()));
  EXPECT_EQ(ui->frontMostNavigationController(), portal->navController().get());

  // The player's close takes the root away.
  layer()->tvPIPViewDidDismiss(*pip->pipController()->pipView());
  settle();
  EXPECT_EQ(pipRoot(), nullptr);
  // The local pip keeps the closed root alive, so its parent can still be checked after the layer
  // is gone.
  EXPECT_EQ(pip->parentViewController(), nullptr);
}

// The video channel's detail pane, as its module provides it: none here.
class NoVODDetailSource : public KWTVChannelVODDetailSource {
 public:
  std::shared_ptr<platform::ui::ViewController> makeDetail(
      uint64_t, const KWTVPlaybackInfo&, std::function<void(const KWTVPlaybackInfo&)>) override {
    // Counted even though no pane is returned, so a test can see that the provider asked and how
    // often.
    ++made;
    return nullptr;
  }
  int made = 0;
};

// The forum video player, as the forum videos' module provides it: a plain view here.
class PortalTestForumPlayer : public KWTVForumVideoPlayer {
 public:
  std::shared_ptr<platform::ui::View> playerView() override { return view_; }
  void startStream() override {}
  void pauseStream() override {}
  bool isPlaying() const override { return false; }
  bool isError() const override { return false; }
  // A fixed 1.6 ratio, so the height follows from the width alone: 320 wide needs 200.
  double requiredHeightForWidth(double width) override { return width / 1.6; }
  void setStopAutoLoad(bool) override {}
  bool overlayDisabled() const override { return false; }
  void setOverlayDisabled(bool) override {}
  void updateWithStreams(const std::vector<KWTVChannelStreamInfo>&,
                         const std::optional<KWTVChannelStreamInfo>&) override {}
  // These signals never send, so no relayout, back tap or full-screen tap disturbs a test.
  rx::Signal<rx::Unit> requireRelayout() const override { return rx::Signal<rx::Unit>::never(); }
  rx::Signal<rx::Unit> didTapBack() const override { return rx::Signal<rx::Unit>::never(); }
  rx::Signal<rx::Unit> didTapFullScreen() const override { return rx::Signal<rx::Unit>::never(); }

 private:
  std::shared_ptr<platform::ui::View> view_ = std::make_shared<platform::ui::View>();
};

// Records the video each player was made for, including an absent one, so the number of entries is
// the number of players requested.
class PortalTestForumPlayerMaker : public KWTVForumVideoPlayerMaker {
 public:
  std::shared_ptr<KWTVForumVideoPlayer> makePlayer(const std::optional<KWForumVideo>& video, bool) override {
    videos.push_back(video);
    return std::make_shared<PortalTestForumPlayer>();
  }
  std::vector<std::optional<KWForumVideo>> videos;
};

// Records what the comments panes were asked for.
class PortalTestCommentsPaneMaker : public KWTVForumCommentsPaneMaker {
 public:
  std::shared_ptr<KWTVForumCommentsPane> makeCommentsPane(const KWTVForumCommentsPaneRequest& request,
                                                          std::function<platform::ui::View*()>) override {
    requests.push_back(request);
    // No pane is built, since the tests look only at the request.
    return nullptr;
  }
  // Read from a plain field, so one maker can answer both ways in the course of a test.
  bool useV2Forum() const override { return v2; }
  std::vector<KWTVForumCommentsPaneRequest> requests;
  bool v2 = false;
};

TEST_F(KWUIPortalStackTest, ASecondPlaybackReplacesTheFirstRootAtOnce) {
  hub->ports().provide<KWTVForumVideoPlayerMaker>(std::make_shared<PortalTestForumPlayerMaker>());
  auto details = std::make_shared<NoVODDetailSource>();
  hub->ports().provide<KWTVChannelVODDetailSource>(details);
  rx::testing::Recorder<rx::Unit> first(ui->presentPIPStreamPlay(channel(8)));
  settle();
  // Held here so the first root can still be examined after the second playback has replaced it.
  auto firstRoot = pipRoot();
  auto vod = std::make_shared<KWTVChannelVODPlayObject>(9, KWTVPlaybackInfo{});
  // There is no settle() before the next checks, so they fail if the old root is removed only by
  // later work or at the end of an animation.
  rx::testing::Recorder<rx::Unit> second(ui->presentPIPStreamPlay(vod));
  // Detached in the same turn, without a dismissal.
  EXPECT_EQ(firstRoot->parentViewController(), nullptr);
  EXPECT_EQ(firstRoot->viewIfLoaded()->superview(), nullptr);
  settle();
  auto secondRoot = pipRoot();
  ASSERT_NE(secondRoot, firstRoot);
  EXPECT_EQ(secondRoot->provider()->kind(), "KWTVChannelVODPIPProvider");
  EXPECT_EQ(details->made, 1);
  EXPECT_EQ(second->values.size(), 1u);
  const auto& children = portal->portalRootController()->childViewControllers();
  // Counting, rather than only searching, also catches a root that was added twice.
  EXPECT_EQ(std::count(children.begin(), children.end(), secondRoot), 1);
  EXPECT_EQ(std::count(children.begin(), children.end(), firstRoot), 0);
}

// Plays the same forum object three times, filling in one more field each time: empty it fails,
// with a video it gets the video-only provider, and with a comment ID as well it gets the comment
// provider.
TEST_F(KWUIPortalStackTest, ThePlayObjectChoosesTheProviderOrFails) {
  auto maker = std::make_shared<PortalTestForumPlayerMaker>();
  hub->ports().provide<KWTVForumVideoPlayerMaker>(maker);
  auto comments = std::make_shared<PortalTestCommentsPaneMaker>();
  hub->ports().provide<KWTVForumCommentsPaneMaker>(comments);
  auto forum = std::make_shared<KWTVForumViewPlayObject>();
  rx::testing::Recorder<rx::Unit> nothing(ui->presentPIPStreamPlay(forum));
  // Checked without settling: with no layer the stack fails during the subscription itself.
  ASSERT_TRUE(nothing->error);
  EXPECT_EQ(nothing->error->code(), KWErrorUtility::nilResultError().code());
  EXPECT_EQ(pipRoot(), nullptr);

  forum->video = KWForumVideo::videoWithURL("https://video.tolvan.test/v.m3u8");
  rx::testing::Recorder<rx::Unit> videoOnly(ui->presentPIPStreamPlay(forum));
  settle();
  EXPECT_EQ(pipRoot()->type(), 1u);
  EXPECT_EQ(pipRoot()->provider()->kind(), "KWTVForumVideoOnlyPIPProvider");
  forum->commentObjectID = "c1";
  rx::testing::Recorder<rx::Unit> comment(ui->presentPIPStreamPlay(forum));
  settle();
  EXPECT_EQ(pipRoot()->type(), 0u);
  EXPECT_EQ(pipRoot()->provider()->kind(), "KWTVForumCommentPIPProvider");
  // Two players for three plays, because the empty object failed before any player was requested.
  // Only the last play had a comment ID, so there is a single comments request.
  ASSERT_EQ(maker->videos.size(), 2u);
  EXPECT_EQ(maker->videos[1]->streamURL, "https://video.tolvan.test/v.m3u8");
  ASSERT_EQ(comments->requests.size(), 1u);
  EXPECT_EQ(comments->requests[0].commentObjectID, "c1");
}

// The comments pane's request: a forum thread's entry bar follows the forum
// the portal runs and shares nothing; a video outside a forum shares its
// own address with the older entry bar.
TEST_F(KWUIPortalStackTest, TheForumVideosCommentsPaneIsAskedForByTheThreadsForum) {
  hub->ports().provide<KWTVForumVideoPlayerMaker>(std::make_shared<PortalTestForumPlayerMaker>());
  auto comments = std::make_shared<PortalTestCommentsPaneMaker>();
  hub->ports().provide<KWTVForumCommentsPaneMaker>(comments);
  const auto video = KWForumVideo::videoWithURL("https://video.tolvan.test/v.m3u8");
  struct Case {
    std::optional<uint64_t> forumID;
    bool v2;
    uint32_t mode;
    std::optional<std::string> shareURL;
  };
  // Mode 2 needs both a forum ID and the v2 forum; the other combinations give 1. The share
  // address depends on the forum ID alone, so the v2 flag must not change it.
  const Case cases[] = {{101, true, 2, std::nullopt},
                        {101, false, 1, std::nullopt},
                        {std::nullopt, true, 1, video.shareableURL()},
                        {std::nullopt, false, 1, video.shareableURL()}};
  for (const auto& c : cases) {
    // Set before the play starts, because the request is put together while the playback is being
    // opened.
    comments->v2 = c.v2;
    auto forum = std::make_shared<KWTVForumViewPlayObject>();
    forum->video = video;
    forum->commentObjectID = "sg_7_forum_1045";
    forum->forumID = c.forumID;
    rx::testing::Recorder<rx::Unit> opened(ui->presentPIPStreamPlay(forum));
    settle();
    ASSERT_FALSE(comments->requests.empty());
    const auto& asked = comments->requests.back();
    EXPECT_EQ(asked.forumID, c.forumID);
    EXPECT_EQ(asked.entryBarMode, c.mode) << c.forumID.value_or(0) << " v2 " << c.v2;
    EXPECT_EQ(asked.shareURL, c.shareURL) << c.forumID.value_or(0);
  }
  // Guards the table above: if the video had no shareable address, the last two cases would expect
  // nothing and could not be told from the forum ones.
  ASSERT_TRUE(video.shareableURL());
  // One request per case, so no playback asked twice.
  EXPECT_EQ(comments->requests.size(), 4u);
}

TEST_F(KWUIPortalStackTest, SwitchingGames) {
  auto listener = std::make_shared<GameListener>();
  hub->multicastDelegate().addDelegate(listener, rx::Scheduler::main());
  // Puts a screen over the portal page first; otherwise the later check that the switch popped
  // back to the page would prove nothing.
  rx::testing::Recorder<rx::Unit> pushed(navigateToTestScreen());
  settle();
  rx::testing::Recorder<rx::Unit> switched(ui->navigateToGameID(32));
  settle();
  EXPECT_EQ(switched->values.size(), 1u);
  // A successful navigation sends one value and completes, so a caller may wait for either.
  EXPECT_TRUE(switched->completed);
  EXPECT_EQ(ui->portalGameID(), 32u);
  EXPECT_EQ(page()->gameID(), 32u);
  EXPECT_EQ(portal->navController()->viewControllers().size(), 1u);  // back at the portal page
  EXPECT_EQ(listener->changes, 1);

  // A deep link opens on the page without announcing a game change.
  KWPortalPageLink myPart(31);
  myPart.me = 1;
  rx::testing::Recorder<rx::Unit> deeplink(ui->navigateToGameDeeplink(myPart));
  settle();
  EXPECT_EQ(deeplink->values.size(), 1u);
  // The deep link does change the stack's game, from 32 back to 31, although the listener's count
  // stays at 1.
  EXPECT_EQ(ui->portalGameID(), 31u);
  ASSERT_TRUE(page()->lastDeeplink());
  EXPECT_TRUE(page()->lastDeeplink()->me);
  EXPECT_EQ(listener->changes, 1);
  // Game 40 has type 2, so the link is handed to navigateToGameID, and the error seen here comes
  // from there.
  rx::testing::Recorder<rx::Unit> deeplinkNoPortal(ui->navigateToGameDeeplink(KWPortalPageLink(40)));
  ASSERT_TRUE(deeplinkNoPortal->error);
  EXPECT_EQ(deeplinkNoPortal->error->code(), KWErrorUtility::wrongResultError().code());
  // Moves away from 31 again, so the failures below are checked against a game that was set by a
  // switch.
  rx::testing::Recorder<rx::Unit> back(ui->navigateToGameID(32));
  settle();

  rx::testing::Recorder<rx::Unit> noPortal(ui->navigateToGameID(40));
  ASSERT_TRUE(noPortal->error);
  EXPECT_EQ(noPortal->error->code(), KWErrorUtility::wrongResultError().code());
  rx::testing::Recorder<rx::Unit> unknown(ui->navigateToGameID(77));
  ASSERT_TRUE(unknown->error);
  EXPECT_EQ(unknown->error->code(), KWErrorUtility::nilResultError().code());
  EXPECT_EQ(ui->portalGameID(), 32u);
  // Two switches to 32 make two events. The deep link to 31 and the failed navigations to 40 and
  // 77 add none, and the failures leave the game at 32.
  EXPECT_EQ(listener->changes, 2);
}

TEST_F(KWUIPortalStackTest, ThePortalPagesNewSafeAreaInsetsReachTheUIManager) {
  int reports = 0;
  rx::Lifetime lifetime;
  // Subscribed on the manager rather than on the stack, so the same subscription goes on counting
  // after the stack is replaced.
  ui->didUpdatePortalSafeAreaInsets().subscribe(lifetime, [&](const rx::Unit&) { ++reports; });
  window->setWindowSafeAreaInsets({44, 0, 34, 0});
  auto shown = page();
  shown->view()->setNeedsLayout();
  window->layoutIfNeeded();
  // Exactly one report for one change of insets; the check after the new stack asks only for more,
  // since its number of layouts is not fixed.
  EXPECT_EQ(reports, 1);
  // The page of a stack made anew tells the same manager (its first layout
  // under these insets, at least).
  ui->resetRootViewController();
  settle();
  window->layoutIfNeeded();
  EXPECT_GT(reports, 1);
}

TEST_F(KWUIPortalStackTest, TheChooseGamePopoverShowsOnceAndThePortalPageAnswersItsModule) {
  // The first call presents the popover. The second must find it front-most and do nothing, so the
  // popover ends up with nothing presented over it.
  ui->exitReactModule();
  settle();
  ui->exitReactModule();
  settle();
  auto* popover = dynamic_cast<KWPopoverController*>(ui->frontMostPresentedViewController());
  ASSERT_TRUE(popover);
  EXPECT_EQ(popover->presentedViewController(), nullptr);
  // Compared by pointer, so the answer has to be the portal's own page and not another page of the
  // same module.
  EXPECT_EQ(ui->reactViewControllerForModule("GameDetail"), page().get());
  EXPECT_EQ(ui->reactViewControllerForModule("Other"), nullptr);
}

// Checks the precedence step by step: a screen pushed over the player wins, then the style the
// player requested, then the navigation controller of the full-view player, and the portal's own
// when nothing plays.
TEST_F(KWUIPortalStackTest,
       TheStatusBarFollowsAScreenOverThePlayerThenThePlayersRequestThenTheFullViewPlayer) {
  using platform::ui::StatusBarStyle;
  // Fixes the theme, so that the styles compared below do not depend on whichever theme was
  // current before.
  themes().setCurrentThemeType(KWThemeTypeLight);
  auto root = portal->portalRootController();
  EXPECT_EQ(root->preferredStatusBarStyle(), portal->navController()->preferredStatusBarStyle());
  root->notifyPIPVideoNeedsStatusBarStyle(StatusBarStyle::DarkContent);
  EXPECT_EQ(root->preferredStatusBarStyle(), StatusBarStyle::DarkContent);

  rx::testing::Recorder<rx::Unit> shown(ui->presentPIPStreamPlay(channel(8)));
  settle();
  auto pip = pipRoot();
  EXPECT_EQ(root->preferredStatusBarStyle(), StatusBarStyle::DarkContent);  // the player's request first
  // An empty request withdraws the earlier one, and the full-view player's navigation controller
  // decides again.
  root->notifyPIPVideoNeedsStatusBarStyle(std::nullopt);
  EXPECT_EQ(root->preferredStatusBarStyle(), pip->navController()->preferredStatusBarStyle());
  // A screen pushed over the player decides, whatever the player asked.
  pip->navController()->pushViewController(KWViewController::make<LightContentScreen>(), false);
  settle();
  // The request is made after the push, so the pushed screen has to win by rank and not by being
  // the latest change.
  root->notifyPIPVideoNeedsStatusBarStyle(StatusBarStyle::DarkContent);
  EXPECT_EQ(root->preferredStatusBarStyle(), StatusBarStyle::LightContent);
}

}  // namespace
}  // namespace tolvan
