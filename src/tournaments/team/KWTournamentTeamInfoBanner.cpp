/*
 * Draws a banner whose look follows one progress value. setProgress fades the icon and title and
 * flips the state between 0 and 1; the state decides where layoutSubviews puts the title, so a
 * flip marks the layout as stale and setProgress ends by flushing it. The file also holds two
 * helpers that place things below the status bar, so the collapsed title and the back button
 * measure from the same height.
 */
#include "tournaments/team/KWTournamentTeamInfoBanner.h"

#include "platform/foundation/URL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWRoundIconView.h"
#include "util/ui/KWImageViewLoading.h"
#include "util/ui/ScreenGeometry.h"

namespace tolvan {

using platform::ui::Rect;

// A hidden bar goes in as 0, so KWStatusBarHeight settles the height for that case too.
double kwTournamentStatusBarHeight() {
  const double reported = platform::ui::Application::shared().isStatusBarHidden()
                              ? 0
                              : platform::ui::Screen::main().statusBarHeight();
  return KWStatusBarHeight(reported);
}

// Registration takes a shared pointer, which does not exist yet while the constructor runs. A
// banner made without create gets its first colours but is not registered here for later theme
// changes.
std::shared_ptr<KWTournamentTeamInfoBanner> KWTournamentTeamInfoBanner::create(const Rect& frame) {
  auto banner = std::make_shared<KWTournamentTeamInfoBanner>(frame);
  kwThemesOf(banner.get())->registerThemeable(banner);
  return banner;
}

KWTournamentTeamInfoBanner::KWTournamentTeamInfoBanner(const Rect& frame)
    : View(frame),
      backgroundImageView_(std::make_shared<platform::ui::ImageView>(
          platform::ui::ImageAssets::shared().named("bg_intro_head"))),
      roundIconView_(std::make_shared<KWRoundIconView>(Rect{})),
      titleLb_(std::make_shared<platform::ui::Label>()) {
  backgroundImageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  backgroundImageView_->setClipsToBounds(true);
  titleLb_->setFont(KWTheme::fontOfSize(16));
  titleLb_->setTextAlignment(platform::ui::TextAlignment::Center);
  setClipsToBounds(true);
  addSubview(backgroundImageView_);
  addSubview(roundIconView_);
  addSubview(titleLb_);
  configureTheme();
}

void KWTournamentTeamInfoBanner::configureTheme() {
  titleLb_->setTextColor(kwThemesOf(this)->app()->common()->whiteColor());
}

// Any value other than 0 is laid out as collapsed, but setProgress switches only between 0 and 1.
void KWTournamentTeamInfoBanner::setCurrentState(int64_t state) {
  currentState_ = state;
  configureTheme();
  setNeedsLayout();
}

void KWTournamentTeamInfoBanner::setContents(const std::string& iconURL, const std::string& name) {
  kw_setImageWithURLGetFailedImage(roundIconView_->iconImageView(), platform::URL::parse(iconURL), [] {
    return platform::ui::ImageAssets::shared().named(kDefaultTeamImage);
  });
  titleLb_->setText(name);
  setNeedsLayout();
}

// The two title fades do not meet: just above 0.4 the alpha is still about 0.4, at 0.4 it is 0, at
// 0.2 it is 0.5 and at 0 it is 1. The state checks keep a scroll within one range from asking for
// a new layout at each step.
void KWTournamentTeamInfoBanner::setProgress(double p) {
  progress_ = p;
  roundIconView_->setAlpha(p);
  if (p <= 0.4) {
    titleLb_->setAlpha((0.4 - p) / 0.4);
    if (currentState_ == 0) setCurrentState(1);
  } else {
    titleLb_->setAlpha(p);
    if (currentState_ == 1) setCurrentState(0);
  }
  layoutIfNeeded();
}

void KWTournamentTeamInfoBanner::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  backgroundImageView_->setFrame(b);
  const double side = roundIconView_->dimension();
  // The icon sits slightly above the middle: in a banner 200 high its centre is at 95.
  const double iconMidY = 0.95 * b.midY();
  roundIconView_->setFrame(Rect{b.midX() - side / 2, iconMidY - side / 2, side, side});
  const auto fit = titleLb_->sizeThatFits({b.width(), 1e6});
  const double w = std::min(fit.width, b.width());
  if (currentState_ == 0) {
    titleLb_->setFrame(Rect{b.midX() - w / 2, roundIconView_->frame().maxY() + 18, w, fit.height});
  } else {
    // Centres the title in the part below the status bar: with a height of 64 and a bar of 20 the
    // middle is 32 + 10 = 42, halfway between 20 and 64.
    const double midY = b.midY() + kwTournamentStatusBarHeight() / 2;
    titleLb_->setFrame(Rect{b.midX() - w / 2, midY - fit.height / 2, w, fit.height});
  }
}

std::shared_ptr<KWLayoutableButton> kwTournamentBannerBackButton(const char* accessibilityID) {
  auto button = KWLayoutableButton::backButton();
  button->setTintColor(platform::ui::Color::whiteColor());
  button->setAccessibilityIdentifier(accessibilityID);
  button->setFrame(platform::ui::Rect{5, kwTournamentStatusBarHeight() + 5, 36, 36});
  return button;
}

}  // namespace tolvan
