/*
 * Shows a message box over a dimmed host, which is either a mask added to a given view or a
 * separate window. The static helpers set the text, size the box and then call showInView or show;
 * both create the host and pass it to present, which centres the box and adds the tap. The box
 * must have its size before that, because present reads it from the bounds. hide() fades whichever
 * host is there and takes it apart once the fade ends.
 */
#include "ui/views/KWPopup.h"

#include <algorithm>
#include <vector>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;

namespace {
// Pop-up windows stay on screen until hidden, as windows do.
std::vector<std::shared_ptr<platform::ui::Window>>& shownWindows() {
  static std::vector<std::shared_ptr<platform::ui::Window>> windows;
  return windows;
}
}  // namespace

KWPopup::KWPopup() : View(Rect{}) {
  textLabel_ = std::make_shared<platform::ui::Label>();
  textLabel_->setFont(platform::ui::Font::systemFont(14));
  textLabel_->setTextColor(platform::ui::Color::fromRGBHex(0x333333));
  textLabel_->setBackgroundColor(platform::ui::Color::clear());
  textLabel_->setNumberOfLines(0);
  textLabel_->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
  textLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  addSubview(textLabel_);
  setBackgroundColor(platform::ui::Color::whiteColor());
  layer()->setCornerRadius(3);
  setClipsToBounds(true);
}

void KWPopup::layoutSubviews() {
  View::layoutSubviews();
  const Size fit = textLabel_->sizeThatFits({kMaxTextWidth, kMaxTextHeight});
  const Size size{std::min(fit.width, kMaxTextWidth), std::min(fit.height, kMaxTextHeight)};
  textLabel_->setFrame(
      {(bounds().width() - size.width) / 2, (bounds().height() - size.height) / 2, size.width, size.height});
}

// Sets only the size; present() decides the position. Negative limits count as 0, so a host
// narrower than 40 still gets a box with its full margins.
void KWPopup::sizeForText(double maxWidth, double maxHeight) {
  maxWidth = std::max(0.0, maxWidth);
  maxHeight = std::max(0.0, maxHeight);
  const Size fit = textLabel_->sizeThatFits({maxWidth, maxHeight});
  setBounds(
      {0, 0, std::min(fit.width, maxWidth) + 2 * kMargin, std::min(fit.height, maxHeight) + 2 * kMargin});
}

std::shared_ptr<KWPopup> KWPopup::showPopupWithMessage(const std::string& message, View& view,
                                                       bool animated) {
  auto popup = std::make_shared<KWPopup>();
  popup->textLabel_->setText(message);
  const Rect b = view.bounds();
  // The box is at most 260 × 200 and never larger than a host of at least 40 each way. A view 300
  // wide allows 260 - 40 = 220 of text, one 200 wide allows 160.
  popup->sizeForText(std::min(b.width(), 260.0) - 2 * kMargin, std::min(b.height(), 200.0) - 2 * kMargin);
  popup->showInView(view, animated);
  return popup;
}

std::shared_ptr<KWPopup> KWPopup::showPopupInWindowWithMessage(const std::string& message, bool animated) {
  auto popup = std::make_shared<KWPopup>();
  popup->textLabel_->setText(message);
  popup->sizeForText(kMaxTextWidth, kMaxTextHeight);
  popup->show(animated);
  return popup;
}

void KWPopup::present(View& host, bool animated) {
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  // Weak, so that the recognizer on the host does not prolong the pop-up's life.
  std::weak_ptr<KWPopup> weak = platform::weakSelf(this);
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->hide();
  });
  host.addGestureRecognizer(tap);
  host.addSubview(shared());
  // Read before the frame is changed, since the animated start below halves it.
  const Size size = bounds().size;
  const Rect full{host.bounds().midX() - size.width / 2, host.bounds().midY() - size.height / 2, size.width,
                  size.height};
  setFrame(full);
  if (!animated) return;
  host.setAlpha(0);
  // Starts at half size around the same centre: a 260 × 200 box begins as 130 × 100, offset from
  // the middle by a quarter of its full size.
  setFrame({host.bounds().midX() - size.width / 4, host.bounds().midY() - size.height / 4, size.width / 2,
            size.height / 2});
  auto self = shared();
  View* hostView = &host;
  View::animate(kFadeDuration, [self, hostView, full] {
    hostView->setAlpha(1);
    self->setFrame(full);
  });
}

void KWPopup::showInView(View& view, bool animated) {
  // Showing again replaces the earlier mask, so the dimming does not stack up.
  if (auto old = mask_.lock()) old->removeFromSuperview();
  auto mask = std::make_shared<View>(view.bounds());
  mask->setBackgroundColor(platform::ui::Color::white(0, 0.5));
  view.addSubview(mask);
  view.bringSubviewToFront(mask.get());
  mask_ = mask;
  present(*mask, animated);
}

void KWPopup::show(bool animated) {
  // An earlier window has to leave the list as well as the screen, as the list is what keeps it
  // alive.
  if (auto old = window_.lock()) {
    old->setHidden(true);
    std::erase(shownWindows(), old);
  }
  auto* key = platform::ui::Application::shared().keyWindow();
  // Without a key window the new one gets an empty frame.
  auto window = std::make_shared<platform::ui::Window>(key ? key->bounds() : Rect{});
  window->setWindowLevel(2000);  // the alert level: above the app's windows
  if (key) window->copyAttachmentsFrom(*key);
  window->setBackgroundColor(platform::ui::Color::white(0, 0.5));
  window->setHidden(false);
  // window_ is weak, so this entry holds the window once the function returns.
  shownWindows().push_back(window);
  window_ = window;
  present(*window, animated);
}

// Tries the window first, then the mask; with neither it does nothing.
void KWPopup::hide() {
  auto self = platform::sharedSelf(this);
  if (auto window = window_.lock()) {
    // Cleared before the fade, so a second tap during it does not find this window and start
    // another.
    window_.reset();
    View::animate(
        kFadeDuration, [window] { window->setAlpha(0); },
        [self, window](bool) {
          window->setHidden(true);
          self->removeFromSuperview();
          std::erase(shownWindows(), window);
        });
    return;
  }
  if (auto mask = mask_.lock()) {
    // As with the window, forgotten at once while the blocks keep the mask alive to the end of the
    // fade.
    mask_.reset();
    View::animate(
        kFadeDuration, [mask] { mask->setAlpha(0); },
        [self, mask](bool) {
          self->removeFromSuperview();
          mask->setHidden(true);
          mask->removeFromSuperview();
        });
  }
}

}  // namespace tolvan
