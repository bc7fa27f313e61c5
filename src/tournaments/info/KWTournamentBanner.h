#pragma once
// The collapsing banner of a tournament: its picture (aspect-fill) under a
// dark veil that thickens as the banner collapses, or, for a tournament
// without a picture, "bg_intro_head" behind the tournament's round icon with
// the title under it. The progress runs from 1 (full height) to 0 (the bar):
// over a picture the title fades in as the banner collapses; under an icon
// it fades out down to 0.4, jumps into the bar (state 1) and fades in there.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "tournaments/data/KWTournamentTeam.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWRoundIconView;

class KWTournamentBanner : public platform::ui::View {
 public:
  static constexpr const char* kDefaultIconImage = "tournament_nav_ic_default_match";
  static constexpr const char* kBackdropImage = "bg_intro_head";

  explicit KWTournamentBanner(const platform::ui::Rect& frame);
  std::string className() const override { return "KWTournamentBanner"; }

  void configBannerContents(const KWTournament& tournament);
  void updateContentsWithIcon(const std::string& iconURL);
  double progress() const { return progress_; }
  void setProgress(double p);

  platform::ui::ImageView& backgroundImageView() const { return *backgroundImageView_; }
  platform::ui::View& blurView() const { return *blurView_; }
  // Null when the tournament has a banner picture (or before any contents).
  const std::shared_ptr<KWRoundIconView>& roundIconView() const { return roundIconView_; }
  // Null before the first contents.
  const std::shared_ptr<platform::ui::Label>& titleLb() const { return titleLb_; }
  bool hasBackgroundImageURL() const { return hasBackgroundImageURL_; }
  int64_t currentState() const { return currentState_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> backgroundImageView_;
  std::shared_ptr<platform::ui::View> blurView_;
  std::shared_ptr<KWRoundIconView> roundIconView_;
  std::shared_ptr<platform::ui::Label> titleLb_;
  bool hasBackgroundImageURL_ = false;
  int64_t currentState_ = 0;
  double progress_ = 1;
};

}  // namespace tolvan
