/*
 * Links a panel's data to its cell and its height. heightForWidth settles the picture ratio and
 * measures on the shared cell; cellForCollectionView fills the shown cell through the same
 * configure, with the width last measured. A picture that arrives with a new ratio drops the
 * measurement and calls elementNeedRefresh, so the next heightForWidth measures again.
 */
#include "live/channel/ChannelProfilePanelElement.h"

#include "platform/foundation/WeakSelf.h"

#include "live/channel/ChannelProfilePanelCell.h"
#include "platform/ui/Image.h"
#include "platform/webimage/WebImageManager.h"
#include "util/ui/ImageLoading.h"

namespace tolvan {

namespace {

uint64_t& sizingCount() {
  static uint64_t count = 0;
  return count;
}

// One cell measures every panel of every screen, so measuring makes no views.
ChannelProfilePanelCell& sizingCell() {
  static const auto cell = std::make_shared<ChannelProfilePanelCell>();
  return *cell;
}

std::optional<std::string> nonEmpty(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

}  // namespace

uint64_t ChannelProfilePanelElement::sizingConfigurationCount() {
  return sizingCount();
}

std::shared_ptr<platform::ui::CollectionViewCell> ChannelProfilePanelElement::makeCell() const {
  return ChannelProfilePanelCell::create();
}

void ChannelProfilePanelElement::configure(ChannelProfilePanelCell& cell, double width) const {
  cell.configure(nonEmpty(panelInfo_.title), nonEmpty(panelInfo_.content), panelInfo_.imageURL,
                 panelInfo_.hasImage(), showDivider_, width, imageRatio_);
}

std::shared_ptr<platform::ui::CollectionViewCell> ChannelProfilePanelElement::cellForCollectionView(
    platform::ui::CollectionView& view, const platform::ui::IndexPath& ip) {
  auto cell = KWCollElement::cellForCollectionView(view, ip);
  auto* panel = dynamic_cast<ChannelProfilePanelCell*>(cell.get());
  if (!panel) return cell;
  auto weak = platform::weakSelf(this);
  // Set before configure, since that starts the load and a reused cell may still hold another
  // element's callback. The weak capture keeps the cell from owning the element.
  panel->cellDidLoadImage = [weak](const std::shared_ptr<platform::ui::Image>& image) {
    if (auto self = weak.lock()) self->didLoadImage(image);
  };
  configure(*panel, cellWidth_);
  return cell;
}

double ChannelProfilePanelElement::heightForWidth(double width) {
  if (width <= 0) return 0;
  if (width == cellWidth_) return cellHeight_;
  cellWidth_ = width;
  if (imageRatio_ == 0 && panelInfo_.hasImage()) {
    if (panelInfo_.imageWidth >= 1 && panelInfo_.imageHeight >= 1) {
      // The casts keep the fraction: 420 / 750 is 0.56, where integer division would give 0, which
      // stands for an unknown ratio.
      imageRatio_ = static_cast<double>(panelInfo_.imageHeight) / static_cast<double>(panelInfo_.imageWidth);
    } else if (auto manager = platform::webimage::WebImageManager::shared()) {
      auto cached = cachedImageForURL(*manager, panelInfo_.imageURL);
      if (cached && cached->size().width > 0) imageRatio_ = cached->size().height / cached->size().width;
    }
  }
  ++sizingCount();
  auto& cell = sizingCell();
  // configure makes the sizing cell request the picture too; with no callback its arrival changes
  // no element.
  cell.cellDidLoadImage = nullptr;
  configure(cell, width);
  cellHeight_ = cell.requiredHeight();
  return cellHeight_;
}

// Width 0 never matches a positive width, so the next heightForWidth measures. The ratio is kept.
// setShowDivider does not reset, so a change of divider after measuring needs this call.
void ChannelProfilePanelElement::resetCellSize() {
  cellWidth_ = 0;
  cellHeight_ = 0;
}

void ChannelProfilePanelElement::didLoadImage(const std::shared_ptr<platform::ui::Image>& image) {
  if (!image || image->size().width <= 0) return;
  const double ratio = image->size().height / image->size().width;
  // Every cell configured before the first picture came reports it; the
  // panel is measured again once.
  if (ratio == imageRatio_) return;
  imageRatio_ = ratio;
  resetCellSize();
  // Comes last, because the owner may ask for the height at once: at width 100, without texts or
  // divider, a 100 × 300 picture turns 124 into 324.
  if (elementNeedRefresh) elementNeedRefresh();
}

}  // namespace tolvan
