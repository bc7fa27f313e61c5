/*
 * Shows a team's icon and name in one of two arrangements: mode 0 stacks the name under the icon,
 * and mode 1 puts them side by side in a row. The setters change the content or the config and ask
 * for a new layout; measuring and layout then both read the mode and the label's natural size, so
 * the two have to be changed together.
 */
#include "tournaments/match/KWTournamentTeamView.h"

#include <algorithm>

#include "platform/foundation/URL.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tournaments/match/KWTournamentMatchLook.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWRoundIconView.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using platform::ui::Rect;

KWTournamentTeamView::KWTournamentTeamView()
    : iconView_(std::make_shared<KWRoundIconView>(Rect{}, kIconDimension, kIconPadding)),
      nameWinCntr_(std::make_shared<platform::ui::View>()),
      nameLbl_(kwTournamentLabel(14)) {
  // Fills the label alone; name_ is not set to the placeholder.
  nameLbl_->setText(kPlaceholderName);
  nameLbl_->setTextColor(platform::ui::Color::whiteColor());
  nameLbl_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
  addSubview(iconView_);
  addSubview(nameWinCntr_);
  nameWinCntr_->addSubview(nameLbl_);
  configureConstraints();
}

void KWTournamentTeamView::setName(const std::string& name) {
  name_ = name;
  nameLbl_->setText(name);
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

void KWTournamentTeamView::setIconURL(const std::string& url) {
  iconURL_ = url;
  // The fallback is passed as a function, so the default team image is looked up when the loader
  // asks for it and not on every call.
  kw_setImageWithURLGetFailedImage(iconView_->iconImageView(), platform::URL::parse(url), [] {
    return platform::ui::ImageAssets::shared().named("tournament_nav_ic_default_team");
  });
  configureConstraints();
}

void KWTournamentTeamView::setConfig(const KWTournamentTeamViewConfig& config) {
  // An equal config changes nothing, so layoutChanges_ counts real changes and not calls.
  if (config == config_) return;
  config_ = config;
  // A row takes the theme's text colour and the stacked form is white. Any other mode keeps the
  // colour it had.
  if (config.mode == 1)
    nameLbl_->setTextColor(kwAppThemeOf(this)->common()->primaryTextColor());
  else if (config.mode == 0)
    nameLbl_->setTextColor(platform::ui::Color::whiteColor());
  ++layoutChanges_;
  configureConstraints();
}

// Sets no frames itself: it passes the mode to the icon view and marks size and layout as stale,
// and layoutSubviews does the placing.
void KWTournamentTeamView::configureConstraints() {
  if (config_.mode == 0)
    iconView_->setContentViewMode(0);
  else if (config_.mode == 1)
    iconView_->setContentViewMode(1);
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

platform::ui::Size KWTournamentTeamView::intrinsicContentSize() const {
  const auto name = kwTournamentNaturalSize(*nameLbl_);
  if (config_.mode == 1) return {name.width + kSmallGap + kSmallIcon, std::max(kSmallIcon, name.height)};
  // Stacked, the wider of icon and name sets the width; this also serves for modes other than 0
  // and 1.
  return {std::max(kIconDimension, name.width), kIconDimension + kNameGap + name.height};
}

void KWTournamentTeamView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const auto name = kwTournamentNaturalSize(*nameLbl_);
  if (config_.mode == 0) {
    iconView_->setFrame(Rect{(b.width() - kIconDimension) / 2, 0, kIconDimension, kIconDimension});
    const double top = kIconDimension + kNameGap;
    // In a view 100 wide, a name of 60 starts at 20, while one of 140 is held to 100, starts at 0
    // and is cut off at its tail.
    const double width = std::min(name.width, b.width());
    nameWinCntr_->setFrame(Rect{(b.width() - width) / 2, top, width, std::max(0.0, b.height() - top)});
  } else if (config_.mode == 1) {
    // The name gives way to the icon and its gap when room is short.
    const double width = std::max(0.0, std::min(name.width, b.width() - kSmallGap - kSmallIcon));
    const double iconY = (b.height() - kSmallIcon) / 2, nameY = (b.height() - name.height) / 2;
    // The name is at the left edge and the icon at the right, or the reverse in the other branch.
    // Both stick to the outer edges, so spare width opens up between them.
    if (config_.leftToRight) {
      nameWinCntr_->setFrame(Rect{0, nameY, width, name.height});
      iconView_->setFrame(Rect{b.width() - kSmallIcon, iconY, kSmallIcon, kSmallIcon});
    } else {
      iconView_->setFrame(Rect{0, iconY, kSmallIcon, kSmallIcon});
      nameWinCntr_->setFrame(Rect{b.width() - width, nameY, width, name.height});
    }
  }
  // Comes last because it copies the size the container was given above.
  nameLbl_->setFrame(nameWinCntr_->bounds());
}

}  // namespace tolvan
