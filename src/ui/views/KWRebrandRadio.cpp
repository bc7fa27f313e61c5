/*
 * Shows one of two pictures for a selected flag and takes its height from the picture. It handles
 * no taps and knows no other radio, so whoever owns a group must call setSelected on each of them
 * to keep one choice.
 */
#include "ui/views/KWRebrandRadio.h"

#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeContact.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::ConstraintMaker;

namespace {
std::shared_ptr<platform::ui::Image> unchecked() {
  auto image = platform::ui::ImageAssets::shared().named("chat_nav_checkbox_n");
  // Template mode lets the tint colour replace the picture's own colours.
  return image ? image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr;
}
}  // namespace

KWRebrandRadio::KWRebrandRadio(const platform::ui::Rect& frame) : View(frame) {
  radio_ = std::make_shared<platform::ui::ImageView>(unchecked());
  radio_->setTintColor(kwAppThemeOf(this)->contact()->colorSelectIconTint());
  addSubview(radio_);
  radio_->makeConstraints([&](ConstraintMaker& make) {
    make.center().equalTo(this);
    make.top().equalTo(anchors(this).top()).offset(kVerticalInset);
    // Fixing both edges sets the view's height: a picture 20 high makes it 40.
    make.bottom().equalTo(anchors(this).bottom()).offset(-kVerticalInset);
  });
}

void KWRebrandRadio::setSelected(bool selected) {
  selected_ = selected;
  radio_->setImage(selected ? platform::ui::ImageAssets::shared().named("chat_nav_checkbox_p") : unchecked());
}

}  // namespace tolvan
