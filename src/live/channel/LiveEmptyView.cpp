/*
 * Stacks a picture, a title and a subtitle in a container that is placed as one block. The texts
 * are set once at construction, configureTheme supplies only their colours, and layoutSubviews
 * measures all three parts before it places the container and then the parts inside it.
 */
#include "live/channel/LiveEmptyView.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

// Registering takes the shared pointer, so it has to follow construction. The colours are set here
// at once, without waiting for a change of theme.
std::shared_ptr<LiveEmptyView> LiveEmptyView::create(std::shared_ptr<platform::ui::Image> image,
                                                     std::string title, std::string subtitle) {
  auto view = std::make_shared<LiveEmptyView>(std::move(image), std::move(title), std::move(subtitle));
  kwRegisterThemeable(view.get(), view);
  view->configureTheme();
  return view;
}

LiveEmptyView::LiveEmptyView(std::shared_ptr<platform::ui::Image> image, std::string title,
                             std::string subtitle)
    : containerView_(std::make_shared<platform::ui::View>()),
      imageView_(std::make_shared<platform::ui::ImageView>(std::move(image))),
      lblTitle_(std::make_shared<platform::ui::Label>()),
      lblSubTitle_(std::make_shared<platform::ui::Label>()) {
  setAccessibilityIdentifier("LiveEmptyView");
  lblTitle_->setFont(KWTheme::fontOfSize(18));
  lblTitle_->setText(title);
  lblSubTitle_->setFont(KWTheme::fontOfSize(15));
  lblSubTitle_->setText(subtitle);
  for (const auto& l : {lblTitle_, lblSubTitle_}) l->setTextAlignment(platform::ui::TextAlignment::Center);
  containerView_->addSubview(imageView_);
  containerView_->addSubview(lblTitle_);
  containerView_->addSubview(lblSubTitle_);
  addSubview(containerView_);
}

void LiveEmptyView::configureTheme() {
  const auto& common = *kwAppThemeOf(this)->common();
  lblTitle_->setTextColor(common.primaryTextColor());
  lblSubTitle_->setTextColor(common.primaryLighterTextColor());
}

void LiveEmptyView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  // Without an image the size is zero, but the gap above the title is still counted.
  const auto image = imageView_->image() ? imageView_->image()->size() : platform::ui::Size{};
  const auto title = lblTitle_->intrinsicContentSize();
  const auto subtitle = lblSubTitle_->intrinsicContentSize();
  const double h = image.height + kTitleGap + title.height + kSubtitleGap + subtitle.height;
  // In a view 500 high, with a picture of 100, a title of 22 and a subtitle of 18, h is 100 + 15 +
  // 22 + 12 + 18 = 167 and the block starts at 250 - 40 - 83.5 = 126.5.
  containerView_->setFrame({0, b.height() / 2 - kRaise - h / 2, b.width(), h});
  const double w = b.width();
  imageView_->setFrame({(w - image.width) / 2, 0, image.width, image.height});
  // A text wider than the view is held to the view's width, so its left edge never goes below
  // zero. These frames are relative to the container, which is why the picture starts at y 0.
  const double tw = std::min(w, title.width), sw = std::min(w, subtitle.width);
  lblTitle_->setFrame({(w - tw) / 2, imageView_->frame().maxY() + kTitleGap, tw, title.height});
  lblSubTitle_->setFrame({(w - sw) / 2, lblTitle_->frame().maxY() + kSubtitleGap, sw, subtitle.height});
}

}  // namespace tolvan
