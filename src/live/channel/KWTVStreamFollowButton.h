#pragma once
// The follow button of the live channel strips: the "follow" icon while the
// viewer does not follow the channel, the theme's "following" icon while he
// does. A change of state swaps the icons with a short spring: the old icon
// swells by 2 points (0.1 s), shrinks to nothing on the centre (0.3 s), then
// the new one grows from the centre to the button's edges (0.3 s). Both icons
// stay subviews; the hidden one sits at size zero on the centre. A new button
// leaves both icons at their own size in the corner until its first change,
// so every host primes it with updateIsFollowing(true, false) at once. A tap
// changes nothing by itself: hosts listen to touch-up-inside.

#include <cstdint>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Forward.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWTVStreamFollowButton : public platform::ui::Button, public KWThemeable {
 public:
  static constexpr double kSwell = 2;
  static constexpr double kSwellDuration = 0.1;
  static constexpr double kShrinkDuration = 0.3;
  static constexpr double kGrowDuration = 0.3;
  static constexpr double kSpringDamping = 0.7;

  // Built with both icons, registered with the theme manager and themed.
  static std::shared_ptr<KWTVStreamFollowButton> create();
  KWTVStreamFollowButton();
  std::string className() const override { return "KWTVStreamFollowButton"; }

  bool isFollowing() const { return isFollowing_; }
  // Nothing when `following` is the current state.
  void updateIsFollowing(bool following, bool animated);
  // True from the start of a swap until its last step has ended.
  bool isAnimating() const { return animating_; }

  const std::shared_ptr<platform::ui::ImageView>& followIcon() const { return followIcon_; }
  const std::shared_ptr<platform::ui::ImageView>& followedIcon() const { return followedIcon_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  // Where an icon goes at the next layout.
  enum class Placement { natural, fill, swell, centre };
  void animateToNewStatus();
  void placeAndLayout(platform::ui::ImageView& icon, Placement placement);
  platform::ui::Rect frameFor(const platform::ui::ImageView& icon, Placement placement) const;

  std::shared_ptr<platform::ui::ImageView> followIcon_, followedIcon_;
  Placement followPlacement_ = Placement::natural;
  Placement followedPlacement_ = Placement::natural;
  bool isFollowing_ = false;
  bool animating_ = false;
  // Each swap's steps check it: a newer swap takes over from an older one.
  uint64_t generation_ = 0;
};

}  // namespace tolvan
