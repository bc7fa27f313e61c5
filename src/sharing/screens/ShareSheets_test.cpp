// The share target button, the link share sheet and the stream share sheet
// on a 375 × 667 screen with the fixed-metric test font, driven through the
// input driver: which taps share, which close, what each target does, and
// the layout numbers of the rows; the stream sheet upright and sideways.
#include <gtest/gtest.h>

#include <cmath>

#include "live/player/KWStreamShareViewControllerDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "sharing/screens/KWShareButton.h"
#include "sharing/screens/KWShareViewController.h"
#include "sharing/screens/KWSharingScreenTestFixture.h"
#include "sharing/screens/KWStreamShareAlertView.h"
#include "sharing/screens/KWStreamShareOverlayView.h"
#include "sharing/screens/KWStreamShareViewController.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/theme/KWThemeType.h"

namespace tolvan {
namespace {

using platform::ui::Point;
using platform::ui::Rect;

std::string hudTextIn(const platform::ui::View& view) {
  auto* hud = platform::ui::ProgressHUD::HUDForView(view);
  return hud ? hud->label().text() : std::string();
}

class KWShareSheetsTest : public testing::KWSharingScreenTest {
 protected:
  Rect inWindow(const platform::ui::View& view) { return view.convertRect(view.bounds(), nullptr); }
  void tapAt(Point p) {
    platform::ui::InputDriver(window_).tap(p);
    settle();
  }
};

TEST_F(KWShareSheetsTest, AShareButtonReportsEachTapOnceAndKeepsItsFirstColours) {
  std::vector<KWShareItemPlatform> taps;
  auto button = KWShareButton::create(KWShareItemPlatformCopyLink, "Copy Link", nullptr,
                                      [&](KWShareItemPlatform p) { taps.push_back(p); });
  button->setFrame({{100, 100}, {120, 90}});
  home_->view()->addSubview(button);
  settle();
  // No icon: the title still shows, 9 below the 55-point square.
  EXPECT_EQ(button->platformLabel()->text(), "Copy Link");
  EXPECT_EQ(button->platformIcon()->frame().y(), 1);
  EXPECT_EQ(button->platformIcon()->frame().size, (platform::ui::Size{55, 55}));
  EXPECT_EQ(button->platformLabel()->frame().y(), 65);
  const auto colour = button->platformLabel()->textColor();
  for (const auto& part : {inWindow(*button->platformIcon()), inWindow(*button->platformLabel()),
                           Rect{{inWindow(*button).x() + 2, inWindow(*button).y() + 20}, {1, 1}}})
    tapAt({part.midX(), part.midY()});
  EXPECT_EQ(taps, (std::vector<KWShareItemPlatform>(3, KWShareItemPlatformCopyLink)));
  ui_->themes->setCurrentThemeType(KWThemeTypeDark);
  EXPECT_EQ(button->platformLabel()->textColor(), colour);
}

TEST_F(KWShareSheetsTest, TheShareSheetSharesAfterSlidingAwayAndClosesOnlyOutsideItsRow) {
  auto sheet = KWShareViewController::create(context(), "https://forum.tolvan.test/t/9", 7);
  present(sheet);
  ASSERT_EQ(sheet->buttons().size(), 3u);
  // The targets share the row equally inside the 18-point ends; cancel sits
  // 21 above the screen's bottom.
  const auto row = inWindow(*sheet->buttonContainer());
  EXPECT_EQ(row.width(), 375);
  for (const auto& b : sheet->buttons()) EXPECT_DOUBLE_EQ(inWindow(*b).width(), (375.0 - 36) / 3);
  EXPECT_EQ(inWindow(*sheet->buttons()[0]).x(), 18);
  EXPECT_EQ(inWindow(*sheet->cancelButton()).maxY(), 667 - 21);
  EXPECT_EQ(sheet->buttons()[1]->platformLabel()->text(), localizedPhraseForKey("ky_cate_name_fb"));

  // The row's end margins neither close nor share.
  tapAt({row.x() + 5, row.midY()});
  EXPECT_EQ(home_->presentedViewController(), sheet);
  // The heading closes without sharing.
  const auto heading = inWindow(*sheet->shareToLabel());
  tapAt({heading.midX(), heading.midY()});
  EXPECT_FALSE(home_->presentedViewController());
  EXPECT_FALSE(platform::ui::Pasteboard::general().string());

  // The copy target's title: the sheet goes, then the link is copied and the
  // manager's HUD shows over the screen that opened it.
  present(sheet = KWShareViewController::create(context(), "https://forum.tolvan.test/t/9", 7));
  const auto copy = inWindow(*sheet->buttons()[2]->platformLabel());
  tapAt({copy.midX(), copy.midY()});
  EXPECT_FALSE(home_->presentedViewController());
  EXPECT_EQ(platform::ui::Pasteboard::general().string(),
            std::optional<std::string>("https://forum.tolvan.test/t/9"));
  EXPECT_EQ(hudTextIn(*nav_->view()), localizedPhraseForKey("ky_link_copied"));

  // The chat target's icon: one game share of the link for game 7.
  present(sheet = KWShareViewController::create(context(), "https://forum.tolvan.test/t/9", 7));
  platform::ui::InputDriver(window_).tap(*sheet->buttons()[0]->platformIcon());
  ASSERT_TRUE(runUntil([&] { return !navigator_->items.empty(); }));
  ASSERT_EQ(navigator_->items.size(), 1u);
  EXPECT_EQ(navigator_->items[0]->shareURL, "https://forum.tolvan.test/t/9");
  EXPECT_EQ(navigator_->items[0]->gameId, 7);
}

TEST_F(KWShareSheetsTest, OnAScreenWithABottomInsetTheCancelButtonStillSits21AboveItsEdge) {
  platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics::phone414x896());
  window_->setFrame({0, 0, 414, 896});
  auto sheet = KWShareViewController::create(context(), "https://forum.tolvan.test/t/9", 7);
  present(sheet);
  EXPECT_EQ(inWindow(*sheet->cancelButton()).maxY(), 896 - 21);
}

// The stream screen's answer to the sheet.
struct KWStreamShareTestHost : KWStreamShareViewControllerDelegate {
  platform::ui::View* viewForSuccessHUDForShareVC(platform::ui::ViewController&) override {
    return view.get();
  }
  std::shared_ptr<platform::ui::View> view = std::make_shared<platform::ui::View>(Rect{0, 0, 375, 200});
};

class KWStreamShareSheetTest : public KWShareSheetsTest {
 protected:
  void turn(int64_t orientation) {
    platform::ui::Device::current().setOrientation(orientation);
    settle();
  }
  std::shared_ptr<KWStreamShareViewController> open(int64_t orientation) {
    auto sheet = KWStreamShareViewController::create(context(), orientation, 1001);
    sheet->setDelegate(host_);
    sheet->setVcToReturnTo(home_);
    present(sheet);
    return sheet;
  }
  std::shared_ptr<KWStreamShareTestHost> host_ = std::make_shared<KWStreamShareTestHost>();
};

TEST_F(KWStreamShareSheetTest, UprightThePanelSitsAtTheBottomAndTurningSwitchesToTheLandscapeOverlay) {
  auto sheet = open(1);
  EXPECT_EQ(sheet->shareMode(), 1u);
  const auto panel = sheet->alertView()->frame();
  EXPECT_EQ(panel, (Rect{0, 667 - 253, 375, 253}));
  EXPECT_EQ(KWStreamShareAlertView::requiredHeight(), 253);
  EXPECT_EQ(sheet->view()->backgroundColor(), platform::ui::Color::white(0, 0.35));
  EXPECT_EQ(sheet->overlayView()->alpha(), 0);
  for (const auto& b : sheet->alertView()->btns()) EXPECT_DOUBLE_EQ(b->frame().width(), (375.0 - 36) / 3);

  // Face up changes nothing; sideways hides the panel and fades the overlay in.
  turn(5);
  EXPECT_EQ(sheet->shareMode(), 1u);
  turn(3);
  EXPECT_EQ(sheet->shareMode(), 0u);
  EXPECT_EQ(sheet->alertView()->frame().y(), 667);
  EXPECT_EQ(sheet->view()->backgroundColor(), platform::ui::Color::white(0, 0.75));
  EXPECT_EQ(sheet->overlayView()->alpha(), 1);
  EXPECT_EQ(sheet->overlayView()->bounds().size, (platform::ui::Size{667, 375}));
  const auto t = sheet->overlayView()->transform();
  EXPECT_NEAR(t.b, 1, 1e-9);  // a quarter turn clockwise for landscape left
  turn(4);
  EXPECT_NEAR(sheet->overlayView()->transform().b, -1, 1e-9);
  // A theme change recolours the panel.
  ui_->themes->setCurrentThemeType(KWThemeTypeDark);
  EXPECT_EQ(sheet->alertView()->backgroundColor(), currentAppTheme()->popover()->bgColor());
  EXPECT_EQ(sheet->alertView()->shareTitle()->textColor(), currentAppTheme()->common()->primaryTextColor());
}

TEST_F(KWStreamShareSheetTest, AStartWithoutAnOrientationIsTheOverlayTurnedAQuarterBack) {
  auto sheet = open(0);
  EXPECT_EQ(sheet->shareMode(), 0u);
  EXPECT_NEAR(sheet->overlayView()->transform().b, -1, 1e-9);
  // The overlay's targets send their numbers; it has no cancel.
  std::vector<int32_t> chosen;
  auto watching =
      sheet->overlayView()->didChoosePlatform().subscribeNext([&](const int32_t& p) { chosen.push_back(p); });
  ASSERT_TRUE(platform::ui::InputDriver(window_).tap(*sheet->overlayView()->btns()[1]));
  settle();
  EXPECT_EQ(chosen, std::vector<int32_t>{KWShareItemPlatformFacebook});
  // The sheet has gone and the link went to the Facebook dialog.
  EXPECT_FALSE(home_->presentedViewController());
  ASSERT_TRUE(runUntil([&] { return !facebookShares.empty(); }));
}

TEST_F(KWStreamShareSheetTest, ACopyShowsItsMessageInTheStreamsViewOnceAndABackReturnsToTheChannel) {
  auto sheet = open(1);
  platform::ui::InputDriver(window_).tap(*sheet->alertView()->btns()[2]);
  settle();
  EXPECT_FALSE(home_->presentedViewController());
  EXPECT_EQ(platform::ui::Pasteboard::general().string(),
            std::optional<std::string>(live_->shareURLForChannel(1001)));
  EXPECT_EQ(hudTextIn(*host_->view), localizedPhraseForKey("ky_link_copied"));
  EXPECT_EQ(hudTextIn(*nav_->view()), "");

  // The chat target: after the share, the card's back pops to the channel screen.
  auto chat = KWViewController::make<KWViewController>();
  nav_->pushViewController(chat, false);
  settle();
  sheet = KWStreamShareViewController::create(context(), 1, 1001);
  sheet->setDelegate(host_);
  sheet->setVcToReturnTo(home_);
  chat->presentViewController(sheet, true);
  settle();
  ASSERT_EQ(chat->presentedViewController(), sheet);
  ASSERT_TRUE(platform::ui::InputDriver(window_).tap(*sheet->alertView()->btns()[0]));
  ASSERT_TRUE(runUntil([&] { return !navigator_->items.empty(); }));
  ASSERT_TRUE(runUntil([&] { return !navigator_->cards.empty(); }));
  settle();
  EXPECT_EQ(navigator_->items.back()->gameId, int32_t(KWTVManager::liveAppID));
  EXPECT_EQ(navigator_->cards[0].backText, localizedPhraseForKey("ky_back_to_channel"));
  EXPECT_EQ(navigator_->cards[0].stayText, localizedPhraseForKey("ky_stay_in_chat"));
  EXPECT_EQ(nav_->topViewController(), home_.get());

  // Cancel in the panel only closes it.
  present(sheet = open(1));
  platform::ui::InputDriver(window_).tap(*sheet->alertView()->btnCanel());
  settle();
  EXPECT_FALSE(home_->presentedViewController());
  EXPECT_EQ(navigator_->items.size(), 1u);
}

}  // namespace
}  // namespace tolvan
