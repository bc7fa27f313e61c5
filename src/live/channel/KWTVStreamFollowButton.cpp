/*
 * Shows the follow state with two icon subviews that move between placements. A change of state
 * sets a placement for each icon, and layoutSubviews turns the placements into frames. An
 * unanimated change sets both at once, while an animated one chains three springs, each started by
 * the completion of the one before. Both paths raise the generation counter, and a step that finds
 * a number other than its own stops there.
 */
#include "live/channel/KWTVStreamFollowButton.h"

#include "ui/KWScreenLooks.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::ImageView;
using platform::ui::Rect;

// Registration needs the owning shared pointer, which does not exist yet inside the constructor.
// The followed icon has no image until configureTheme has run.
std::shared_ptr<KWTVStreamFollowButton> KWTVStreamFollowButton::create() {
  auto button = std::make_shared<KWTVStreamFollowButton>();
  kwRegisterThemeable(button.get(), button);
  button->configureTheme();
  return button;
}

KWTVStreamFollowButton::KWTVStreamFollowButton()
    : Button(platform::ui::ButtonType::Custom),
      followIcon_(
          std::make_shared<ImageView>(platform::ui::ImageAssets::shared().named("live_nav_icon_follow_n"))),
      followedIcon_(std::make_shared<ImageView>()) {
  // With interaction off, touches go to the button and not to the icons on top of it.
  for (const auto& icon : {followIcon_, followedIcon_}) {
    icon->setUserInteractionEnabled(false);
    addSubview(icon);
  }
}

void KWTVStreamFollowButton::configureTheme() {
  followedIcon_->setImage(kwAppThemeOf(this)->live()->followingIcon());
  // Only the natural placement takes its size from the image; the others depend on the bounds
  // alone.
  if (followedPlacement_ == Placement::natural) setNeedsLayout();
}

void KWTVStreamFollowButton::updateIsFollowing(bool following, bool animated) {
  // Asking again for the current state during a swap neither restarts nor cuts short that swap,
  // even with animated false.
  if (following == isFollowing_) return;
  isFollowing_ = following;
  if (animated) {
    animateToNewStatus();
    return;
  }
  // At once: a swap still running ends here.
  ++generation_;
  // The outdated steps return early and never clear this flag, so it has to be cleared here.
  animating_ = false;
  followPlacement_ = following ? Placement::centre : Placement::fill;
  followedPlacement_ = following ? Placement::fill : Placement::centre;
  setNeedsLayout();
  layoutIfNeeded();
}

// The layout is forced here so that the new frame is set inside the caller's animation block; left
// to a later pass, the icon would jump.
void KWTVStreamFollowButton::placeAndLayout(ImageView& icon, Placement placement) {
  (&icon == followIcon_.get() ? followPlacement_ : followedPlacement_) = placement;
  setNeedsLayout();
  layoutIfNeeded();
}

void KWTVStreamFollowButton::animateToNewStatus() {
  const uint64_t generation = ++generation_;
  animating_ = true;
  // The outgoing icon is the old state's, the incoming one the new state's.
  // The steps hold the button weakly (the animations live on its icons).
  const bool following = isFollowing_;
  auto icons = [following](KWTVStreamFollowButton& b) {
    return std::make_pair(following ? b.followIcon_ : b.followedIcon_,
                          following ? b.followedIcon_ : b.followIcon_);
  };
  auto weak = platform::weakSelf(this);
  // Gives null once the button is gone or a newer change has begun. The chain then ends without
  // touching animating_, which belongs to the newer change.
  auto current = [weak, generation]() -> std::shared_ptr<KWTVStreamFollowButton> {
    auto self = weak.lock();
    return self && self->generation_ == generation ? self : nullptr;
  };
  // The incoming icon waits at size zero on the centre.
  View::performWithoutAnimation([&] {
    // The incoming icon can be elsewhere on a first change or after an interrupted swap:
    // unfollowing while the follow icon still swells makes that same icon the incoming one.
    auto incoming = icons(*this).second;
    if ((incoming == followIcon_ ? followPlacement_ : followedPlacement_) != Placement::centre)
      placeAndLayout(*incoming, Placement::centre);
  });
  // The animation blocks capture locals by reference and so must run before the call returns,
  // while the completions run later and hold copies. The three steps add up to 0.7 s.
  View::animateWithSpring(
      kSwellDuration, 0, kSpringDamping, 0, [&] { placeAndLayout(*icons(*this).first, Placement::swell); },
      [current, icons](bool) {
        auto self = current();
        if (!self) return;
        View::animateWithSpring(
            kShrinkDuration, 0, kSpringDamping, 0,
            [&] { self->placeAndLayout(*icons(*self).first, Placement::centre); },
            [current, icons](bool) {
              auto me = current();
              if (!me) return;
              View::animateWithSpring(
                  kGrowDuration, 0, kSpringDamping, 0,
                  [&] { me->placeAndLayout(*icons(*me).second, Placement::fill); },
                  [current](bool) {
                    if (auto last = current()) last->animating_ = false;
                  });
            });
      });
}

// In a 40 by 40 button, fill gives {0, 0, 40, 40}, swell {-2, -2, 44, 44} and centre {20, 20, 0,
// 0}.
Rect KWTVStreamFollowButton::frameFor(const ImageView& icon, Placement placement) const {
  const auto b = bounds();
  switch (placement) {
    case Placement::natural: {
      const auto size = icon.image() ? icon.image()->size() : platform::ui::Size{};
      return {0, 0, size.width, size.height};
    }
    case Placement::fill:
      return b;
    case Placement::swell:
      return b.insetBy(-kSwell, -kSwell);
    case Placement::centre:
      return {b.midX(), b.midY(), 0, 0};
  }
  return b;
}

void KWTVStreamFollowButton::layoutSubviews() {
  Button::layoutSubviews();
  followIcon_->setFrame(frameFor(*followIcon_, followPlacement_));
  followedIcon_->setFrame(frameFor(*followedIcon_, followedPlacement_));
}

}  // namespace tolvan
