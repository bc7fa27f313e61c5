#include "ui/views/KWModalView.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace tolvan {

void KWModalView::show(std::function<void()> animations) {
  alertWindow_.reset();
  auto* key = platform::ui::Window::keyWindow();
  const auto frame = key ? key->frame() : platform::ui::Screen::main().bounds();
  alertWindow_ = std::make_shared<platform::ui::Window>(frame);
  // The views over the key window belong to its hub.
  if (key) alertWindow_->copyAttachmentsFrom(*key);
  alertWindow_->setWindowLevel(kAlertWindowLevel);
  alertWindow_->setBackgroundColor(platform::ui::Color::white(0, 0.35));
  alertWindow_->setAlpha(0);
  alertWindow_->setHidden(false);
  alertWindow_->addSubview(shared());
  setNeedsLayout();
  layoutIfNeeded();
  auto window = alertWindow_;
  View::animate(kFadeDuration, [window, animations] {
    window->setAlpha(1);
    if (animations) animations();
  });
}

void KWModalView::dismiss(std::function<void()> animations) {
  if (!window() || !alertWindow_) return;
  auto window = alertWindow_;
  auto weak = platform::weakSelf(this);
  View::animate(
      kFadeDuration,
      [window, animations] {
        window->setAlpha(0);
        if (animations) animations();
      },
      [weak, window](bool) {
        window->setHidden(true);
        auto self = weak.lock();
        if (!self) return;
        if (self->alertWindow_ == window) self->alertWindow_.reset();
        if (self->superview() == window.get()) self->removeFromSuperview();
      });
}

void KWModalView::layoutSubviews() {
  View::layoutSubviews();
  if (auto* w = window()) setCenter({w->bounds().midX(), w->bounds().midY()});
}

}  // namespace tolvan
