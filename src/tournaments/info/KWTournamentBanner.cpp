/*
 * Draws a tournament's header in one of two looks, chosen by whether the record has a banner
 * address, and fades and moves its parts as the header shrinks. The contents call settles the look
 * and creates the title. Progress updates then set the opacities and pick one of two title
 * positions through the state value, and the layout pass turns that state into frames. Until
 * contents arrive there is no title, so the other steps check for it.
 */
#include "tournaments/info/KWTournamentBanner.h"

#include <algorithm>

#include "platform/foundation/URL.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tournaments/team/KWTournamentTeamInfoBanner.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWRoundIconView.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using platform::ui::Rect;

KWTournamentBanner::KWTournamentBanner(const Rect& frame)
    : View(frame),
      backgroundImageView_(std::make_shared<platform::ui::ImageView>()),
      blurView_(std::make_shared<platform::ui::View>()) {
  backgroundImageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  backgroundImageView_->setClipsToBounds(true);
  // The dark veil stands for the platform's dark blur.
  blurView_->setBackgroundColor(platform::ui::Color::rgba(0.08, 0.08, 0.09, 0.82));
  blurView_->setAlpha(0);
  blurView_->setUserInteractionEnabled(false);
  addSubview(backgroundImageView_);
  // The veil is a child of the picture and so darkens the picture alone; the title and the icon
  // are added to the banner itself and stay clear above it.
  backgroundImageView_->addSubview(blurView_);
  setClipsToBounds(true);
}

void KWTournamentBanner::configBannerContents(const KWTournament& tournament) {
  if (!titleLb_) {
    titleLb_ = std::make_shared<platform::ui::Label>();
    titleLb_->setFont(KWTheme::fontOfSize(16));
    titleLb_->setTextColor(kwAppThemeOf(this)->common()->whiteColor());
    titleLb_->setTextAlignment(platform::ui::TextAlignment::Center);
    addSubview(titleLb_);
  }
  titleLb_->setText(tournament.title);
  if (!tournament.bannerURL.empty()) {
    hasBackgroundImageURL_ = true;
    kw_setImageWithURLPlaceholderImage(backgroundImageView_, platform::URL::parse(tournament.bannerURL),
                                       nullptr);
    if (roundIconView_) roundIconView_->removeFromSuperview();
    roundIconView_.reset();
    // Over a picture the title starts hidden, and setProgress brings it in: at progress 0.25 its
    // opacity is 0.75.
    titleLb_->setAlpha(0);
  } else {
    backgroundImageView_->setImage(platform::ui::ImageAssets::shared().named(kBackdropImage));
    updateContentsWithIcon(tournament.iconURL);
  }
  setNeedsLayout();
  layoutIfNeeded();
}

void KWTournamentBanner::updateContentsWithIcon(const std::string& iconURL) {
  if (!roundIconView_) {
    roundIconView_ = std::make_shared<KWRoundIconView>(Rect{});
    addSubview(roundIconView_);
  }
  kw_setImageWithURLGetFailedImage(roundIconView_->iconImageView(), platform::URL::parse(iconURL), [] {
    return platform::ui::ImageAssets::shared().named(kDefaultIconImage);
  });
  setNeedsLayout();
}

void KWTournamentBanner::setProgress(double p) {
  progress_ = p;
  blurView_->setAlpha(1 - p);
  if (roundIconView_) {
    roundIconView_->setAlpha(p);
    // At 0.4 or less the title belongs to the bar with opacity (0.4 - p) / 0.4, so 0.75 at 0.1;
    // above that it sits under the icon with opacity p, so 0.7 at 0.7.
    if (titleLb_ && p <= 0.4) {
      titleLb_->setAlpha((0.4 - p) / 0.4);
      if (currentState_ == 0) currentState_ = 1;
    } else if (titleLb_) {
      titleLb_->setAlpha(p);
      if (currentState_ == 1) currentState_ = 0;
    }
  } else if (hasBackgroundImageURL_ && titleLb_) {
    titleLb_->setAlpha(1 - p);
  }
  // The state may just have changed, so the title's frame is worked out in the same call as its
  // opacity.
  setNeedsLayout();
  layoutIfNeeded();
}

void KWTournamentBanner::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  backgroundImageView_->setFrame(b);
  blurView_->setFrame(backgroundImageView_->bounds());
  if (roundIconView_) {
    const double side = roundIconView_->dimension();
    // In bounds 200 high the icon's centre lies at 95, slightly above the middle.
    roundIconView_->setFrame(Rect{b.midX() - side / 2, 0.95 * b.midY() - side / 2, side, side});
  }
  if (!titleLb_) return;
  const auto fit = titleLb_->sizeThatFits({b.width(), 1e6});
  const double w = std::min(fit.width, b.width());
  // Under the icon while expanded; otherwise in the middle of the bar below the status bar.
  if (roundIconView_ && currentState_ == 0) {
    titleLb_->setFrame(Rect{b.midX() - w / 2, roundIconView_->frame().maxY() + 18, w, fit.height});
  } else {
    // Half the status bar's height moves the centre down into the free part: a bar 64 high under a
    // status bar of 20 gives 32 + 10 = 42, midway between 20 and 64.
    const double midY = b.midY() + kwTournamentStatusBarHeight() / 2;
    titleLb_->setFrame(Rect{b.midX() - w / 2, midY - fit.height / 2, w, fit.height});
  }
}

}  // namespace tolvan
