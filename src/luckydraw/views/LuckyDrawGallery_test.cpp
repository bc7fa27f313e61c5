// Pictures of the lucky draw's wheels and dialogs in the light and the dark
// theme, for eyes: the native wheel ready, spinning, counting down and
// offering a refresh; the script-UI wheel ready, spinning, with a tooltip
// and counting down; the game button and chooser; both history lists; both
// congratulations dialogs; the server chooser open; the rules panel and the
// Facebook prompt.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "hub/KWPorts.h"
#include "hub/KWScreenContext.h"
#include "luckydraw/KWLuckyDrawGameObject.h"
#include "luckydraw/KWLuckyDrawHistoryObject.h"
#include "luckydraw/views/KWGameConnectableLuckyDrawView.h"
#include "luckydraw/views/KWLuckyDrawDisclaimerView.h"
#include "luckydraw/views/KWLuckyDrawViewFBConnect.h"
#include "luckydraw/views/KWLuckyDrawViewsTestSupport.h"
#include "luckydraw/views/KWThemeLuckyDraw.h"
#include "luckydraw/views/native/KWLuckyDrawCatInfoView.h"
#include "luckydraw/views/native/KWLuckyDrawCongratsView.h"
#include "luckydraw/views/native/KWLuckyDrawGameSelectModal.h"
#include "luckydraw/views/native/KWLuckyDrawHistoryView.h"
#include "luckydraw/views/native/KWLuckyDrawSelectedGameView.h"
#include "luckydraw/views/native/KWSpinnerView.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawCongratsAlertController.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawHistoryAlertController.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawServerAlertController.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawServerListView.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/Window.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageTestServer.h"
#include "rx/Subject.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

// Colours and names pair up by index, so slice 1 is 0xff8a3d and "Hero skin". scriptWheel walks
// both lists with one counter bounded by the colours, so a new colour needs a new name too.
const std::vector<uint32_t> kGallerySliceColours{0xffd23f, 0xff8a3d, 0xeb3737, 0x8e5bd0, 0x3d7be0, 0x28a078};
const std::vector<std::string> kGalleryPrizeNames{"100 gems", "Hero skin", "Try again",
                                                  "Mount",    "Gold box",  "VIP week"};

// One object plays the wheel's data source, its delegate and the countdown's delegate: the same
// source_ goes to setDelegate and to showCountDown. The callbacks are empty because the pictures
// drive the wheel by direct calls and need no reaction.
class GallerySlices : public KWSpinnerViewDatasource, public KWSpinnerCountDownDelegate {
 public:
  uint64_t spinnerTotalEntriesCount() override { return kGallerySliceColours.size(); }
  platform::ui::Color spinnerEntryBackgroundColorAtIndex(uint64_t i) override {
    return platform::ui::Color::fromRGBHex(kGallerySliceColours[i]);
  }
  // Slices whose index leaves remainder 1 when divided by 3 get an icon, so of the six only 1 and
  // 4 have one. The pictures thus show slices with and without an image.
  std::optional<std::string> spinnerEntryImageURLAtIndex(uint64_t i) override {
    if (i % 3 != 1) return std::nullopt;
    return platform::webimage::testing::WebImageTestServer::url("gift.png").absoluteString();
  }
  void spinnerDidTapSpinButton(KWSpinnerView&) override {}
  void spinnerDidStopSpinning(KWSpinnerView&) override {}
  void spinnerDidTapAtIndex(KWSpinnerView&, uint64_t) override {}
  void didStopCountDown() override {}
};

// Gives the Facebook prompt set-up a view to talk to; the alert for an unavailable game does
// nothing here.
class GalleryUnavailableView : public KWGameConnectableLuckyDrawView {
 public:
  void showGameNotAvailableAlert() override {}
};

