/*
 * Draws a grid cell whose choice is shown as a number, and holds the helpers for cell size,
 * duration text and blank picture. setElement is the centre: it reloads the thumbnail only when
 * the asset changes, but reads the position and the video state again each time. So after a change
 * of selection, the cells can be bound again to renumber them without their pictures blinking.
 * Frames are set later in layoutSubviews, from the outer container inwards.
 */
#include "forum/picker/KWForumImagePickerAssetElement.h"

#include <algorithm>
#include <cmath>

#include "media/model/KWAsset.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

// Rounds down so that three cells and the 8 points kept back fit in the width: 375 gives 367 / 3,
// so 122. A width under 8 gives 0.
double kwForumImagePickerCellSide(double gridWidth) {
  return std::max(0.0, std::floor((gridWidth - 8) / 3));
}

// Rounds up, so 0.3 seconds reads 0:01 and 59.2 reads 1:00. Minutes don't roll over into hours:
// 3600 is 60:00. Negative, infinite and NaN lengths read 0:00.
std::string kwForumImagePickerDurationText(double seconds) {
  const double s = std::isfinite(seconds) && seconds > 0 ? std::ceil(seconds) : 0;
  // Lengths beyond what a phone records are shown capped rather than overflowing.
  const long total = static_cast<long>(std::min(s, 1e9));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  return text;
}

std::shared_ptr<platform::ui::Image> kwForumImagePickerBlankImage(const platform::ui::View* cell) {
  return platform::ui::Image::solid(kwAppThemeOf(cell)->common()->tableGapColor(), {100, 100},
                                    platform::ui::Screen::main().scale());
}

std::shared_ptr<platform::ui::CollectionViewCell> KWForumImagePickerAssetElement::makeCell() const {
  auto cell = std::make_shared<KWForumImagePickerAssetElementCell>();
  // Done after make_shared, because registering takes the owning pointer as well as the cell.
  kwRegisterThemeable(cell.get(), cell);
  cell->configureTheme();
  return cell;
}

KWForumImagePickerAssetElementCell::KWForumImagePickerAssetElementCell()
    : selectedContainer_(std::make_shared<platform::ui::View>()),
      assetThumb_(std::make_shared<platform::ui::ImageView>()),
      numberLbl_(std::make_shared<platform::ui::Label>()),
      videoView_(std::make_shared<platform::ui::View>()),
      videoIcon_(std::make_shared<platform::ui::ImageView>(
          platform::ui::ImageAssets::shared().named("cameraroll_nav_ic_vdoicon"))),
      duration_(std::make_shared<platform::ui::Label>()) {
  selectedContainer_->layer()->setCornerRadius(2.5);
  assetThumb_->setClipsToBounds(true);
  assetThumb_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  assetThumb_->layer()->setBorderWidth(1 / platform::ui::Screen::main().scale());
  numberLbl_->setFont(KWTheme::fontOfSize(10));
  numberLbl_->setTextColor(platform::ui::Color::fromRGBHex(0x08090C));
  numberLbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  numberLbl_->setClipsToBounds(true);
  numberLbl_->layer()->setCornerRadius(2.5);
  // Only a filler while the label is hidden; setElement writes the real number for a chosen asset.
  numberLbl_->setText("2");
  numberLbl_->setHidden(true);
  videoView_->setBackgroundColor(platform::ui::Color::black().withAlpha(0.5));
  videoView_->layer()->setBorderWidth(1 / platform::ui::Screen::main().scale());
  duration_->setFont(KWTheme::fontOfSize(11));
  duration_->setTextColor(platform::ui::Color::whiteColor());
  duration_->setTextAlignment(platform::ui::TextAlignment::Right);
  contentView().addSubview(selectedContainer_);
  selectedContainer_->addSubview(assetThumb_);
  // The video strip lies inside the clipped thumbnail, so it cannot stick out past it.
  assetThumb_->addSubview(videoView_);
  videoView_->addSubview(videoIcon_);
  videoView_->addSubview(duration_);
  // Added after the thumbnail so that the number is drawn on top of it.
  selectedContainer_->addSubview(numberLbl_);
  videoView_->setHidden(true);
}

