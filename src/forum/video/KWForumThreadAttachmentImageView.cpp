/*
 * Fills a fixed set of three image views from a list of addresses and lays them out by how many
 * are in use. setImageURLs() keeps at most three addresses, starts one load for each and requests
 * layout; layoutSubviews() then reads the kept list. Loads answer later through callbacks that
 * check a shared generation count before they touch a cell.
 */
#include "forum/video/KWForumThreadAttachmentImageView.h"

#include <algorithm>

#include "forum/video/KWForumImageOverlay.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

std::shared_ptr<KWForumThreadAttachmentImageView> KWForumThreadAttachmentImageView::create(
    const platform::ui::Rect& frame) {
  auto view = std::make_shared<KWForumThreadAttachmentImageView>(frame);
  // Registration takes the shared_ptr, so it happens here and not in the constructor.
  kwRegisterThemeable(view.get(), view);
  return view;
}

KWForumThreadAttachmentImageView::KWForumThreadAttachmentImageView(const platform::ui::Rect& frame)
    : overlayView_(std::make_shared<KWForumImageOverlay>()) {
  setFrame(frame);
  for (int i = 0; i < 3; ++i) {
    auto cell = std::make_shared<platform::ui::ImageView>();
    cell->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    cell->setClipsToBounds(true);
    cell->layer()->setBorderWidth(KWTheme::pixel());
    addSubview(cell);
    imageViews_.push_back(cell);
  }
  overlayView_->setHidden(true);
  // As a child of the third cell, the veil is hidden and clipped together with it.
  imageViews_[2]->addSubview(overlayView_);
  configureTheme();
}

void KWForumThreadAttachmentImageView::configureTheme() {
  const auto color = kwAppThemeOf(this)->avatar()->colorBorder();
  for (const auto& cell : imageViews_) cell->layer()->setBorderColor(color);
}

void KWForumThreadAttachmentImageView::setImageURLs(const std::vector<platform::URL>& urls) {
  const size_t n = urls.size();
  overlayView_->setHidden(n < 4);
  if (n >= 4) overlayView_->setMoreCount(n - 3);
  imageURLs_.assign(urls.begin(), urls.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(n, 3)));
  // Raised before the loads start, so callbacks from an earlier filling no longer match.
  const uint64_t generation = ++generation_;
  // The callbacks hold a raw `this`; this token expires with the view and is tested before any
  // member is read.
  std::weak_ptr<bool> alive = alive_;
  for (size_t i = 0; i < imageViews_.size(); ++i) {
    // Cleared before the load begins, so a reused cell does not show its former picture while it
    // waits or after a failure.
    imageViews_[i]->setImage(nullptr);
    imageViews_[i]->setHidden(i >= imageURLs_.size());
    if (i >= imageURLs_.size()) continue;
    const platform::URL url = imageURLs_[i];
    loader_(url, false, [this, alive, generation, i, url](const std::shared_ptr<platform::ui::Image>& image) {
      if (alive.expired() || !image || generation != generation_) return;
      if (i >= imageURLs_.size() || imageURLs_[i].absoluteString() != url.absoluteString()) return;
      imageViews_[i]->setImage(image);
    });
  }
  setNeedsLayout();
}

void KWForumThreadAttachmentImageView::layoutSubviews() {
  View::layoutSubviews();
  const double W = bounds().size.width, H = bounds().size.height;
  const size_t n = imageURLs_.size();
  if (n == 0) return;
  if (n == 1) {
    imageViews_[0]->setFrame({{0, 0}, {W, H}});
  } else {
    // For 300 × 150 the left cell is 200 wide and the right column 300 - 200 - 3 = 97. Each half
    // is 75 - 1.5 = 73.5 high and the lower one starts at 76.5; the 1.5 is half of kGap.
    const double left = 2 * W / 3;
    const double right = W - left - kGap;
    imageViews_[0]->setFrame({{0, 0}, {left, H}});
    imageViews_[1]->setFrame({{left + kGap, 0}, {right, H / 2 - 1.5}});
    if (n >= 3) imageViews_[2]->setFrame({{left + kGap, H / 2 + 1.5}, {right, H / 2 - 1.5}});
  }
  // Read after the third cell has its new frame, as the veil copies that cell's bounds.
  overlayView_->setFrame(imageViews_[2]->bounds());
}

}  // namespace tolvan