// Builds entry i with the name at i modulo six, so 3 gives "Mount" and 7 gives "Hero skin"; i must
// not be negative. The prize is written to without being made here, so a new history object has to
// bring its own.
std::shared_ptr<KWLuckyDrawHistoryObject> galleryEntry(int i) {
  auto entry = std::make_shared<KWLuckyDrawHistoryObject>();
  entry->title = "Congratulations!";
  entry->note = "Sent to the mailbox of your game account within 24 hours.";
  entry->prize->name = kGalleryPrizeNames[size_t(i) % kGalleryPrizeNames.size()];
  entry->prize->desc = "A limited reward of the spring season, worn only by the lucky few.";
  entry->prize->iconURL = platform::webimage::testing::WebImageTestServer::url("prize.png").absoluteString();
  return entry;
}

// Holds what each picture needs: a test image server, a shared image manager, and a window with
// its root controller. The server and manager last for the whole test, while eachTheme replaces
// the window and root for each theme, so views from one pass must not be kept for the next.
class LuckyDrawGalleryTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // Icons as the lucky-draw host serves them: pictures of the app's own set.
    auto& assets = platform::ui::ImageAssets::shared();
    // Both asset names must exist in the app's set, since the looked-up image and its encoded
    // bytes are dereferenced without a check.
    images_.serve("gift.png", *platform::ui::encodePNG(*assets.named("me_nav_ic_light")));
    images_.serve("prize.png", *platform::ui::encodePNG(*assets.named("icon_gifts_popoutwindow")));
    // Set before any wheel or dialog is built, because loadIcons polls the shared manager to learn
    // when the pictures have arrived.
    platform::webimage::WebImageManager::setShared(platform::webimage::WebImageManager::create(nullptr));
    source_ = std::make_shared<GallerySlices>();
  }
  void TearDown() override {
    window_.reset();
    root_.reset();
    // The switch is static and outlives a test. The Facebook test turns it on and skips turning it
    // off when its ASSERT_TRUE fails, so it is put back here.
    platform::ui::Animation::setFinishImmediately(false);
    // Pending work runs out while the image manager is still in place; only then is the manager
    // dropped.
    runUntilIdle();
    platform::webimage::WebImageManager::setShared(nullptr);
    UITest::TearDown();
  }
  // Runs draw twice, first light and then dark, each time in a new 375 × 667 window. The theme
  // type is set before the window and views are made, because views such as
  // KWLuckyDrawCongratsView read their colours while being built and would otherwise carry the
  // previous theme.
  void eachTheme(const std::function<void()>& draw) {
    testing::GalleryFonts fonts;
    for (auto type : {KWThemeTypeLight, KWThemeTypeDark}) {
      themes().setCurrentThemeType(type);
      window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
      root_ = std::make_shared<platform::ui::ViewController>();
      window_->setRootViewController(root_);
      window_->makeKeyAndVisible();
      root_->view()->setBackgroundColor(currentAppTheme()->module<KWThemeLuckyDraw>()->colorBG());
      settle();
      draw();
      // Detaches the controller and lets the resulting work finish before the next pass replaces
      // both window_ and root_.
      window_->setRootViewController(nullptr);
      settle();
    }
  }
  // Layout sits between two idle runs: the first lets queued work change the views, the layout
  // places them, and the second runs whatever the layout itself has queued. The window is null
  // until eachTheme has made one.
  void settle() {
    runUntilIdle();
    if (window_) window_->layoutIfNeeded();
    runUntilIdle();
  }
  // Waits until no download is running, then settles so the arrived pictures are laid out. Call it
  // after the views have asked for their images; with nothing requested yet there is nothing to
  // wait for.
  void loadIcons() {
    runUntil([] { return !platform::webimage::WebImageManager::shared()->isRunning(); });
    settle();
  }
  // Shows a controller, takes its picture and removes it again, so that root_ is free for the next
  // one. Animations end at once in here, which puts the dialog at its final place in the picture.
  // The switch is off again on return, since the wheel tests need animations that take time.
  void present(const std::shared_ptr<platform::ui::ViewController>& vc, const std::string& name) {
    platform::ui::Animation::setFinishImmediately(true);
    root_->presentViewController(vc, true);
    settle();
    loadIcons();
    testing::writeGalleryPicture(*window_, name);
    root_->dismissViewController(false);
    settle();
    platform::ui::Animation::setFinishImmediately(false);
  }
  std::shared_ptr<KWSpinnerView> nativeWheel() {
    auto wheel = KWSpinnerView::create();
    // A fixed seed makes the wheel's random choices the same on every run, so the pictures can be
    // compared.
    wheel->seedRandom(3);
    wheel->setDelegate(source_);
    root_->view()->addSubview(wheel);
    // The x of 27.5 centres the wheel: (375 - 320) / 2. The settle that follows gives the slices
    // the chance to request their icons before loadIcons starts waiting.
    wheel->setFrame({27.5, 120, 320, 320});
    settle();
    loadIcons();
    return wheel;
  }
  // Makes the same six slices as nativeWheel, but hands them over as a list of values instead of
  // through source_. Icons again fall on slices 1 and 4.
  std::shared_ptr<KWRCTSpinnerView> scriptWheel() {
    auto wheel = KWRCTSpinnerView::initWithFrame({27.5, 120, 320, 320});
    std::vector<KWRCTSpinnerSlice> slices;
    for (size_t i = 0; i < kGallerySliceColours.size(); ++i)
      slices.push_back(
          {i % 3 == 1 ? std::optional<std::string>(
                            platform::webimage::testing::WebImageTestServer::url("gift.png").absoluteString())
                      : std::nullopt,
           platform::ui::Color::fromRGBHex(kGallerySliceColours[i]), kGalleryPrizeNames[i]});
    wheel->setSlices(slices);
    root_->view()->addSubview(wheel);
    settle();
    loadIcons();
    return wheel;
  }

  platform::webimage::testing::WebImageTestServer images_;
  std::shared_ptr<GallerySlices> source_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<platform::ui::ViewController> root_;
};

