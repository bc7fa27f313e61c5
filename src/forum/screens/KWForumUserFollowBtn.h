#pragma once
// The forum's small pill-shaped follow control: red "Follow" with an icon,
// or grey "Unfollow" without one. It only shows a state; its holder sets
// the state, adds its own tap recogniser and decides what a tap does.
//
// Layout: the icon 9 points in, its own size when shown and no room when
// hidden; the label 3 points after it, 7 above and below, 12 before the
// trailing edge. `sizeThatFits` is exactly that, and the corners are half
// the height.

#include <memory>

#include "platform/ui/Color.h"
#include "ui/theme/KWThemeModule.h"
#include "ui/views/KWTouchableOpacity.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWForumUserFollowBtn : public KWTouchableOpacity, public KWThemeable {
 public:
  static constexpr double kIconLeading = 9;
  static constexpr double kLabelGap = 3;
  static constexpr double kLabelTrailing = 12;
  static constexpr double kLabelVertical = 7;
  static const platform::ui::Color& followColor();

  // Built and registered with the theme manager.
  static std::shared_ptr<KWForumUserFollowBtn> create();
  KWForumUserFollowBtn();
  std::string className() const override { return "KWForumUserFollowBtn"; }

  bool followed() const { return followed_; }
  void setFollowed(bool followed);
  void updateFollowBtnColor();
  void configureTheme() override { updateFollowBtnColor(); }

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;

  platform::ui::Label& followLbl() const { return *followLbl_; }
  platform::ui::ImageView& icon() const { return *icon_; }

 private:
  double iconWidth() const;

  bool followed_ = false;
  std::shared_ptr<platform::ui::Label> followLbl_;
  std::shared_ptr<platform::ui::ImageView> icon_;
};

}  // namespace tolvan
