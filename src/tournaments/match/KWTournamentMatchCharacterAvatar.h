#pragma once
// A hero's portrait in a round: the hero icon in a 1.5-point frame of the
// team colour, with the level on a disc of the same colour set across the
// portrait's bottom edge (the portrait clips it to its upper half).

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWTournamentMatchCharacterAvatar : public platform::ui::View {
 public:
  static constexpr double kBadgeSide = 30;
  KWTournamentMatchCharacterAvatar();
  std::string className() const override { return "KWTournamentMatchCharacterAvatar"; }
  platform::ui::ImageView& avatarView() const { return *avatarView_; }
  platform::ui::View& levelLblCntr() const { return *levelLblCntr_; }
  platform::ui::Label& levelLbl() const { return *levelLbl_; }
  const platform::ui::Color& color() const { return color_; }
  void setColor(const platform::ui::Color& color);
  const std::string& level() const { return level_; }
  void setLevel(const std::string& level);
  std::shared_ptr<platform::ui::Image> image() const;
  void setImage(std::shared_ptr<platform::ui::Image> image);
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> avatarView_;
  std::shared_ptr<platform::ui::View> levelLblCntr_;
  std::shared_ptr<platform::ui::Label> levelLbl_;
  platform::ui::Color color_;
  std::string level_;
};

}  // namespace tolvan
