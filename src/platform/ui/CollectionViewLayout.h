#pragma once
// Where a collection view's items and supplementary views go. A layout
// computes frames for everything (prepareLayout), answers which lie in a
// rectangle, and the content size. The flow layout and layouts of one's own
// (a waterfall of columns, say) derive from it.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace platform::ui {

class CollectionView;

inline constexpr const char* kCollectionElementKindSectionHeader = "UICollectionElementKindSectionHeader";
inline constexpr const char* kCollectionElementKindSectionFooter = "UICollectionElementKindSectionFooter";

struct CollectionViewLayoutAttributes {
  enum class Category { Cell, SupplementaryView };
  Category category = Category::Cell;
  std::string elementKind;  // supplementary views only
  IndexPath indexPath;
  Rect frame;
  double alpha = 1;
  double zIndex = 0;
  bool hidden = false;

  static CollectionViewLayoutAttributes forCell(const IndexPath& ip, const Rect& frame) {
    return {Category::Cell, {}, ip, frame};
  }
  static CollectionViewLayoutAttributes forSupplementary(std::string kind, const IndexPath& ip,
                                                         const Rect& frame) {
    return {Category::SupplementaryView, std::move(kind), ip, frame};
  }
};

class CollectionViewLayout {
 public:
  virtual ~CollectionViewLayout() = default;

  // Set when the layout is given to a collection view.
  CollectionView* collectionView() const { return collectionView_; }
  void setCollectionView(CollectionView* cv) { collectionView_ = cv; }

  // Computes the layout; called before the first query after an invalidation.
  virtual void prepareLayout() {}
  virtual Size collectionViewContentSize() const = 0;
  virtual std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
      const Rect& rect) const = 0;
  // The default searches the elements of the whole content.
  virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& ip) const;
  // By default a change of the bounds' size redoes the layout.
  virtual bool shouldInvalidateLayoutForBoundsChange(const Rect& oldBounds, const Rect& newBounds) const {
    return oldBounds.size != newBounds.size;
  }
  virtual Point targetContentOffsetForProposedContentOffset(Point proposed, Point /*velocity*/) const {
    return proposed;
  }

  // Asks for prepareLayout before the next use.
  void invalidateLayout();
  bool isPrepared() const { return prepared_; }
  // Runs prepareLayout if the layout was invalidated (internal).
  void prepareIfNeeded();

 private:
  CollectionView* collectionView_ = nullptr;
  bool prepared_ = false;
};

}  // namespace platform::ui
