#pragma once
// A schedule without matches (and a match without rounds): a 150-point
// square picture over a text ("ky_tournament_no_data" until the owner sets
// another), centred 70 points below the top. Owners set the picture and the
// text directly. Follows theme changes.

#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWTournamentMatchEmptyView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kTop = 70;
  static constexpr double kIconSide = 150;
  // Made, registered with the theme and themed.
  static std::shared_ptr<KWTournamentMatchEmptyView> create();
  KWTournamentMatchEmptyView();
  std::string className() const override { return "KWTournamentMatchEmptyView"; }

  platform::ui::View& container() const { return *container_; }
  const std::shared_ptr<platform::ui::ImageView>& icon() const { return icon_; }
  platform::ui::Label& emptyLbl() const { return *emptyLbl_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::View> container_;
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> emptyLbl_;
};

}  // namespace tolvan
