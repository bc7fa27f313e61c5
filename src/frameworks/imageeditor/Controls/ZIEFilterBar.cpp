/*
 * Shows the enabled filters as a horizontal strip of cells and reports the user's choice to a
 * delegate. The filter list is fixed at construction, and an item's row is its index in that list.
 * Cells get their text and highlight at once, while thumbnails are drawn on a worker pool and
 * delivered on the main loop. selectedFilterIndex_ ties the parts together: taps and
 * setEnabledFilter() change it, and cells read it when they are set up.
 */
#include "frameworks/imageeditor/Controls/ZIEFilterBar.h"

#include "frameworks/imageeditor/Controls/ZIEFilterBarCell.h"
#include "frameworks/imageeditor/Transformation/ZIEFilterBase.h"
#include "frameworks/imageeditor/Transformation/ZIENamedFilters.h"
#include "frameworks/imageeditor/Utility/ZIEUtilities.h"
#include "platform/coreimage/WorkerPool.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"

namespace tolvan {

using platform::ui::IndexPath;
using platform::ui::Rect;

// Construction has two steps because setupCollectionView() needs a shared pointer to the bar,
// which doesn't exist yet inside the constructor.
std::shared_ptr<ZIEFilterBar> ZIEFilterBar::make(
    const Rect& frame, std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration) {
  auto bar = std::make_shared<ZIEFilterBar>(frame, std::move(configuration));
  bar->setupCollectionView();
  // Item 0 starts marked; the index is already 0, so no delegate hears it.
  bar->collectionView_->selectItem(IndexPath{0, 0}, false, platform::ui::CollectionViewScrollPosition::None);
  bar->didSelectItem(*bar->collectionView_, IndexPath{0, 0});
  return bar;
}

ZIEFilterBar::ZIEFilterBar(const Rect& frame,
                           std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration)
    : View(frame), configuration_(std::move(configuration)) {
  setAutoresizingMask(platform::ui::AutoresizingFlexibleTopMargin);
  filters_ = enabledFilters();
}

std::vector<ZIETransformationPtr> ZIEFilterBar::enabledFilters() const {
  // This order is the order on screen. The objects made here are the ones later handed to the
  // delegate.
  const std::vector<ZIETransformationPtr> offered = {
      std::make_shared<ZIEFilterIdentity>(), std::make_shared<ZIEFilterValencia>(),
      std::make_shared<ZIEFilterInstant>(),  std::make_shared<ZIEFilterPro>(),
      std::make_shared<ZIEFilterTokyo>(),    std::make_shared<ZIEFilterCrema>(),
      std::make_shared<ZIEFilterVivid>(),    std::make_shared<ZIEFilterAden>(),
      std::make_shared<ZIEFilterLark>(),     std::make_shared<ZIEFilterJuno>(),
      std::make_shared<ZIEFilterLudwig>(),   std::make_shared<ZIEFilterSlumber>(),
      std::make_shared<ZIEFilterReyes>(),    std::make_shared<ZIEFilterCaprice>(),
  };
  std::vector<ZIETransformationPtr> out;
  // Without a configuration the bar stays empty.
  if (!configuration_) return out;
  for (const auto& f : offered)
    if (configuration_->isTransformationEnabled(f->transformationClass())) out.push_back(f);
  return out;
}

void ZIEFilterBar::setupCollectionView() {
  auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
  layout->setScrollDirection(platform::ui::CollectionViewScrollDirection::Horizontal);
  layout->setItemSize({54, 80});
  // In a horizontal layout the header and footer widths act as margins at the two ends of the
  // strip.
  layout->setHeaderReferenceSize({7, 7});
  layout->setFooterReferenceSize({7, 7});
  collectionView_ =
      std::make_shared<platform::ui::CollectionView>(Rect{0, 0, frame().width(), frame().height()}, layout);
  // Requires that a shared_ptr already owns the bar, which make() ensures.
  auto self = platform::sharedSelf(this);
  collectionView_->setDataSource(std::static_pointer_cast<platform::ui::CollectionViewDataSource>(self));
  collectionView_->setDelegate(std::static_pointer_cast<platform::ui::CollectionViewDelegate>(self));
  collectionView_->setBackgroundColor(ZIEColorWithHexCode(0x191919));
  collectionView_->setShowsHorizontalScrollIndicator(false);
  collectionView_->setShowsVerticalScrollIndicator(false);
  // Must precede the first dequeue with this identifier in cellForItem().
  collectionView_->registerCell(kReuseIdentifier, [] { return ZIEFilterBarCell::make(); });
  addSubview(collectionView_);
}

void ZIEFilterBar::reloadData() {
  collectionView_->reloadData();
}

// Looks for the same object, not the same class, so callers must pass a filter that came from this
// bar. A null or foreign filter leaves nothing selected. The delegate is not told.
void ZIEFilterBar::setEnabledFilter(const ZIETransformationPtr& filter) {
  selectedFilterIndex_ = kNotFound;
  for (size_t i = 0; filter && i < filters_.size(); ++i)
    if (filters_[i] == filter) selectedFilterIndex_ = static_cast<int64_t>(i);
  if (selectedFilterIndex_ != kNotFound)
    collectionView_->scrollToItem(IndexPath{0, selectedFilterIndex_},
                                  platform::ui::CollectionViewScrollPosition::None, true);
}

void ZIEFilterBar::layoutSubviews() {
  View::layoutSubviews();
  collectionView_->setFrame(Rect{0, 0, frame().width(), frame().height()});
}

int64_t ZIEFilterBar::numberOfItems(platform::ui::CollectionView&, int64_t) {
  return static_cast<int64_t>(filters_.size());
}

std::shared_ptr<platform::ui::CollectionViewCell> ZIEFilterBar::cellForItem(
    platform::ui::CollectionView& view, const IndexPath& ip) {
  auto cell = std::static_pointer_cast<ZIEFilterBarCell>(view.dequeueReusableCell(kReuseIdentifier, ip));
  // A cell has to be returned even for a row out of range, so it goes back without being set up.
  if (ip.row < 0 || ip.row >= static_cast<int64_t>(filters_.size())) return cell;
  const auto filter = filters_[static_cast<size_t>(ip.row)];
  cell->setText(configuration_ ? configuration_->nameForTransformation(filter.get()).value_or("") : "");
  // Cells are reused, so both branches are needed: a cell that last showed the selected filter
  // would otherwise stay highlighted.
  if (ip.row == selectedFilterIndex_)
    cell->highlight();
  else
    cell->removeHighlight();
  // Drawn off the main loop; handed over on it, and only while the cell
  // still shows this filter.
  const uint64_t generation = cell->nextGeneration();
  // Weak, so a waiting drawing job doesn't keep a discarded cell alive.
  std::weak_ptr<ZIEFilterBarCell> weakCell = cell;
  platform::ci::WorkerPool::background().async(
      [renderer = previewImageRenderer_, filter, weakCell, generation] {
        std::shared_ptr<platform::ui::Image> picture;
        // The renderer may be gone before the job runs. The picture then stays null, and that null
        // is what the cell receives.
        auto r = renderer.lock();
        if (r) picture = r->thumbnailPreviewImageForTransformation(filter);
        // The renderer (the editor screen) is let go on the main loop: if the
        // screen closed meanwhile, it must not end on this thread.
        platform::dispatchMain([weakCell, generation, picture, r = std::move(r)] {
          // A cell reused for another filter meanwhile has taken a new generation, so the late
          // picture is dropped instead of appearing under the wrong name.
          auto c = weakCell.lock();
          if (c && c->generation() == generation) c->setImage(picture);
        });
      });
  return cell;
}

void ZIEFilterBar::didSelectItem(platform::ui::CollectionView& view, const IndexPath& ip) {
  const int64_t i = ip.row;
  // A tap on the filter already selected ends here, so the delegate hears of changes only.
  if (i == selectedFilterIndex_ || i < 0 || i >= static_cast<int64_t>(filters_.size())) return;
  // The old cell may not be available, for example when scrolled away, and the cast then gives
  // null. Such a cell gets its proper state in cellForItem() when it is shown again.
  if (selectedFilterIndex_ != kNotFound)
    if (auto* old = dynamic_cast<ZIEFilterBarCell*>(view.cellForItem(IndexPath{0, selectedFilterIndex_})))
      old->removeHighlight();
  // Set before the delegate is called, so a reload from there already sees the new choice. With
  // item 0 selected and each filter enabled, a tap on row 3 clears row 0, stores 3 and passes on
  // the ZIEFilterPro object.
  selectedFilterIndex_ = i;
  if (auto d = delegate_.lock()) d->filterBarDidSelectFilter(*this, filters_[static_cast<size_t>(i)]);
  if (auto* cell = dynamic_cast<ZIEFilterBarCell*>(view.cellForItem(ip))) cell->highlight();
}

}  // namespace tolvan
