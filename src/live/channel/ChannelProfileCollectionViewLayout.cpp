/*
 * Places section 0's items in two columns and keeps their frames for the collection view's
 * queries. prepareLayout does the computing, and both look-ups call it first, so they answer for
 * the current width and item count. contentWidth feeds the columns as well as the content size. A
 * change of height alone is not noticed here and needs resetCache.
 */
#include "live/channel/ChannelProfileCollectionViewLayout.h"

#include <algorithm>

#include "platform/ui/CollectionView.h"

namespace tolvan {

using platform::ui::CollectionViewLayoutAttributes;

double ChannelProfileCollectionViewLayout::contentWidth() const {
  auto* view = collectionView();
  if (!view) return 0;
  const auto insets = view->contentInset();
  return view->bounds().width() - insets.left - insets.right;
}

void ChannelProfileCollectionViewLayout::prepareLayout() {
  auto* view = collectionView();
  if (!view) return;
  const double width = contentWidth();
  const int64_t count = view->numberOfSections() > 0 ? view->numberOfItems(0) : 0;
  // The frames stand while they are for this width and these items.
  if (!cache_.empty() && width == cachedWidth_ && static_cast<int64_t>(cache_.size()) == count) return;
  cache_.clear();
  contentHeight_ = 0;
  // Both side paddings and the gap come off before halving: with the default paddings 375 gives
  // (375 - 36) * 0.5 = 169.5, with columns at 12 and 193.5. At 36 or less nothing is laid out and
  // the height stays 0.
  const double column = (width - leftPadding - rightPadding - hSpace) * 0.5;
  if (column <= 0) return;
  cachedWidth_ = width;
  const double x[kColumns] = {leftPadding, leftPadding + hSpace + column};
  double y[kColumns] = {topPadding, topPadding};
  int current = 0;
  auto owner = delegate.lock();
  for (int64_t i = 0; i < count; ++i) {
    const auto ip = platform::ui::IndexPath::forItem(i, 0);
    const double h = owner ? owner->heightForItem(ip, column) : 0;
    auto attributes = CollectionViewLayoutAttributes::forCell(ip, {x[current], y[current], column, h});
    // Taken before vSpace is added, so the last item of a column leaves no trailing gap in the
    // content height.
    contentHeight_ = std::max(contentHeight_, attributes.frame.maxY());
    cache_.push_back(attributes);
    y[current] += h + vSpace;
    // Heights 100, 50, 30 put the third item at y = 50 on the right, since 50 < 100.
    current = y[1] < y[0] ? 1 : 0;
  }
  contentHeight_ += bottomPadding;
}

platform::ui::Size ChannelProfileCollectionViewLayout::collectionViewContentSize() const {
  return {contentWidth(), contentHeight_};
}

std::vector<CollectionViewLayoutAttributes>
ChannelProfileCollectionViewLayout::layoutAttributesForElementsInRect(const platform::ui::Rect& rect) const {
  const_cast<ChannelProfileCollectionViewLayout*>(this)->prepareLayout();
  std::vector<CollectionViewLayoutAttributes> out;
  for (const auto& attributes : cache_)
    if (attributes.frame.intersects(rect)) out.push_back(attributes);
  return out;
}

std::optional<CollectionViewLayoutAttributes> ChannelProfileCollectionViewLayout::layoutAttributesForItem(
    const platform::ui::IndexPath& ip) const {
  const_cast<ChannelProfileCollectionViewLayout*>(this)->prepareLayout();
  if (ip.section != 0 || ip.item() < 0 || static_cast<size_t>(ip.item()) >= cache_.size())
    return std::nullopt;
  return cache_[static_cast<size_t>(ip.item())];
}

bool ChannelProfileCollectionViewLayout::shouldInvalidateLayoutForBoundsChange(
    const platform::ui::Rect& oldBounds, const platform::ui::Rect& newBounds) const {
  // Scrolling moves the origin and not the width, so it keeps the frames.
  return oldBounds.width() != newBounds.width();
}

void ChannelProfileCollectionViewLayout::resetCache() {
  cache_.clear();
  contentHeight_ = 0;
  cachedWidth_ = 0;
  prepareLayout();
}

}  // namespace tolvan