TEST_F(LuckyDrawGalleryTest, TheNativeWheelInItsStates) {
  eachTheme([&] {
    auto wheel = nativeWheel();
    testing::writeGalleryPicture(*window_, "luckydraw_native_wheel_ready");
    auto bubble = std::make_shared<KWLuckyDrawCatInfoView>();
    bubble->setText("Hero skin: a rare look for your favourite hero");
    // Despite its name the call returns a full size, margins included: text wrapped at 140 gives a
    // bubble up to 160 wide, which is used unchanged as the frame.
    const auto size = KWLuckyDrawCatInfoView::heightForText(bubble->text(), 140);
    bubble->setFrame({{120, 470}, size});
    root_->view()->addSubview(bubble);
    testing::writeGalleryPicture(*window_, "luckydraw_native_wheel_category_bubble");
    bubble->removeFromSuperview();
    wheel->startSpinning();
    // Fifty steps of one sixtieth of a second make about 0.83 s of turning. Small steps let the
    // wheel move frame by frame as on a screen.
    for (int i = 0; i < 50; ++i) advance(16666667ns);
    testing::writeGalleryPicture(*window_, "luckydraw_native_wheel_spinning");
    // The wheel goes on turning after this call, so frames are stepped until it rests; the picture
    // would otherwise catch it in motion.
    wheel->stopAtIndex(1);
    while (wheel->isTurning()) advance(16666667ns);
    testing::writeGalleryPicture(*window_, "luckydraw_native_wheel_stopped_on_slice_1");
    // The sum is 12309 seconds, that is 3 hours, 25 minutes and 9 seconds; the one-digit seconds
    // show how the wheel writes small numbers.
    wheel->showCountDown(3 * 3600 + 25 * 60 + 9, source_);
    settle();
    testing::writeGalleryPicture(*window_, "luckydraw_native_wheel_countdown");
    // Asked for while the countdown is still up; hideCountDown follows only after the picture.
    wheel->showRefresh();
    settle();
    testing::writeGalleryPicture(*window_, "luckydraw_native_wheel_refresh");
    wheel->hideCountDown();
    wheel->removeFromSuperview();
  });
}

