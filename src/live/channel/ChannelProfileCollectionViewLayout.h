#pragma once
// The two-column waterfall of a channel's panels: each item goes under the
// shorter column (a tie goes left), as high as the delegate answers for the
// column width. Frames are computed once and kept until resetCache (the
// owner resets when an item's height changes and when the item list is
// replaced). Frames computed for another width or another number of items
// are never served: they are computed anew, and a look-up of an item
// without a frame answers none. Only section 0 is laid out.

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/CollectionViewLayout.h"

namespace tolvan {

class ChannelProfileCollectionViewLayoutDelegate {
 public:
  virtual ~ChannelProfileCollectionViewLayoutDelegate() = default;
  virtual double heightForItem(const platform::ui::IndexPath& indexPath, double columnWidth) = 0;
};

class ChannelProfileCollectionViewLayout : public platform::ui::CollectionViewLayout {
 public:
  static constexpr int kColumns = 2;

  std::weak_ptr<ChannelProfileCollectionViewLayoutDelegate> delegate;
  double leftPadding = 12;
  double rightPadding = 12;
  double topPadding = 0;
  double bottomPadding = 12;
  double vSpace = 0;
  double hSpace = 12;

  void prepareLayout() override;
  platform::ui::Size collectionViewContentSize() const override;
  std::vector<platform::ui::CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
      const platform::ui::Rect& rect) const override;
  std::optional<platform::ui::CollectionViewLayoutAttributes> layoutAttributesForItem(
      const platform::ui::IndexPath& ip) const override;
  bool shouldInvalidateLayoutForBoundsChange(const platform::ui::Rect& oldBounds,
                                             const platform::ui::Rect& newBounds) const override;
  // Empties the cache and computes it again at once.
  void resetCache();

  const std::vector<platform::ui::CollectionViewLayoutAttributes>& cache() const { return cache_; }
  double contentHeight() const { return contentHeight_; }

 private:
  // The collection view's width less its side insets (0 without one).
  double contentWidth() const;

  std::vector<platform::ui::CollectionViewLayoutAttributes> cache_;
  double contentHeight_ = 0;
  // The width the cache was computed for.
  double cachedWidth_ = 0;
};

}  // namespace tolvan
