#include "forum/picker/RZAssetPickerNoAccessView.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseLookup.h"

namespace tolvan {

std::shared_ptr<RZAssetPickerNoAccessView> RZAssetPickerNoAccessView::create(
    const platform::ui::Rect& frame) {
  auto view = std::make_shared<RZAssetPickerNoAccessView>(frame);
  registerThemeable(view);
  view->configureTheme();
  return view;
}

RZAssetPickerNoAccessView::RZAssetPickerNoAccessView(const platform::ui::Rect& frame)
    : View(frame),
      icon_(std::make_shared<platform::ui::ImageView>()),
      message_(std::make_shared<platform::ui::Label>()) {
  setAccessibilityIdentifier("RZAssetPickerNoAccessView");
  auto icon = platform::ui::ImageAssets::shared().named("forum_ic_photo_camera");
  if (icon) icon = icon->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
  icon_->setImage(icon);
  message_->setFont(KWTheme::fontOfSize(15));
  message_->setNumberOfLines(0);
  message_->setTextAlignment(platform::ui::TextAlignment::Center);
  message_->setText(localizedPhrase("ky_no_photo_access"));
  addSubview(icon_);
  addSubview(message_);
}

void RZAssetPickerNoAccessView::configureTheme() {
  const auto& common = *currentAppTheme()->common();
  setBackgroundColor(common.bgColor());
  icon_->setTintColor(common.primaryLighterTextColor());
  message_->setTextColor(common.primaryLighterTextColor());
}

void RZAssetPickerNoAccessView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const auto iconSize = icon_->image() ? icon_->image()->size() : platform::ui::Size{32, 32};
  const double width = std::max(0.0, b.width() - 60);
  const auto text = message_->sizeThatFits({width, b.height()});
  const double total = iconSize.height + 15 + text.height;
  const double top = std::max(0.0, (b.height() - total) / 2);
  icon_->setFrame({(b.width() - iconSize.width) / 2, top, iconSize.width, iconSize.height});
  message_->setFrame({30, top + iconSize.height + 15, width, text.height});
}

}  // namespace tolvan
