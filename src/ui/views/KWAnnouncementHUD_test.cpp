// The announcement banner: one per view, two seconds, size and placement.
#include "ui/views/KWAnnouncementHUD.h"

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "ui/UITestFixture.h"
#include "ui/views/ViewHud.h"

namespace tolvan {
namespace {

using platform::ui::AttributedString;
using platform::ui::Rect;

class KWAnnouncementHUDTest : public testing::UITest {
 protected:
  // Casts fractional seconds to the platform's duration, then runs the queued work so that timers
  // which came due have taken effect on return.
  void pass(double seconds) {
    advance(std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(seconds)));
    runUntilIdle();
  }
  size_t banners() {
    size_t n = 0;
    // Adds 1 for a subview that is a banner and 0 for another kind, such as a progress HUD.
    for (const auto& s : view_->subviews()) n += dynamic_cast<KWAnnouncementHUD*>(s.get()) != nullptr;
    return n;
  }
  std::shared_ptr<platform::ui::View> view_ = std::make_shared<platform::ui::View>(Rect{0, 0, 375, 667});
};

TEST_F(KWAnnouncementHUDTest, SecondReplacesFirstAndGoesAfterTwoSeconds) {
  hudShowLoadingInView(*view_);
  hudShowAnnouncement(*view_, AttributedString("Daily limit"), AttributedString("Come back tomorrow"), 0);
  EXPECT_EQ(platform::ui::ProgressHUD::HUDForView(*view_), nullptr) << "progress HUDs are cleared";
  pass(1);
  auto second =
      KWAnnouncementHUD::showHUDInView(*view_, AttributedString("Second"), AttributedString("sub"), 0);
  EXPECT_EQ(banners(), 1u);
  EXPECT_EQ(view_->subviews().back(), second);
  pass(1.5);  // the first banner's timer fires: it only repeats its own removal
  EXPECT_EQ(banners(), 1u);
  // The second banner was shown at 1 s, so its timer is due at 3 s; this step goes from 2.5 s to
  // 3.2 s, past the 0.2 s fade.
  pass(0.5 + KWAnnouncementHUD::kFadeDuration);
  EXPECT_EQ(banners(), 0u);
  // removeHUD() puts the alpha back after the fade, which shows here because the test still holds
  // the banner.
  EXPECT_EQ(second->alpha(), 1);
}

TEST_F(KWAnnouncementHUDTest, LongTitleWrapsWithinThePadding) {
  const std::string longTitle(200, 'w');
  auto hud =
      KWAnnouncementHUD::showHUDInView(*view_, AttributedString(longTitle), AttributedString("sub"), 1, 12);
  EXPECT_LE(hud->frame().width(), 375 - 24);
  EXPECT_EQ(hud->frame().x(), (375 - hud->frame().width()) / 2);
  EXPECT_EQ(hud->frame().y(), 12);
  // The label frames are set in layoutSubviews(), so a layout must run before their heights are
  // compared.
  hud->layoutIfNeeded();
  EXPECT_GT(hud->titleLb().frame().height(), hud->subTitleLb().frame().height()) << "the title wraps";
  // Expanding ignores how short the text is: 351 wide, with the bottom edge at 655.
  auto expanded =
      KWAnnouncementHUD::showHUDInView(*view_, AttributedString("Hi"), AttributedString("sub"), 2, 12, true);
  EXPECT_EQ(expanded->frame().width(), 375 - 24);
  EXPECT_EQ(expanded->frame().maxY(), 667 - 12);
}

}  // namespace
}  // namespace tolvan
