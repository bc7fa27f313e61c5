/*
 * Chooses the button's pictures once, at construction, from the language current then, and limits
 * touches to the round part of its bounds.
 */
#include "luckydraw/views/scriptui/KWRCTSpinnerButton.h"

#include "luckydraw/views/native/KWSpinnerView.h"
#include "platform/ui/ImageAssets.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"

namespace tolvan {

KWRCTSpinnerButton::KWRCTSpinnerButton(const platform::ui::Rect& frame) {
  setFrame(frame);
  auto language = kwLanguageOf(this);
  const std::string suffix =
      KWSpinnerView::spinButtonSuffixForLanguage(language ? language->currentLanguageCode() : "en");
  auto& images = platform::ui::ImageAssets::shared();
  auto normal = images.named("luckyspin_nav_btn_" + suffix);
  setImage(normal, platform::ui::ControlStateNormal);
  // The wheel disables the button while it spins; the same picture keeps its look unchanged then.
  setImage(normal, platform::ui::ControlStateDisabled);
  setImage(images.named("luckyspin_nav_btn_" + suffix + "_down"), platform::ui::ControlStateHighlighted);
  setAdjustsImageWhenHighlighted(false);
  setAccessibilityIdentifier("KWRCTSpinnerButton");
}

bool KWRCTSpinnerButton::pointInside(platform::ui::Point p) const {
  const auto b = bounds();
  const double r = b.width() / 2;
  const double dx = p.x - b.midX();
  // With bounds 100 wide and 127 high the centre lies at y = 63.5 + 13.5 = 77 and r is 50, so the
  // disc covers y 27 to 127 and the arrow's top 27 points take no touch.
  const double dy = p.y - (b.midY() + centerYOffset() / 2);
  return dx * dx + dy * dy <= r * r;
}

}  // namespace tolvan
