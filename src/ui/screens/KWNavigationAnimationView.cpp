/*
 * Plays one swipe through three calls in order: startWithCurrentView installs the two views,
 * updateOffset moves them with the finger, and completeAnimation slides them to one end and
 * reports the outcome. state_ gates each call, so one that comes out of turn does nothing. The
 * view is hidden while idle.
 */
#include "ui/screens/KWNavigationAnimationView.h"
#include "platform/foundation/WeakSelf.h"

#include <algorithm>

namespace tolvan {

using platform::ui::Rect;

KWNavigationAnimationView::KWNavigationAnimationView() {
  setBackgroundColor(platform::ui::Color::black());
  setHidden(true);
}

void KWNavigationAnimationView::startWithCurrentView(std::shared_ptr<View> current,
                                                     std::shared_ptr<View> previous) {
  // A null view leaves the state at 0, so the updates and the completion that follow are ignored
  // too.
  if (state_ != 0 || !current || !previous) return;
  // The end of a swipe only hides this view, so the last pair is still attached here.
  if (current_) current_->removeFromSuperview();
  if (previous_) previous_->removeFromSuperview();
  current_ = std::move(current);
  previous_ = std::move(previous);
  const auto size = current_->bounds().size;
  setFrame({{0, 0}, size});
  previous_->setFrame({{0, 0}, size});
  current_->setFrame({{0, 0}, size});
  // Added first, so that the current view is drawn over it.
  addSubview(previous_);
  addSubview(current_);
  setHidden(false);
  startX_.reset();
  transitToState(1);
}

void KWNavigationAnimationView::updateOffset(platform::ui::Point location) {
  if (state_ != 1) return;
  // The first location is the zero point: a drag starting at x = 200 moves nothing until the
  // finger passes 200.
  if (!startX_) startX_ = location.x;
  const double x = std::clamp(location.x - *startX_, 0.0, bounds().width());
  auto f = current_->frame();
  current_->setFrame({x, f.y(), f.width(), f.height()});
  const double width = previous_->bounds().width();
  // p falls from 1 (inset 20, transparent) to 0 (full size, opaque) as the finger moves right.
  const double p = std::clamp(width > 0 ? 1 - x / width : 1.0, 0.0, 1.0);
  previous_->setFrame(bounds().insetBy(20 * p, 20 * p));
  previous_->setAlpha(1 - p);
}

void KWNavigationAnimationView::completeAnimation(std::function<void(bool)> completion) {
  if (state_ != 1) return;
  transitToState(2);
  // Read before the animation moves the frame. Exactly 100 slides back; 101 pops.
  const bool pop = current_->frame().x() > 100;
  auto self = platform::sharedSelf(this);
  View::animate(
      0.25,
      [self, pop] {
        auto f = self->current_->frame();
        if (pop) {
          self->current_->setFrame({self->bounds().width(), f.y(), f.width(), f.height()});
          self->previous_->setFrame(self->bounds());
          self->previous_->setAlpha(1);
        } else {
          self->current_->setFrame({0, f.y(), f.width(), f.height()});
          self->previous_->setFrame(self->bounds().insetBy(20, 20));
          self->previous_->setAlpha(0);
        }
      },
      [self, pop, completion = std::move(completion)](bool) {
        if (self->state_ != 2) return;
        self->setHidden(true);
        // Back to idle before the callback, which may therefore start another swipe.
        self->transitToState(0);
        if (completion) completion(pop);
      });
}

bool KWNavigationAnimationView::transitToState(int state) {
  if (state != (state_ + 1) % 3) return false;
  state_ = state;
  return true;
}

}  // namespace tolvan
