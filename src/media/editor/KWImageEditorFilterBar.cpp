/*
 * Shows the filters as a horizontal strip with one of them selected. The filter list and the
 * selected index are the state; the datasource's closure builds fresh elements from both, so a
 * change of selection is an index write followed by a refresh. A tap also tells the delegate,
 * while setEnabledFilter does not. Thumbnails are rendered off the main loop and reach the cells
 * through signals.
 */
#include "media/editor/KWImageEditorFilterBar.h"

#include "frameworks/imageeditor/Transformation/ZIEFilterBase.h"
#include "frameworks/imageeditor/Transformation/ZIENamedFilters.h"
#include "media/editor/KWImageEditorFilterBarElement.h"
#include "platform/coreimage/WorkerPool.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "ui/elements/KWCollElementDatasource.h"

namespace tolvan {

using platform::ui::IndexPath;
using platform::ui::Rect;
using ImagePtr = std::shared_ptr<platform::ui::Image>;

namespace {

// Renders on subscription, on the background pool, and delivers on the main
// loop; every subscription renders again (the edit manager keeps the
// thumbnail formulas, so a second one is cheap).
rx::Signal<ImagePtr> thumbnailSignal(std::weak_ptr<ZIEPreviewImageRenderer> weakRenderer,
                                     ZIETransformationPtr filter) {
  // Holds the renderer weakly, so a signal waiting in an element does not keep the editor screen
  // alive.
  return rx::Signal<ImagePtr>::create([weakRenderer, filter](const rx::Subscriber<ImagePtr>& sub) {
    platform::ci::WorkerPool::background().async([weakRenderer, filter, sub] {
      // Stays null if the renderer is gone by now; the subscriber still gets that null and the
      // completion.
      ImagePtr picture;
      auto renderer = weakRenderer.lock();
      if (renderer) picture = renderer->thumbnailPreviewImageForTransformation(filter);
      // The renderer (the editor screen) is let go on the main loop: the
      // screen must never end on a render thread.
      platform::dispatchMain([sub, picture, renderer = std::move(renderer)] {
        sub.sendNext(picture);
        sub.sendCompleted();
      });
    });
    // Nothing to cancel: a render already queued runs to its end even after the subscriber leaves.
    return rx::Disposable();
  });
}

}  // namespace

// setUp needs a weak pointer to the bar, which exists only once a shared_ptr owns it, so it cannot
// run in the constructor.
std::shared_ptr<KWImageEditorFilterBar> KWImageEditorFilterBar::create(
    std::weak_ptr<ZIEPreviewImageRenderer> renderer,
    std::shared_ptr<const ZIEImageEditorConfigurationProtocol> configuration) {
  auto bar = std::make_shared<KWImageEditorFilterBar>(std::move(renderer), std::move(configuration));
  bar->setUp();
  return bar;
}

KWImageEditorFilterBar::KWImageEditorFilterBar(
    std::weak_ptr<ZIEPreviewImageRenderer> renderer,
    std::shared_ptr<const ZIEImageEditorConfigurationProtocol> configuration)
    : previewImageRenderer_(std::move(renderer)), configuration_(std::move(configuration)) {
  setBackgroundColor(platform::ui::Color::fromRGBHex(0x191a1d));
  // The position here is the cell's index and the value of selectedFilterIndex_. The identity
  // filter must stay first, because setEnabledFilter maps null to index 0.
  filters_ = {
      std::make_shared<ZIEFilterIdentity>(), std::make_shared<ZIEFilterAden>(),
      std::make_shared<ZIEFilterCrema>(),    std::make_shared<ZIEFilterJuno>(),
      std::make_shared<ZIEFilterLark>(),     std::make_shared<ZIEFilterLudwig>(),
      std::make_shared<ZIEFilterReyes>(),    std::make_shared<ZIEFilterSlumber>(),
      std::make_shared<ZIEFilterTokyo>(),    std::make_shared<ZIEFilterValencia>(),
      std::make_shared<ZIEFilterCaprice>(),  std::make_shared<ZIEFilterInstant>(),
      std::make_shared<ZIEFilterVivid>(),    std::make_shared<ZIEFilterPro>(),
  };
}

void KWImageEditorFilterBar::setUp() {
  auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
  layout->setScrollDirection(platform::ui::CollectionViewScrollDirection::Horizontal);
  // With 14 filters the content is 7 + 14 × 54 + 7 = 770 points wide, so it scrolls on a 375-point
  // bar.
  layout->setItemSize({54, 80});
  layout->setHeaderReferenceSize({7, 7});
  layout->setFooterReferenceSize({7, 7});
  collectionView_ = std::make_shared<platform::ui::CollectionView>(bounds(), layout);
  collectionView_->setBackgroundColor(platform::ui::Color::clear());
  collectionView_->setShowsHorizontalScrollIndicator(false);
  addSubview(collectionView_);
  auto weak = platform::weakSelf(this);
  // Runs for each rebuild of the model. The bar owns the datasource, so capturing the bar strongly
  // would form a cycle and neither would be freed.
  datasource_ = KWCollElementDatasource::create([weak]() -> KWCollElementDatasource::Model {
    KWCollElementDatasource::Model model;
    auto self = weak.lock();
    if (!self) return model;
    for (size_t i = 0; i < self->filters_.size(); ++i) {
      const auto& filter = self->filters_[i];
      auto element = std::make_shared<KWImageEditorFilterBarElement>();
      // A missing configuration or an unnamed filter gives an empty label, not a missing cell.
      element->filterName =
          self->configuration_ ? self->configuration_->nameForTransformation(filter.get()).value_or("") : "";
      // Only describes the work; rendering starts when something subscribes.
      element->renderImage = thumbnailSignal(self->previewImageRenderer_, filter);
      const auto index = static_cast<int64_t>(i);
      element->setOnTapBlock([weak, index](KWCollElement&) {
        auto bar = weak.lock();
        if (!bar) return;
        // Stored before the delegate is called, so enabledFilter() already answers the new filter
        // there. The refresh comes last and moves the selection mark. Tapping the selected filter
        // again tells the delegate again.
        bar->selectedFilterIndex_ = index;
        // Held: the delegate may replace the bar's elements while it runs.
        auto picked = bar->filters_[static_cast<size_t>(index)];
        if (auto d = bar->delegate_.lock()) d->filterBarDidSelectFiler(*bar, picked);
        bar->datasource_->refresh();
      });
      element->filterSelected = index == self->selectedFilterIndex_;
      model.push_back(element);
    }
    return model;
  });
  setNeedsLayout();
  layoutIfNeeded();
  // Connected last, when the collection view is in place and laid out and the closure has all it
  // reads.
  datasource_->setCollectionView(collectionView_);
}

void KWImageEditorFilterBar::layoutSubviews() {
  View::layoutSubviews();
  collectionView_->setFrame(bounds());
}

// The reference points into the bar's own list, so it must not outlive the bar. The index stays in
// range because the tap and the setter store only positions found in filters_.
const ZIETransformationPtr& KWImageEditorFilterBar::enabledFilter() const {
  return filters_[static_cast<size_t>(selectedFilterIndex_)];
}

// Selects by pointer: null gives 0, filters_[5] gives 5, and a filter the bar does not hold leaves
// −1 and changes nothing, not even the scroll position.
void KWImageEditorFilterBar::setEnabledFilter(const ZIETransformationPtr& filter) {
  int64_t index = filter ? -1 : 0;
  for (size_t i = 0; filter && i < filters_.size(); ++i)
    if (filters_[i] == filter) index = static_cast<int64_t>(i);
  if (index < 0) return;
  selectedFilterIndex_ = index;
  datasource_->refresh();
  // Brings the selected cell into view, as it may lie beyond the visible part of the strip.
  collectionView_->scrollToItem(IndexPath{0, index},
                                platform::ui::CollectionViewScrollPosition::CenteredHorizontally, true);
}

}  // namespace tolvan
