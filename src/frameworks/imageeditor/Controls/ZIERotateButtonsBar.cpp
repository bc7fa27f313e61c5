/*
 * Builds a row of buttons from a table that pairs an image name with a delegate method. make runs
 * the constructor, which creates the empty container, then setupContents, which fills it and needs
 * a shared pointer to the bar. One handler shape serves the whole row: at the press it locks the
 * bar and its delegate and calls the method stored for that button.
 */
#include "frameworks/imageeditor/Controls/ZIERotateButtonsBar.h"

#include "frameworks/imageeditor/Utility/ZIEUtilities.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<ZIERotateButtonsBar> ZIERotateButtonsBar::make(const Rect& frame) {
  auto bar = std::make_shared<ZIERotateButtonsBar>(frame);
  bar->setupContents();
  return bar;
}

ZIERotateButtonsBar::ZIERotateButtonsBar(const Rect& frame) : View(frame) {
  setBackgroundColor(ZIEColorWithHexCode(0x191919));
  setAutoresizingMask(platform::ui::AutoresizingFlexibleTopMargin);
  contents_ = std::make_shared<platform::ui::View>(Rect{0, 0, frame.width(), frame.height()});
}

void ZIERotateButtonsBar::setupContents() {
  using Call = void (ZIERotateButtonsBarDelegate::*)(ZIERotateButtonsBar&);
  // Table order is both screen order and the order of buttons_. The image name doubles as
  // accessibility identifier and as the stem of the pressed picture's name, such as
  // ic_flip_v_pressdown.
  struct Entry {
    const char* image;
    Call call;
  };
  const Entry entries[] = {
      {"ic_rotate_left", &ZIERotateButtonsBarDelegate::rotateButtonsBarDidPressRotateCCW},
      {"ic_rotate_right", &ZIERotateButtonsBarDelegate::rotateButtonsBarDidPressRotateCW},
      {"ic_flip_v", &ZIERotateButtonsBarDelegate::rotateButtonsBarDidPressFlipVertical},
      {"ic_flip_h", &ZIERotateButtonsBarDelegate::rotateButtonsBarDidPressFlipHorizontal},
  };
  // A 320-point bar gives q = 80 and buttons starting at 0, 80, 160 and 240.
  const double q = frame().width() * 0.25, h = frame().height();
  auto self = platform::sharedSelf(this);
  // The bound has to match the number of table rows.
  for (size_t i = 0; i < 4; ++i) {
    auto button = platform::ui::Button::make();
    button->setBackgroundColor(ZIEColorWithHexCode(0x191919));
    button->setImage(ZIEGetImage(entries[i].image));
    button->setImage(ZIEGetImage(std::string(entries[i].image) + "_pressdown"),
                     platform::ui::ControlStateHighlighted);
    button->setAccessibilityIdentifier(entries[i].image);
    button->setFrame(Rect{static_cast<double>(i) * q, 0, q, h});
    // Copied out because entries is gone once this method returns, while the handler lives on with
    // the button.
    const Call call = entries[i].call;
    std::weak_ptr<ZIERotateButtonsBar> weak = self;
    button->addTarget(self, platform::ui::ControlEventTouchUpInside, [weak, call](platform::ui::Control&) {
      auto bar = weak.lock();
      if (!bar) return;
      if (auto d = bar->delegate_.lock()) ((*d).*call)(*bar);
    });
    buttons_.push_back(button);
    contents_->addSubview(button);
  }
  addSubview(contents_);
}

}  // namespace tolvan