TEST_F(LuckyDrawGalleryTest, TheScriptUIWheelInItsStates) {
  eachTheme([&] {
    auto wheel = scriptWheel();
    testing::writeGalleryPicture(*window_, "luckydraw_script_wheel_ready");
    wheel->startSpinning();
    advance(1300ms);
    settle();
    testing::writeGalleryPicture(*window_, "luckydraw_script_wheel_spinning");
    // The wheel is stopped and made ready before the tap, which goes straight to the view of slice
    // 4, "Gold box", one of the two with an icon.
    wheel->stopSpinningAtIndex(4, true);
    wheel->readyToSpin();
    wheel->didTapSliceView(*wheel->sliceViews()[4]);
    advance(300ms);
    settle();
    testing::writeGalleryPicture(*window_, "luckydraw_script_wheel_tooltip");
    advance(2s);
    // A subject does not repeat old values to late subscribers, so the wheel gets the signal
    // before the time is sent. The value is 18059 seconds: 5 hours, 0 minutes and 59 seconds, a
    // case with empty minutes.
    rx::Subject<std::optional<double>> seconds;
    wheel->setUpWithCountDownTime(seconds.signal());
    seconds.sendNext(5 * 3600 + 59);
    wheel->showCountdown();
    settle();
    testing::writeGalleryPicture(*window_, "luckydraw_script_wheel_countdown");
    wheel->removeFromSuperview();
  });
}

TEST_F(LuckyDrawGalleryTest, TheGameButtonAndChooser) {
  eachTheme([&] {
    std::vector<std::shared_ptr<KWLuckyDrawGameObject>> games;
    for (const char* name : {"Arena Legends", "Puzzle Night", "Speed Kart", "Castle Siege"}) {
      auto game = std::make_shared<KWLuckyDrawGameObject>();
      game->name = name;
      // Taken from the size before the push, so the IDs run from 1 to 4.
      game->gameID = int64_t(games.size() + 1);
      games.push_back(game);
    }
    auto button = KWLuckyDrawSelectedGameView::create();
    button->setFrame({0, 64, 375, 56});
    button->setGame(games[1]);
    root_->view()->addSubview(button);
    settle();
    testing::writeGalleryPicture(*window_, "luckydraw_game_button");
    // The button ends at y = 120; the chooser starts one point lower and reaches the window's
    // bottom edge, 121 + 546 = 667.
    auto modal = KWLuckyDrawGameSelectModal::create({0, 121, 375, 546});
    modal->setGames(games);
    // The very object the button shows, "Puzzle Night", and one from the list just set, so button
    // and chooser agree.
    modal->setSelectedGame(games[1]);
    root_->view()->addSubview(modal);
    platform::ui::Animation::setFinishImmediately(true);
    modal->showFromPoint({0, 121});
    settle();
    testing::writeGalleryPicture(*window_, "luckydraw_game_chooser");
    platform::ui::Animation::setFinishImmediately(false);
    modal->removeFromSuperview();
    button->removeFromSuperview();
  });
}

