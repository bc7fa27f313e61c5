#pragma once
// The line-based layout: items flow along lines (rows when scrolling
// vertically, columns when horizontally), wrapping at the edge, with
// per-section insets, spacing, headers and footers. The collection view's
// delegate may give each item its own size (CollectionViewDelegateFlowLayout).

#include <vector>

#include "platform/ui/CollectionViewLayout.h"

namespace platform::ui {

enum class CollectionViewScrollDirection { Vertical, Horizontal };

class CollectionViewFlowLayout : public CollectionViewLayout {
 public:
  Size itemSize() const { return itemSize_; }
  void setItemSize(Size s) {
    itemSize_ = s;
    invalidateLayout();
  }
  double minimumLineSpacing() const { return lineSpacing_; }
  void setMinimumLineSpacing(double v) {
    lineSpacing_ = v;
    invalidateLayout();
  }
  double minimumInteritemSpacing() const { return interitemSpacing_; }
  void setMinimumInteritemSpacing(double v) {
    interitemSpacing_ = v;
    invalidateLayout();
  }
  EdgeInsets sectionInset() const { return sectionInset_; }
  void setSectionInset(const EdgeInsets& i) {
    sectionInset_ = i;
    invalidateLayout();
  }
  Size headerReferenceSize() const { return headerSize_; }
  void setHeaderReferenceSize(Size s) {
    headerSize_ = s;
    invalidateLayout();
  }
  Size footerReferenceSize() const { return footerSize_; }
  void setFooterReferenceSize(Size s) {
    footerSize_ = s;
    invalidateLayout();
  }
  CollectionViewScrollDirection scrollDirection() const { return direction_; }
  void setScrollDirection(CollectionViewScrollDirection d) {
    direction_ = d;
    invalidateLayout();
  }

  void prepareLayout() override;
  Size collectionViewContentSize() const override { return contentSize_; }
  std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
      const Rect& rect) const override;
  std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& ip) const override;

 private:
  Size itemSize_{50, 50};
  double lineSpacing_ = 10;
  double interitemSpacing_ = 10;
  EdgeInsets sectionInset_;
  Size headerSize_;
  Size footerSize_;
  CollectionViewScrollDirection direction_ = CollectionViewScrollDirection::Vertical;

  Size contentSize_;
  std::vector<CollectionViewLayoutAttributes> all_;
  std::vector<std::vector<size_t>> itemIndex_;  // [section][item] -> index in all_
};

}  // namespace platform::ui
