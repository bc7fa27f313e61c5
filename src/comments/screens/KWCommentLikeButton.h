#pragma once
// The like control of a comment row (style 0: a 16-point thumb with the
// count on its left) and of larger bars (style 1: a 22-point thumb, no
// count). State 0 is liked (the active image, the count in red), 1 not
// liked (the tinted outline); other values change nothing. A tap plays a
// pop of the icon (1.5 times and back, 0.15 s each way) during which the
// button keeps its subviews where they are.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/Control.h"
#include "platform/ui/Forward.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWCommentLikeButton : public platform::ui::Control, public KWThemeable {
 public:
  static constexpr uint32_t kLiked = 0;
  static constexpr uint32_t kNotLiked = 1;

  // A button registered with the theme manager.
  static std::shared_ptr<KWCommentLikeButton> create();
  KWCommentLikeButton();
  std::string className() const override { return "KWCommentLikeButton"; }

  uint32_t iconType() const { return iconType_; }
  void setIconType(uint32_t type);
  uint32_t likeState() const { return likeState_; }
  void setLikeState(uint32_t state);
  platform::ui::Size iconSize() const;
  bool isAnimating() const { return animating_; }

  platform::ui::ImageView& likeIcon() const { return *likeIcon_; }
  platform::ui::Label& likeLabel() const { return *likeLabel_; }
  const platform::ui::Color& activeColor() const { return activeColor_; }
  const platform::ui::Color& inactiveColor() const { return inactiveColor_; }

  void animatePopWithCompletion(std::function<void()> completion);
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void applyIcon();

  std::shared_ptr<platform::ui::ImageView> likeIcon_;
  std::shared_ptr<platform::ui::Label> likeLabel_;
  std::shared_ptr<platform::ui::Image> iconLike_;
  std::shared_ptr<platform::ui::Image> iconLikeActive_;
  platform::ui::Color activeColor_;
  platform::ui::Color inactiveColor_;
  platform::ui::Color tint_;
  uint32_t iconType_ = 0;
  uint32_t likeState_ = kNotLiked;
  bool animating_ = false;
};

}  // namespace tolvan
