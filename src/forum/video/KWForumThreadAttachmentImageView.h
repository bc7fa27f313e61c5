#pragma once
// A thread's picture grid: up to three cells (one fills the box; two and
// three put the first in the left two thirds and the others in the upper
// and lower halves of the right column, 3 points apart; with two the lower
// right stays empty) and a more-count veil over the third cell when more
// than three pictures were given (+1 for four, +7 for ten). The three image
// views are made once and reused for every thread.
//
// A download that arrives after the grid has moved on is dropped: a picture
// lands only in the cell that asked for it, while that cell still shows the
// same address in the same filling of the grid.

#include <cstdint>
#include <memory>
#include <vector>

#include "forum/video/KWForumImageLoader.h"
#include "platform/foundation/URL.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class ImageView;
}

namespace tolvan {

class KWForumImageOverlay;

class KWForumThreadAttachmentImageView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kGap = 3;
  // A grid registered with the theme manager.
  static std::shared_ptr<KWForumThreadAttachmentImageView> create(const platform::ui::Rect& frame = {});
  explicit KWForumThreadAttachmentImageView(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWForumThreadAttachmentImageView"; }

  void setImageURLs(const std::vector<platform::URL>& urls);
  const std::vector<platform::URL>& imageURLs() const { return imageURLs_; }
  const std::vector<std::shared_ptr<platform::ui::ImageView>>& imageViews() const { return imageViews_; }
  const std::shared_ptr<KWForumImageOverlay>& overlayView() const { return overlayView_; }

  // Tests hand in their own loader; the default is the web image manager's.
  void setImageLoader(KWForumImageLoader loader) { loader_ = std::move(loader); }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::vector<platform::URL> imageURLs_;
  std::vector<std::shared_ptr<platform::ui::ImageView>> imageViews_;
  std::shared_ptr<KWForumImageOverlay> overlayView_;
  uint64_t generation_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  KWForumImageLoader loader_ = kwForumWebImageLoader();
};

}  // namespace tolvan
