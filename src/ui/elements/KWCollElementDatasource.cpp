/*
 * Feeds section 0 of a collection view from a list of items that is built on first need and kept
 * until refresh or setModel replaces it. The view's callbacks turn an index path into an item
 * through elementAt, then ask it for a cell or size, or record the selection on it. Because
 * selection lives on the items, refresh can restore it in the view after a reload. The view is
 * held weakly and may go first.
 */
#include "ui/elements/KWCollElementDatasource.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "ui/elements/KWCollElement.h"

namespace tolvan {

using platform::ui::CollectionView;
using platform::ui::IndexPath;
using platform::ui::Size;

// Weak references to this object have expired by now, so a slot that reads as empty is cleared,
// while a data source or delegate set by someone else stays.
KWCollElementDatasource::~KWCollElementDatasource() {
  if (auto view = collectionView_.lock()) {
    if (!view->dataSource()) view->setDataSource({});
    if (!view->collectionDelegate()) view->setDelegate({});
  }
}

const KWCollElementDatasource::Model& KWCollElementDatasource::model() {
  // The flag, not an empty list, marks the build as done, so a build that yields no items is not
  // repeated.
  if (!built_) {
    model_ = buildBlock_ ? buildBlock_() : buildModel();
    built_ = true;
  }
  return model_;
}

void KWCollElementDatasource::setCollectionView(const std::shared_ptr<CollectionView>& view) {
  collectionView_ = view;
  if (!view) return;
  view->setDelegate(platform::weakSelf(this));
  view->setDataSource(platform::weakSelf(this));
  registerCells();
}

void KWCollElementDatasource::registerCells() {
  auto view = collectionView();
  if (!view) return;
  std::set<std::string> done;
  for (const auto& element : model()) {
    const auto name = element->cellClassName();
    if (name.empty() || !done.insert(name).second) continue;
    // The first item of each class name makes the cells for all items sharing it, and the captured
    // pointer keeps that item alive while the view holds the block.
    auto prototype = element;
    view->registerCell(name, [prototype] { return prototype->makeCell(); });
  }
}

void KWCollElementDatasource::refresh() {
  model_ = buildBlock_ ? buildBlock_() : buildModel();
  built_ = true;
  registerCells();
  auto view = collectionView();
  if (!view) return;
  view->reloadData();
  for (size_t i = 0; i < model_.size(); ++i) {
    if (model_[i]->selected()) {
      view->selectItem(IndexPath::forItem(static_cast<int64_t>(i), 0), false,
                       platform::ui::CollectionViewScrollPosition::None);
    }
  }
}

KWCollElementDatasource::Model KWCollElementDatasource::selectedElements() {
  Model out;
  for (const auto& e : model()) {
    if (e->selected()) out.push_back(e);
  }
  return out;
}

// With width 200 and 50 × 50 items, the third needs 50 + 120 + 10 = 180, which is not below 180,
// so it wraps: 60 for the closed line plus 50 + 10 gives 120. An item too wide for any line stays
// alone on its own.
double KWCollElementDatasource::requiredHeightForWidth(double width) {
  constexpr double s = 10;
  double lineWidth = 0;
  double lineHeight = 0;
  double total = 0;
  for (const auto& element : model()) {
    const Size size = element->cellSize();
    // An item that does not fit closes the line and starts the next one,
    // where its height counts.
    if (lineWidth > 0 && !(size.width + lineWidth + s < width - 2 * s)) {
      total += lineHeight + s;
      lineWidth = 0;
      lineHeight = 0;
    }
    lineWidth += size.width + s;
    lineHeight = std::max(lineHeight, size.height);
  }
  return total + lineHeight + s;
}

void KWCollElementDatasource::setCustomPagingEnabled(bool v) {
  customPagingEnabled_ = v;
  if (auto view = collectionView())
    view->setDecelerationRate(platform::ui::ScrollView::kDecelerationRateFast);
}

std::shared_ptr<KWCollElement> KWCollElementDatasource::elementAt(const IndexPath& ip) {
  const auto& m = model();
  if (ip.section != 0 || ip.row < 0 || ip.row >= static_cast<int64_t>(m.size())) return nullptr;
  return m[static_cast<size_t>(ip.row)];
}

int64_t KWCollElementDatasource::numberOfItems(CollectionView&, int64_t) {
  return static_cast<int64_t>(model().size());
}

std::shared_ptr<platform::ui::CollectionViewCell> KWCollElementDatasource::cellForItem(CollectionView& view,
                                                                                       const IndexPath& ip) {
  auto element = elementAt(ip);
  auto cell = element ? element->cellForCollectionView(view, ip) : nullptr;
  return cell ? cell : std::make_shared<platform::ui::CollectionViewCell>();
}

std::optional<Size> KWCollElementDatasource::sizeForItem(CollectionView& view,
                                                         platform::ui::CollectionViewFlowLayout& layout,
                                                         const IndexPath& ip) {
  auto element = elementAt(ip);
  if (!element) return std::nullopt;
  // An item that computes its own size wins over the layout's fixed size; cellSize decides only
  // when that is 0 × 0.
  if (auto* dynamic = dynamic_cast<KWCollElementDynamicSize*>(element.get())) {
    return dynamic->cellSizeWithCollectionViewSize(view.bounds().size, layout);
  }
  if (layout.itemSize() != Size{0, 0}) return layout.itemSize();
  return element->cellSize();
}

void KWCollElementDatasource::didSelectItem(CollectionView& view, const IndexPath& ip) {
  auto element = elementAt(ip);
  if (!element) return;
  // Set before the block runs, so the block already sees the item as selected.
  element->setSelected(true);
  if (auto tap = element->onTapBlock()) tap(*element);
  if (autoDeselect_) view.deselectItem(ip, true);
}

void KWCollElementDatasource::didDeselectItem(CollectionView&, const IndexPath& ip) {
  if (auto element = elementAt(ip)) element->setSelected(false);
}

void KWCollElementDatasource::scrollViewWillBeginDragging(platform::ui::ScrollView&) {
  if (willBeginDraggingBlock_) willBeginDraggingBlock_();
}

void KWCollElementDatasource::scrollViewWillEndDragging(platform::ui::ScrollView& scrollView,
                                                        platform::ui::Point velocity,
                                                        platform::ui::Point& target) {
  if (!customPagingEnabled_) return;
  const double page = scrollView.frame().width();
  if (page <= 0) return;
  const auto inset = scrollView.contentInset();
  const double direction = velocity.x > 0 ? 1 : (velocity.x < 0 ? -1 : 0);
  // Under the default rounding mode ties go to the even page: with pages of 300, offset 450 is 1.5
  // and gives 2, and 750 is 2.5 and also gives 2.
  const float n = std::nearbyint(static_cast<float>(direction + scrollView.contentOffset().x / page));
  const double to = n * page - inset.left;
  // The outer max wins when the content is narrower than a page: content 200, page 300 and no
  // insets give min(0, -100) = -100, then 0.
  target.x = std::max(-inset.left, std::min(to, scrollView.contentSize().width + inset.right - page));
}

}  // namespace tolvan
