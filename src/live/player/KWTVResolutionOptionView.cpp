/*
 * Draws an icon and a text on a small plate and reports taps through one block. requiredSize and
 * layoutSubviews use the same spacing numbers, so a change in one must be made in the other. The
 * view does not resize itself: updateTitle marks it for layout, and its owner reads requiredSize
 * to give it a new frame.
 */
#include "live/player/KWTVResolutionOptionView.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

KWTVResolutionOptionView::KWTVResolutionOptionView()
    : resolutionLbl_(std::make_shared<platform::ui::Label>()),
      resolutionDropDownIcon_(std::make_shared<platform::ui::ImageView>()) {
  setBackgroundColor(platform::ui::Color::rgba(0, 0, 0, 0.65));
  layer()->setCornerRadius(3);
  setClipsToBounds(true);
  setHidden(true);
  resolutionDropDownIcon_->setImage(platform::ui::ImageAssets::shared().named("live_player_icon_menu"));
  resolutionLbl_->setTextColor(platform::ui::Color::whiteColor());
  resolutionLbl_->setFont(KWTheme::fontOfSize(12));
  addSubview(resolutionDropDownIcon_);
  addSubview(resolutionLbl_);
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([this](platform::ui::GestureRecognizer& g) {
    // The block is looked up at tap time, so it can be set or replaced after construction; with
    // none set, a tap does nothing.
    if (g.state() == platform::ui::GestureRecognizer::Recognized && didTapBlock_) didTapBlock_();
  });
  addGestureRecognizer(tap);
}

void KWTVResolutionOptionView::updateTitle(const std::string& title) {
  resolutionLbl_->setText(title);
  setNeedsLayout();
}

std::string KWTVResolutionOptionView::title() const {
  return resolutionLbl_->text();
}

platform::ui::Size KWTVResolutionOptionView::requiredSize() const {
  const auto icon =
      resolutionDropDownIcon_->image() ? resolutionDropDownIcon_->image()->size() : platform::ui::Size{};
  const auto text = resolutionLbl_->sizeThatFits({10000, 10000});
  // Example: a 10 x 6 icon and a 40 x 14 text give 4 + 10 + 4 + 40 + 4 = 62 by 14 + 8 = 22.
  // Without an icon its width is 0 but both gaps stay.
  return {4 + icon.width + 4 + text.width + 4, std::max(icon.height, text.height) + 8};
}

void KWTVResolutionOptionView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const auto icon =
      resolutionDropDownIcon_->image() ? resolutionDropDownIcon_->image()->size() : platform::ui::Size{};
  resolutionDropDownIcon_->setFrame({{4, (b.size.height - icon.height) / 2}, icon});
  const double x = 4 + icon.width + 4;
  // The clamps keep the label from getting a negative size while the view is still smaller than
  // its margins.
  resolutionLbl_->setFrame({{x, 4}, {std::max(0.0, b.size.width - x - 4), std::max(0.0, b.size.height - 8)}});
}

}  // namespace tolvan
