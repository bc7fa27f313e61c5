/*
 * Lays out the share targets as a centred row with a title above it and a thin divider on each
 * side of the title. The constructor builds the views, and create() adds the tap recognizers,
 * whose handlers need a weak pointer to the finished overlay. A tap sends the target's platform
 * into didChoosePlatform_, which completes when the overlay is destroyed. Layout runs from the
 * inside out: the targets are measured first, then the row, the title and the dividers are each
 * placed from the one before.
 */
#include "sharing/screens/KWStreamShareOverlayView.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Size;

// --- Target ---------------------------------------------------------------------------------

KWStreamShareOverlayPlatformView::KWStreamShareOverlayPlatformView(const KWStreamShareModel& model)
    : icon_(std::make_shared<platform::ui::ImageView>()), title_(std::make_shared<platform::ui::Label>()) {
  icon_->setImage(model.icon);
  title_->setText(model.title);
  title_->setFont(KWTheme::fontOfSize(12));
  title_->setTextAlignment(platform::ui::TextAlignment::Center);
  title_->setTextColor(Color::white(1, 0.45));
  addSubview(icon_);
  addSubview(title_);
}

Size KWStreamShareOverlayPlatformView::sizeThatFits(Size) const {
  // The proposed size is ignored and the title is measured with ample width, so a target grows to
  // fit its title on one line but never gets narrower than its icon.
  const Size label = title_->sizeThatFits({1000, 100});
  return {std::max(kIconSide, label.width), kIconSide + kTitleGap + label.height};
}

void KWStreamShareOverlayPlatformView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  icon_->setFrame({{(b.width() - kIconSide) / 2, 0}, {kIconSide, kIconSide}});
  const Size label = title_->sizeThatFits({b.width(), 100});
  // Capped at the target's own width, so a long title cannot spill over its neighbours; a shorter
  // one is centred under the icon.
  const double w = std::min(label.width, b.width());
  title_->setFrame({{(b.width() - w) / 2, kIconSide + kTitleGap}, {w, label.height}});
}

// --- Overlay ------------------------------------------------------------------------------------

std::shared_ptr<KWStreamShareOverlayView> KWStreamShareOverlayView::create(
    std::vector<KWStreamShareModel> platformArr) {
  auto overlay = std::make_shared<KWStreamShareOverlayView>(std::move(platformArr));
  // The overlay holds the recognizers in taps_, so handlers with a strong pointer would keep it
  // alive for good and the completion in the destructor would never be sent.
  std::weak_ptr<KWStreamShareOverlayView> weak = overlay;
  for (size_t i = 0; i < overlay->btns_.size(); ++i) {
    // Relies on the constructor having added one button per model, in the same order.
    const int32_t platform = overlay->platforumArr_[i].platform;
    auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
    tap->addAction([weak, platform](platform::ui::GestureRecognizer&) {
      if (auto self = weak.lock()) self->didChoosePlatform_.sendNext(platform);
    });
    overlay->btns_[i]->addGestureRecognizer(tap);
    overlay->taps_.push_back(tap);
  }
  return overlay;
}

KWStreamShareOverlayView::KWStreamShareOverlayView(std::vector<KWStreamShareModel> platformArr)
    : platforumArr_(std::move(platformArr)),
      title_(std::make_shared<platform::ui::Label>()),
      leftDivider_(std::make_shared<platform::ui::View>()),
      rightDivider_(std::make_shared<platform::ui::View>()),
      btnContainer_(std::make_shared<platform::ui::View>()) {
  setBackgroundColor(Color::clear());
  title_->setText(kwPhraseOf(this, "ky_lbl_share_to"));
  title_->setFont(KWTheme::fontOfSize(16));
  title_->setTextColor(Color::whiteColor());
  for (const auto& divider : {leftDivider_, rightDivider_})
    divider->setBackgroundColor(Color::white(1, 0.35));
  addSubview(title_);
  addSubview(leftDivider_);
  addSubview(rightDivider_);
  addSubview(btnContainer_);
  for (const auto& model : platforumArr_) {
    auto button = std::make_shared<KWStreamShareOverlayPlatformView>(model);
    btns_.push_back(button);
    btnContainer_->addSubview(button);
  }
}

KWStreamShareOverlayView::~KWStreamShareOverlayView() {
  didChoosePlatform_.sendCompleted();
}

void KWStreamShareOverlayView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  // The row is as tall as its tallest target but at least kMinRowHeight, which also gives the
  // title a place to sit above when there are no targets.
  double rowWidth = 0, rowHeight = kMinRowHeight;
  std::vector<Size> sizes;
  for (const auto& button : btns_) {
    // The empty size is fine here because the target's sizeThatFits() does not use its argument.
    // The results are kept for the placing loop below.
    sizes.push_back(button->sizeThatFits({}));
    rowHeight = std::max(rowHeight, sizes.back().height);
  }
  // Gaps count only between targets: three targets add two gaps, a single one adds none.
  for (size_t i = 0; i < sizes.size(); ++i) rowWidth += sizes[i].width + (i > 0 ? kButtonGap : 0);
  // Only the row is centred in the overlay, so the title is extra height above the middle. A row
  // 240 wide in an overlay 600 wide starts at 180.
  btnContainer_->setFrame(
      {{(b.width() - rowWidth) / 2, (b.height() - rowHeight) / 2}, {rowWidth, rowHeight}});
  double x = 0;
  for (size_t i = 0; i < btns_.size(); ++i) {
    // Targets keep their own widths but share the row height, so their icons line up along the
    // top.
    btns_[i]->setFrame({{x, 0}, {sizes[i].width, rowHeight}});
    x += sizes[i].width + kButtonGap;
  }
  const Size label = title_->sizeThatFits({b.width(), 100});
  // Needs the row's frame from above, since the title's bottom edge sits kTitleGap over the row's
  // top.
  title_->setFrame(
      {{(b.width() - label.width) / 2, btnContainer_->frame().minY() - kTitleGap - label.height}, label});
  const double pixel = KWTheme::pixel();
  // Half the line's thickness is taken off so that its centre, not its top edge, meets the title's
  // middle: with a middle of 100 and a pixel of 0.5 the line starts at 99.75.
  const double lineY = title_->frame().midY() - pixel / 2;
  // Both dividers are measured from the title's edges, so they move outwards as the translated
  // title gets longer.
  leftDivider_->setFrame(
      {{title_->frame().minX() - kDividerGap - kDividerWidth, lineY}, {kDividerWidth, pixel}});
  rightDivider_->setFrame({{title_->frame().maxX() + kDividerGap, lineY}, {kDividerWidth, pixel}});
}

}  // namespace tolvan