void KWForumImagePickerAssetElementCell::setElement(const std::shared_ptr<KWCollElement>& element) {
  auto next = std::dynamic_pointer_cast<KWForumImagePickerAssetElement>(element);
  // A plain pointer into the old element. It may dangle once element_ is replaced, so the
  // identifiers are compared before that.
  const auto* oldAsset = element_ ? element_->asset().get() : nullptr;
  const auto& newAsset = next ? next->asset() : nullptr;
  const bool sameAsset = oldAsset && newAsset && oldAsset->identifier() == newAsset->identifier();
  // Set before the load, since the callback checks element_ and would drop a picture delivered at
  // once.
  element_ = next;
  if (!sameAsset) {
    assetThumb_->setImage(kwForumImagePickerBlankImage(this));
    if (newAsset) {
      auto weak = platform::weakSelf(this);
      newAsset->loadThumbnail(
          [weak](const std::shared_ptr<platform::ui::Image>& image, const std::string& id) {
            auto self = weak.lock();
            // Only while the cell still shows that asset: a reused cell keeps its own.
            if (!self || !self->element_ || !self->element_->asset() ||
                self->element_->asset()->identifier() != id)
              return;
            // Without an image the blank stays.
            if (image) self->assetThumb_->setImage(image);
          });
    }
  }
  // No element, no callback and no position all mean that the asset is not chosen.
  const auto position = element_ && element_->chosenIndex() ? element_->chosenIndex()() : std::nullopt;
  chosen_ = position.has_value();
  selectedContainer_->layer()->setBorderWidth(chosen_ ? 1 / platform::ui::Screen::main().scale() : 0);
  numberLbl_->setHidden(!chosen_);
  // Positions count from 0, so the first chosen asset shows 1.
  if (position) numberLbl_->setText(std::to_string(*position + 1));
  const bool video = newAsset && newAsset->isVideo();
  videoView_->setHidden(!video);
  if (video) duration_->setText(kwForumImagePickerDurationText(newAsset->videoDuration()));
  // The badge's width depends on its number, so new text needs a new layout.
  setNeedsLayout();
}

void KWForumImagePickerAssetElementCell::configureTheme() {
  auto theme = kwAppThemeOf(this);
  assetThumb_->layer()->setBorderColor(theme->common()->separatorColor());
  videoView_->layer()->setBorderColor(theme->common()->separatorColor());
  numberLbl_->setBackgroundColor(theme->assetEdit()->colorBorder());
  selectedContainer_->layer()->setBorderColor(theme->assetEdit()->colorBorder());
}

void KWForumImagePickerAssetElementCell::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  const auto b = contentView().bounds();
  selectedContainer_->setFrame(b.insetBy(1.5, 1.5));
  const auto frame = selectedContainer_->bounds();
  // A cell of 122 gives a container of 119 and a thumbnail of 114. The ring between them is where
  // the chosen border shows.
  assetThumb_->setFrame(frame.insetBy(2.5, 2.5));
  const auto fits = numberLbl_->sizeThatFits({frame.width(), frame.height()});
  // The badge is at least 18 by 18 and widens for longer numbers, growing leftwards from the
  // container's right edge.
  const double nw = std::max(18.0, fits.width + 4), nh = std::max(18.0, fits.height);
  numberLbl_->setFrame({frame.width() - nw, 0, nw, nh});
  const auto thumb = assetThumb_->bounds();
  videoView_->setFrame({0, thumb.height() - 25, thumb.width(), 25});
  videoIcon_->setFrame({5, (25 - 11) / 2.0, 15, 11});
  // Starts after the icon at 25 and ends 5 short of the edge: 84 wide in a thumbnail of 114, and
  // never negative.
  duration_->setFrame({5 + 15 + 5, 0, std::max(0.0, thumb.width() - 25 - 5), 25});
}

}  // namespace tolvan
