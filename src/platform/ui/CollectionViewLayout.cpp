/*
 * Tracks whether a layout is current: invalidating clears the flag and requests a layout pass, and
 * prepareIfNeeded recomputes when the flag is clear.
 */
#include "platform/ui/CollectionViewLayout.h"

#include "platform/ui/CollectionView.h"

namespace platform::ui {

std::optional<CollectionViewLayoutAttributes> CollectionViewLayout::layoutAttributesForItem(
    const IndexPath& ip) const {
  Size s = collectionViewContentSize();
  for (auto& a : layoutAttributesForElementsInRect({0, 0, s.width, s.height})) {
    if (a.category == CollectionViewLayoutAttributes::Category::Cell && a.indexPath == ip) return a;
  }
  return std::nullopt;
}

void CollectionViewLayout::invalidateLayout() {
  prepared_ = false;
  if (collectionView_) collectionView_->setNeedsLayout();
}

void CollectionViewLayout::prepareIfNeeded() {
  if (prepared_) return;
  // Set first, so an invalidation made during prepareLayout is not overwritten.
  prepared_ = true;
  prepareLayout();
}

}  // namespace platform::ui
