/*
 * Drives a translucent veil, an ordinary subview kept at the view's own size, from the touch
 * callbacks. A beginning touch fades its alpha to 1, while an end and a cancel both go through
 * fadeOut back to 0. Forwarding and feedback are decided separately, so a disabled view still
 * passes its touches up the responder chain.
 */
#include "ui/views/KWTouchableOpacity.h"

namespace tolvan {

KWTouchableOpacity::KWTouchableOpacity(const platform::ui::Rect& frame) : View(frame) {
  blanketView_ = std::make_shared<platform::ui::View>(bounds());
  blanketView_->setBackgroundColor(platform::ui::Color::rgb255(0x93, 0x93, 0x93, 0.1));
  blanketView_->setAlpha(0);
  addSubview(blanketView_);
}

void KWTouchableOpacity::setOnTouchColor(std::optional<platform::ui::Color> color) {
  onTouchColor_ = color;
  // Null replaces only the stored colour: after blue and then null the veil stays blue while
  // onTouchColor() is empty.
  if (color) blanketView_->setBackgroundColor(*color);
}

void KWTouchableOpacity::layoutSubviews() {
  View::layoutSubviews();
  blanketView_->setFrame(bounds());
}

void KWTouchableOpacity::touchesBegan(const platform::ui::TouchSet& touches,
                                      const platform::ui::Event& event) {
  if (!stopForwardEvent_) View::touchesBegan(touches, event);
  if (disabled_) return;
  // Subviews added since the constructor lie above the veil, so it is raised again on each press.
  bringSubviewToFront(blanketView_.get());
  View::animate(kFadeDuration, [this] { blanketView_->setAlpha(1); });
}

void KWTouchableOpacity::touchesMoved(const platform::ui::TouchSet& touches,
                                      const platform::ui::Event& event) {
  if (!stopForwardEvent_) View::touchesMoved(touches, event);
}

void KWTouchableOpacity::touchesEnded(const platform::ui::TouchSet& touches,
                                      const platform::ui::Event& event) {
  if (!stopForwardEvent_) View::touchesEnded(touches, event);
  fadeOut();
}

void KWTouchableOpacity::touchesCancelled(const platform::ui::TouchSet& touches,
                                          const platform::ui::Event& event) {
  if (!stopForwardEvent_) View::touchesCancelled(touches, event);
  fadeOut();
}

void KWTouchableOpacity::fadeOut() {
  if (disabled_) return;
  View::animate(kFadeDuration, [this] { blanketView_->setAlpha(0); });
}

}  // namespace tolvan
