#pragma once
// The small blue "winner" badge beside the team that won: the phrase
// "ky_winner" with 2 points of room on every side, corners of 2.5 points.

#include <memory>

#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWTournamentMatchWinnerView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kInset = 2;
  // Made, then registered with the theme manager.
  static std::shared_ptr<KWTournamentMatchWinnerView> make();
  KWTournamentMatchWinnerView();
  std::string className() const override { return "KWTournamentMatchWinnerView"; }
  platform::ui::Label& winnerLbl() const { return *winnerLbl_; }
  void configureTheme() override;
  platform::ui::Size intrinsicContentSize() const override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Label> winnerLbl_;
};

}  // namespace tolvan
