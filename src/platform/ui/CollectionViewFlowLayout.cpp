/*
 * Computes every frame in one pass and then answers queries from the stored result. prepareLayout
 * walks the sections with a running position across the lines, taking sizes, gaps and insets from
 * the delegate where it gives them, and fills all_ in layout order along with itemIndex_, which
 * finds an item's entry there. The two query methods read those tables, so they reflect the counts
 * and bounds of the last prepareLayout.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include <algorithm>

#include "platform/ui/CollectionView.h"

namespace platform::ui {

void CollectionViewFlowLayout::prepareLayout() {
  all_.clear();
  itemIndex_.clear();
  contentSize_ = {};
  CollectionView* cv = collectionView();
  // Without a collection view the layout stays empty, with zero content size.
  if (!cv) return;
  auto d = cv->flowDelegate();
  bool vertical = direction_ == CollectionViewScrollDirection::Vertical;
  Size bounds = cv->bounds().size;
  EdgeInsets ci = cv->contentInset();
  // Work in (along-the-line, across-lines) coordinates; vertical scrolling
  // lays lines as rows.
  double extent = vertical ? bounds.width - ci.left - ci.right : bounds.height - ci.top - ci.bottom;
  double pos = 0;  // across the lines
  int64_t sections = cv->numberOfSections();
  itemIndex_.resize(static_cast<size_t>(sections));
  for (int64_t s = 0; s < sections; ++s) {
    EdgeInsets inset = d ? d->insetForSection(*cv, *this, s).value_or(sectionInset_) : sectionInset_;
    double lineGap = d ? d->minimumLineSpacingForSection(*cv, *this, s).value_or(lineSpacing_) : lineSpacing_;
    double itemGap = d ? d->minimumInteritemSpacingForSection(*cv, *this, s).value_or(interitemSpacing_)
                       : interitemSpacing_;
    Size header = d ? d->referenceSizeForHeader(*cv, *this, s).value_or(headerSize_) : headerSize_;
    Size footer = d ? d->referenceSizeForFooter(*cv, *this, s).value_or(footerSize_) : footerSize_;
    double headerDepth = vertical ? header.height : header.width;
    if (headerDepth > 0) {
      Rect f = vertical ? Rect{0, pos, extent, headerDepth} : Rect{pos, 0, headerDepth, extent};
      all_.push_back(
          CollectionViewLayoutAttributes::forSupplementary(kCollectionElementKindSectionHeader, {s, 0}, f));
    }
    pos += headerDepth + (vertical ? inset.top : inset.left);
    double lineStart = vertical ? inset.left : inset.top;
    double lineEnd = extent - (vertical ? inset.right : inset.bottom);
    int64_t items = cv->numberOfItems(s);
    double x = lineStart;
    double lineDepth = 0;
    bool lineEmpty = true;
    for (int64_t i = 0; i < items; ++i) {
      IndexPath ip{s, i};
      Size size = d ? d->sizeForItem(*cv, *this, ip).value_or(itemSize_) : itemSize_;
      double along = vertical ? size.width : size.height;
      double across = vertical ? size.height : size.width;
      // The first item of a line is placed even when it is longer than the line, so no blank line
      // comes before it. The 0.001 absorbs rounding: with a line end of 320, items 100 wide and
      // gaps of 10, the third item ends at 320 and stays, while the fourth would end at 430 and
      // wraps.
      if (!lineEmpty && x + along > lineEnd + 0.001) {
        pos += lineDepth + lineGap;
        x = lineStart;
        lineDepth = 0;
        lineEmpty = true;
      }
      Rect f = vertical ? Rect{x, pos, size.width, size.height} : Rect{pos, x, size.width, size.height};
      // Taken before the push, so the size is the index the new entry will get.
      itemIndex_[static_cast<size_t>(s)].push_back(all_.size());
      all_.push_back(CollectionViewLayoutAttributes::forCell(ip, f));
      x += along + itemGap;
      lineDepth = std::max(lineDepth, across);
      lineEmpty = false;
    }
    pos += lineDepth + (vertical ? inset.bottom : inset.right);
    double footerDepth = vertical ? footer.height : footer.width;
    if (footerDepth > 0) {
      Rect f = vertical ? Rect{0, pos, extent, footerDepth} : Rect{pos, 0, footerDepth, extent};
      all_.push_back(
          CollectionViewLayoutAttributes::forSupplementary(kCollectionElementKindSectionFooter, {s, 0}, f));
      pos += footerDepth;
    }
  }
  contentSize_ = vertical ? Size{extent, pos} : Size{pos, extent};
}

std::vector<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForElementsInRect(
    const Rect& rect) const {
  std::vector<CollectionViewLayoutAttributes> out;
  for (auto& a : all_) {
    // Frames that only touch the rectangle's edge are outside it.
    if (a.frame.minX() < rect.maxX() && a.frame.maxX() > rect.minX() && a.frame.minY() < rect.maxY() &&
        a.frame.maxY() > rect.minY())
      out.push_back(a);
  }
  return out;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForItem(
    const IndexPath& ip) const {
  // An index outside the prepared layout gives nullopt instead of reading past the tables.
  if (ip.section < 0 || static_cast<size_t>(ip.section) >= itemIndex_.size()) return std::nullopt;
  auto& items = itemIndex_[static_cast<size_t>(ip.section)];
  if (ip.row < 0 || static_cast<size_t>(ip.row) >= items.size()) return std::nullopt;
  return all_[items[static_cast<size_t>(ip.row)]];
}

}  // namespace platform::ui
