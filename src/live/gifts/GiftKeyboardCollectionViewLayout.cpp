/*
 * Works out one frame per gift for a grid whose pages lie side by side, and answers the collection
 * view's queries from those frames. prepareLayout fills cache_ in item order and sets
 * contentWidth_; the size and attribute queries only read them, so they have no items to offer
 * until a pass has found some. resetCache empties both, which is what lets the next prepareLayout
 * compute again.
 */
#include "live/gifts/GiftKeyboardCollectionViewLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CollectionView.h"

namespace tolvan {

using platform::ui::CollectionViewLayoutAttributes;
using platform::ui::IndexPath;
using platform::ui::Rect;

// Both counts are raised to at least 1, because prepareLayout divides by each of them and by their
// product.
GiftKeyboardCollectionViewLayout::GiftKeyboardCollectionViewLayout(int64_t rows, int64_t columns)
    : rows_(std::max<int64_t>(1, rows)), columns_(std::max<int64_t>(1, columns)) {}

void GiftKeyboardCollectionViewLayout::resetCache() {
  cache_.clear();
  contentWidth_ = 0;
  invalidateLayout();
}

void GiftKeyboardCollectionViewLayout::prepareLayout() {
  if (!cache_.empty()) return;
  auto* view = collectionView();
  if (!view || view->numberOfSections() < 1) return;
  const int64_t n = view->numberOfItems(0);
  if (n <= 0) return;
  const int64_t perPage = kNumItemPerPage();
  // Rounded up so that a part-filled last page counts: 9 gifts at 8 a page give 2 pages.
  const int64_t pages = static_cast<int64_t>(std::ceil(static_cast<float>(n) / static_cast<float>(perPage)));
  const auto insets = view->contentInset();
  const double H = view->bounds().size.height - insets.top - insets.bottom;
  const double W = view->frame().size.width;
  const double w = W / static_cast<double>(columns_);
  const double h = H / static_cast<double>(rows_);
  cache_.reserve(static_cast<size_t>(n));
  for (int64_t p = 0; p < pages; ++p) {
    for (int64_t j = 0; j < perPage; ++j) {
      const int64_t i = p * perPage + j;
      if (i >= n) break;
      // With 4 columns and 8 gifts a page, item 13 has p = 1 and j = 5, so it lands in column 1 of
      // row 1: x = W + w, y = h.
      const Rect frame{{W * static_cast<double>(p) + w * static_cast<double>(j % columns_),
                        h * static_cast<double>(j / columns_)},
                       {w, h}};
      // Pushed in item order, so an item's number is also its index in cache_;
      // layoutAttributesForItem relies on that.
      cache_.push_back(CollectionViewLayoutAttributes::forCell(IndexPath::forItem(i, 0), frame));
    }
  }
  contentWidth_ = W * static_cast<double>(pages) + insets.left + insets.right;
}

platform::ui::Size GiftKeyboardCollectionViewLayout::collectionViewContentSize() const {
  auto* view = collectionView();
  if (!view) return {contentWidth_, 0};
  const auto insets = view->contentInset();
  return {contentWidth_, view->bounds().size.height - insets.top - insets.bottom};
}

std::vector<CollectionViewLayoutAttributes>
GiftKeyboardCollectionViewLayout::layoutAttributesForElementsInRect(const Rect& rect) const {
  std::vector<CollectionViewLayoutAttributes> out;
  for (const auto& attributes : cache_)
    if (attributes.frame.intersects(rect)) out.push_back(attributes);
  return out;
}

std::optional<CollectionViewLayoutAttributes> GiftKeyboardCollectionViewLayout::layoutAttributesForItem(
    const IndexPath& ip) const {
  if (ip.section != 0 || ip.item() < 0 || ip.item() >= static_cast<int64_t>(cache_.size()))
    return std::nullopt;
  return cache_[static_cast<size_t>(ip.item())];
}

}  // namespace tolvan
