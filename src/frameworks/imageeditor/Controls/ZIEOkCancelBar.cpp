/*
 * Lays out two buttons and passes their presses to a weakly held delegate. make constructs the bar
 * and then calls setupButtons, which needs a shared pointer to it. A press runs the button's
 * handler, then didPressOkButton or didPressCancelButton, and ends at the delegate, or nowhere if
 * that is gone.
 */
#include "frameworks/imageeditor/Controls/ZIEOkCancelBar.h"

#include "frameworks/imageeditor/Utility/ZIEUtilities.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"

namespace tolvan {

using platform::ui::Button;
using platform::ui::Control;
using platform::ui::Rect;

std::shared_ptr<ZIEOkCancelBar> ZIEOkCancelBar::make(const Rect& frame) {
  auto bar = std::make_shared<ZIEOkCancelBar>(frame);
  bar->setupButtons();
  return bar;
}

ZIEOkCancelBar::ZIEOkCancelBar(const Rect& frame) : View(frame) {
  setBackgroundColor(ZIEColorWithHexCode(0x191919));
  setAutoresizingMask(platform::ui::AutoresizingFlexibleTopMargin);
}

void ZIEOkCancelBar::setupButtons() {
  auto self = platform::sharedSelf(this);
  // One point is kept back before halving: a 320-point bar gives 159.5 each, with cancel from 0 to
  // 159.5 and done from 160.5 to 320.
  double half = (bounds().width() - 1) / 2;
  done_ = Button::make();
  done_->setBackgroundColor(ZIEColorWithHexCode(0x282828));
  done_->setImage(ZIEGetImage("ic_control_done"));
  done_->setAccessibilityIdentifier("ZIEOkButton");
  done_->setFrame(Rect{half + 1, 0, half, 48});
  // The bar owns the buttons and they hold these handlers, so a strong capture would form a cycle
  // that keeps the bar alive.
  std::weak_ptr<ZIEOkCancelBar> weak = self;
  done_->addTarget(self, platform::ui::ControlEventTouchUpInside, [weak](Control&) {
    if (auto b = weak.lock()) b->didPressOkButton();
  });
  addSubview(done_);
  cancel_ = Button::make();
  cancel_->setBackgroundColor(ZIEColorWithHexCode(0x282828));
  cancel_->setImage(ZIEGetImage("ic_control_cancel"));
  cancel_->setAccessibilityIdentifier("ZIECancelButton");
  cancel_->setFrame(Rect{0, 0, half, 48});
  cancel_->addTarget(self, platform::ui::ControlEventTouchUpInside, [weak](Control&) {
    if (auto b = weak.lock()) b->didPressCancelButton();
  });
  addSubview(cancel_);
}

void ZIEOkCancelBar::didPressOkButton() {
  if (auto d = delegate_.lock()) d->okCancelBarDidPressOkButton(*this);
}

void ZIEOkCancelBar::didPressCancelButton() {
  if (auto d = delegate_.lock()) d->okCancelBarDidPressCancelButton(*this);
}

}  // namespace tolvan