TEST_F(LuckyDrawGalleryTest, TheHistoryListsAndCongratulations) {
  eachTheme([&] {
    std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> entries;
    for (int i = 0; i < 4; ++i) entries.push_back(galleryEntry(i));
    auto history = KWLuckyDrawHistoryView::create();
    // The width has to be set before the measuring below, which passes 0 × 0 and so offers no
    // width of its own.
    history->configureWidth(KWAlertViewController::contentWidth());
    history->setHistories(entries);
    history->setFrame({{0, 0}, history->sizeThatFits({0, 0})});
    present(KWAlertViewController::alertWithCustomView(history), "luckydraw_native_history");
    // Needs no frame here: it starts at 260 wide, and setHistory refreshes its intrinsic height
    // from the texts.
    auto body = std::make_shared<KWLuckyDrawCongratsView>();
    body->setHistory(galleryEntry(1));
    present(KWAlertViewController::alertWithCustomView(body), "luckydraw_native_congratulations");
    present(KWRCTLuckyDrawHistoryAlertController::initWithHistories(entries), "luckydraw_script_history");
    present(KWRCTLuckyDrawCongratsAlertController::initWithResult(galleryEntry(3)),
            "luckydraw_script_congratulations");
  });
}

TEST_F(LuckyDrawGalleryTest, TheServerChooserTheRulesAndTheFacebookPrompt) {
  eachTheme([&] {
    std::vector<KWLuckyDrawServerObject> servers;
    for (int i = 0; i < 4; ++i) {
      KWLuckyDrawServerObject s;
      s.appServerID = uint64_t(i + 1);
      s.serverName = "Asia " + std::to_string(i + 1);
      // The third server has a role ID but no role name, so the chooser is also drawn with a name
      // missing.
      s.roleName = i == 2 ? std::nullopt : std::optional<std::string>("Knight" + std::to_string(i + 1));
      s.roleID = uint64_t(9000 + i);
      servers.push_back(s);
    }
    auto chooser = KWRCTLuckyDrawServerAlertController::initWithLuckyDrawServerArr(servers);
    present(chooser, "luckydraw_server_chooser");
    auto open = KWRCTLuckyDrawServerAlertController::initWithLuckyDrawServerArr(servers);
    // The view is loaded by hand because the list is opened before the controller is presented. A
    // second controller is used so that the first picture keeps its closed list.
    open->loadViewIfNeeded();
    open->serverView()->toggleServerList();
    present(open, "luckydraw_server_chooser_open");
    auto rules = std::make_shared<KWLuckyDrawDisclaimerView>();
    rules->configureWidth(KWAlertViewController::contentWidth());
    rules->setFrame({{0, 0}, rules->sizeThatFits({0, 0})});
    auto rulesAlert = KWAlertViewController::alertWithCustomView(rules);
    rulesAlert->addOkButtonOnTap({});
    present(rulesAlert, "luckydraw_rules");
    // The prompt as the handler presents it.
    auto ports = std::make_shared<KWPorts>();
    auto front = std::make_shared<testing::KWLuckyDrawTestFront>();
    front->connected = false;
    // Reads root_ on each call instead of keeping a pointer, so the answer is the root of the
    // current pass.
    front->front = [this]() -> platform::ui::ViewController* { return root_.get(); };
    front->provideTo(*ports, front);
    auto view = std::make_shared<GalleryUnavailableView>();
    rx::Subject<std::shared_ptr<KWLuckyDrawGameObject>> trigger;
    // Subscribed before the game is sent, as the subject would not repeat it; sub stays in scope
    // until the pass ends. A mobile game while the front is not connected is the case in which the
    // prompt is expected.
    auto sub = KWLuckyDrawViewFBConnect::setUpFBConnectWithTriggerSignal(KWScreenContext({}, ports),
                                                                         trigger.signal(), view);
    auto game = std::make_shared<KWLuckyDrawGameObject>();
    game->isMobileGame = true;
    platform::ui::Animation::setFinishImmediately(true);
    trigger.sendNext(game);
    settle();
    // A failure leaves only this lambda, so eachTheme still cleans up and goes on to the next
    // theme.
    ASSERT_TRUE(root_->presentedViewController());
    testing::writeGalleryPicture(*window_, "luckydraw_facebook_prompt");
    root_->dismissViewController(false);
    settle();
    platform::ui::Animation::setFinishImmediately(false);
  });
}

}  // namespace
}  // namespace tolvan
