/*
 * Builds a footer of two half-width buttons, cancel on the left and confirm on the right, and
 * sends their taps up the responder chain. It stores no target: the receiver is looked up at each
 * tap, and a tap that finds none does nothing.
 */
#include "media/editor/KWImageEditFooterView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

using platform::ui::Rect;

// Use this rather than the constructor alone: setUp makes both buttons, and layoutSubviews uses
// them unchecked.
std::shared_ptr<KWImageEditFooterView> KWImageEditFooterView::create(const Rect& frame) {
  auto footer = std::make_shared<KWImageEditFooterView>(frame);
  footer->setUp();
  return footer;
}

KWImageEditFooterView::KWImageEditFooterView(const Rect& frame) : View(frame) {
  setBackgroundColor(platform::ui::Color::black());
  setAutoresizingMask(platform::ui::AutoresizingFlexibleTopMargin);
}

// The search starts above the button, and the nearest responder that implements the protocol wins.
KWImageEditFooterViewProtocol* KWImageEditFooterView::footerTarget(const platform::ui::Button& button) {
  for (auto* r = button.nextResponder(); r; r = r->nextResponder())
    if (auto* target = dynamic_cast<KWImageEditFooterViewProtocol*>(r)) return target;
  return nullptr;
}

void KWImageEditFooterView::setUp() {
  auto button = [this](const char* phrase, const char* id, bool confirm) {
    auto b = platform::ui::Button::make();
    b->setTitle(kwPhraseOf(this, phrase));
    b->setTitleColor(platform::ui::Color::white(1));
    b->titleLabel()->setFont(KWTheme::fontOfSize(18));
    b->setAccessibilityIdentifier(id);
    // The button holds this handler, so capturing it strongly would make a cycle that keeps it
    // alive.
    std::weak_ptr<platform::ui::Button> weak = b;
    b->addTarget(b, platform::ui::ControlEventTouchUpInside, [weak, confirm](platform::ui::Control&) {
      auto tapped = weak.lock();
      auto* target = tapped ? footerTarget(*tapped) : nullptr;
      if (!target) return;
      if (confirm)
        target->didTapConfirmBtn(*tapped);
      else
        target->didTapCancelBtn(*tapped);
    });
    addSubview(b);
    return b;
  };
  cancelBtn_ = button("ky_bt_cancel", kCancelButtonID, false);
  confirmBtn_ = button("ky_bt_ok", kConfirmButtonID, true);
}

void KWImageEditFooterView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double half = b.width() / 2;
  cancelBtn_->setFrame(Rect{0, 0, half, b.height()});
  confirmBtn_->setFrame(Rect{half, 0, b.width() - half, b.height()});
}

}  // namespace tolvan
