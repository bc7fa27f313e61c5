#pragma once
// The portrait gift grid: pages of `rows` x `columns` gifts, filled row by
// row, left to right, pages side by side. Frames are computed once, on the
// first pass that finds items, and kept (a later size change moves nothing);
// the keyboard resets them when it replaces the gift list, and a query for
// an item outside the kept frames answers none.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/CollectionViewLayout.h"

namespace tolvan {

class GiftKeyboardCollectionViewLayout : public platform::ui::CollectionViewLayout {
 public:
  GiftKeyboardCollectionViewLayout(int64_t rows, int64_t columns);

  int64_t kNumOfRow() const { return rows_; }
  int64_t kNumItemPerPageRow() const { return columns_; }
  int64_t kNumItemPerPage() const { return rows_ * columns_; }
  const std::vector<platform::ui::CollectionViewLayoutAttributes>& cache() const { return cache_; }
  double contentWidth() const { return contentWidth_; }
  // Forgets the frames; the next pass computes them for the new list.
  void resetCache();

  void prepareLayout() override;
  platform::ui::Size collectionViewContentSize() const override;
  std::vector<platform::ui::CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
      const platform::ui::Rect& rect) const override;
  std::optional<platform::ui::CollectionViewLayoutAttributes> layoutAttributesForItem(
      const platform::ui::IndexPath& ip) const override;

 private:
  int64_t rows_;
  int64_t columns_;
  std::vector<platform::ui::CollectionViewLayoutAttributes> cache_;
  double contentWidth_ = 0;
};

}  // namespace tolvan
