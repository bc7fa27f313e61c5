#pragma once
// The collapsing banner of the team screen: the backdrop "bg_intro_head",
// the team's round icon and the team's name. As the progress falls from 1
// (full height) to 0 (collapsed to the bar), the icon fades out all the
// way; the name fades out under the icon down to 0.4, then jumps into the
// collapsed bar (state 1) and fades in there. 0.4 itself counts as collapsed.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWLayoutableButton;
class KWRoundIconView;

class KWTournamentTeamInfoBanner : public platform::ui::View, public KWThemeable {
 public:
  static constexpr const char* kDefaultTeamImage = "tournament_nav_ic_default_team";

  static std::shared_ptr<KWTournamentTeamInfoBanner> create(const platform::ui::Rect& frame);
  explicit KWTournamentTeamInfoBanner(const platform::ui::Rect& frame);
  std::string className() const override { return "KWTournamentTeamInfoBanner"; }

  int64_t currentState() const { return currentState_; }
  void setCurrentState(int64_t state);
  double progress() const { return progress_; }
  void setProgress(double p);
  // The icon loads `iconURL` ("tournament_nav_ic_default_team" without an
  // image); the title shows the name.
  void setContents(const std::string& iconURL, const std::string& name);

  platform::ui::ImageView& backgroundImageView() const { return *backgroundImageView_; }
  KWRoundIconView& roundIconView() const { return *roundIconView_; }
  platform::ui::Label& titleLb() const { return *titleLb_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  int64_t currentState_ = 0;
  double progress_ = 1;
  std::shared_ptr<platform::ui::ImageView> backgroundImageView_;
  std::shared_ptr<KWRoundIconView> roundIconView_;
  std::shared_ptr<platform::ui::Label> titleLb_;
};

// The status bar's height as the tournament screens lay out under it (20
// when the bar reports none).
double kwTournamentStatusBarHeight();

// The white back arrow over a tournament banner (team and tournament
// screens), 36 points square under the status bar; the caller adds its tap.
std::shared_ptr<KWLayoutableButton> kwTournamentBannerBackButton(const char* accessibilityID);

}  // namespace tolvan
