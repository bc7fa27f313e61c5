#include "platform/ui/CollectionView.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace platform::ui {

namespace {
const std::string kCellKind = "cell";
std::string poolKey(const std::string& kind, const std::string& id) {
  return kind + "/" + id;
}
}  // namespace

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
    : ScrollView(frame), layout_(std::move(layout)) {
  if (!layout_) layout_ = std::make_shared<CollectionViewFlowLayout>();
  layout_->setCollectionView(this);
  auto tap = std::make_shared<TapGestureRecognizer>();
  tap->setCancelsTouchesInView(false);
  tap->addAction([this](GestureRecognizer& g) {
    if (auto ip = indexPathForItemAtPoint(g.locationInView(this))) userSelectItem(*ip);
  });
  addGestureRecognizer(tap);
}

CollectionView::~CollectionView() {
  if (layout_ && layout_->collectionView() == this) layout_->setCollectionView(nullptr);
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout, bool) {
  if (!layout) return;
  if (layout_ && layout_->collectionView() == this) layout_->setCollectionView(nullptr);
  layout_ = std::move(layout);
  layout_->setCollectionView(this);
  layout_->invalidateLayout();
  recycleAll();
  setNeedsLayout();
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> ds) {
  dataSource_ = std::move(ds);
  loaded_ = false;
  setNeedsLayout();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> d) {
  delegate_ = d;
  ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d.lock()));
  layout_->invalidateLayout();
}

std::shared_ptr<CollectionViewDelegateFlowLayout> CollectionView::flowDelegate() const {
  return std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(delegate_.lock());
}

void CollectionView::registerCell(const std::string& id, CellFactory factory) {
  cellFactories_[id] = std::move(factory);
}

void CollectionView::registerSupplementaryView(const std::string& kind, const std::string& id,
                                               ViewFactory factory) {
  viewFactories_[poolKey(kind, id)] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& id,
                                                                        const IndexPath&) {
  TOLVAN_ASSERT_MAIN();
  auto& pool = pool_[poolKey(kCellKind, id)];
  while (!pool.empty()) {
    auto v = std::dynamic_pointer_cast<CollectionViewCell>(pool.back());
    pool.pop_back();
    if (!v) continue;
    v->setSelected(false);
    v->setHighlighted(false);
    v->prepareForReuse();
    return v;
  }
  auto f = cellFactories_.find(id);
  auto cell = f != cellFactories_.end() ? f->second() : nullptr;
  if (!cell) cell = std::make_shared<CollectionViewCell>();
  cell->setReuseIdentifier(id);
  return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryView(
    const std::string& kind, const std::string& id, const IndexPath&) {
  std::string key = poolKey(kind, id);
  auto& pool = pool_[key];
  if (!pool.empty()) {
    auto v = pool.back();
    pool.pop_back();
    v->prepareForReuse();
    return v;
  }
  auto f = viewFactories_.find(key);
  auto v = f != viewFactories_.end() ? f->second() : nullptr;
  if (!v) v = std::make_shared<CollectionReusableView>();
  v->setReuseIdentifier(id);
  return v;
}

int64_t CollectionView::numberOfItems(int64_t section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return counts_[static_cast<size_t>(section)];
}

void CollectionView::reloadCounts() {
  auto ds = dataSource();
  counts_.clear();
  int64_t n = ds ? std::max<int64_t>(0, ds->numberOfSections(*this)) : 0;
  for (int64_t s = 0; s < n; ++s) counts_.push_back(std::max<int64_t>(0, ds->numberOfItems(*this, s)));
  std::erase_if(selected_, [this](const IndexPath& ip) { return ip.row >= numberOfItems(ip.section); });
}

void CollectionView::recycle(const Key& key) {
  auto it = visible_.find(key);
  if (it == visible_.end()) return;
  auto v = it->second;
  visible_.erase(it);
  v->removeFromSuperview();
  if (!key.supplementary) {
    if (auto d = collectionDelegate())
      d->didEndDisplayingCell(*this, static_cast<CollectionViewCell&>(*v), key.ip);
  }
  if (!v->reuseIdentifier().empty())
    pool_[poolKey(key.supplementary ? key.kind : kCellKind, v->reuseIdentifier())].push_back(v);
}

void CollectionView::recycleAll() {
  auto keys = visible_;
  for (auto& [k, v] : keys) recycle(k);
}

void CollectionView::reloadData() {
  TOLVAN_ASSERT_MAIN();
  if (busy_ > 0) {
    deferredReload_ = true;
    return;
  }
  ++busy_;
  recycleAll();
  loaded_ = true;
  reloadCounts();
  layout_->invalidateLayout();
  --busy_;
  tile();
}

void CollectionView::runDeferred() {
  if (busy_ > 0) return;
  while (deferredReload_) {
    deferredReload_ = false;
    reloadData();
  }
}

void CollectionView::reloadSections(const std::set<int64_t>&) {
  reloadData();
}
void CollectionView::reloadItems(const std::vector<IndexPath>&) {
  reloadData();
}
void CollectionView::insertItems(const std::vector<IndexPath>&) {
  reloadData();
}
void CollectionView::deleteItems(const std::vector<IndexPath>&) {
  reloadData();
}

void CollectionView::performBatchUpdates(const std::function<void()>& updates,
                                         std::function<void(bool)> completion) {
  TOLVAN_ASSERT_MAIN();
  if (updates) updates();
  reloadData();
  if (completion) RunLoop::main().post([completion = std::move(completion)] { completion(true); });
}

void CollectionView::tile() {
  if (tiling_) return;
  if (!loaded_) {
    loaded_ = true;
    reloadCounts();
    layout_->invalidateLayout();
  }
  tiling_ = true;
  ++busy_;
  layout_->prepareIfNeeded();
  Size cs = layout_->collectionViewContentSize();
  if (cs != contentSize()) setContentSize(cs);
  Rect visibleRect{contentOffset(), bounds().size};
  if (backgroundView_) backgroundView_->setFrame(visibleRect);
  auto attrs = layout_->layoutAttributesForElementsInRect(visibleRect);
  std::set<Key> want;
  for (auto& a : attrs) {
    if (a.hidden) continue;
    bool supp = a.category == CollectionViewLayoutAttributes::Category::SupplementaryView;
    if (!supp && a.indexPath.row >= numberOfItems(a.indexPath.section)) continue;
    want.insert({supp, supp ? a.elementKind : std::string{}, a.indexPath});
  }
  std::vector<Key> gone;
  for (auto& [k, v] : visible_) {
    if (!want.count(k)) gone.push_back(k);
  }
  for (auto& k : gone) recycle(k);
  auto ds = dataSource();
  auto d = collectionDelegate();
  for (auto& a : attrs) {
    if (a.hidden) continue;
    bool supp = a.category == CollectionViewLayoutAttributes::Category::SupplementaryView;
    Key k{supp, supp ? a.elementKind : std::string{}, a.indexPath};
    if (!want.count(k)) continue;
    auto it = visible_.find(k);
    if (it == visible_.end()) {
      std::shared_ptr<CollectionReusableView> v;
      if (supp) {
        v = ds ? ds->viewForSupplementaryElement(*this, a.elementKind, a.indexPath) : nullptr;
        if (!v) continue;
      } else {
        auto cell = ds ? ds->cellForItem(*this, a.indexPath) : nullptr;
        // A data source that gives no cell gets an empty one rather than a crash.
        if (!cell) cell = std::make_shared<CollectionViewCell>();
        cell->setSelected(selected_.count(a.indexPath) > 0);
        v = cell;
      }
      it = visible_.emplace(k, v).first;
      addSubview(v);
      if (!supp && d) d->willDisplayCell(*this, static_cast<CollectionViewCell&>(*v), a.indexPath);
    }
    it->second->setFrame(a.frame);
    it->second->setAlpha(a.alpha);
    it->second->layoutIfNeeded();
  }
  --busy_;
  tiling_ = false;
  runDeferred();
}

void CollectionView::contentOffsetDidChange() {
  if (loaded_) tile();
}

void CollectionView::layoutSubviews() {
  TOLVAN_ASSERT_MAIN();
  ScrollView::layoutSubviews();
  Rect b = bounds();
  if (layout_->shouldInvalidateLayoutForBoundsChange(laidOutBounds_, b)) layout_->invalidateLayout();
  laidOutBounds_ = b;
  tile();
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
  std::vector<IndexPath> out;
  for (auto& [k, v] : visible_) {
    if (!k.supplementary) out.push_back(k.ip);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
  std::vector<std::shared_ptr<CollectionViewCell>> out;
  for (auto& [k, v] : visible_) {
    if (!k.supplementary) out.push_back(std::static_pointer_cast<CollectionViewCell>(v));
  }
  return out;
}

CollectionViewCell* CollectionView::cellForItem(const IndexPath& ip) const {
  auto it = visible_.find({false, {}, ip});
  return it == visible_.end() ? nullptr : static_cast<CollectionViewCell*>(it->second.get());
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const {
  for (auto& [k, v] : visible_) {
    if (!k.supplementary && v.get() == cell) return k.ip;
  }
  return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point p) const {
  layout_->prepareIfNeeded();
  for (auto& a : layout_->layoutAttributesForElementsInRect({p.x - 0.5, p.y - 0.5, 1, 1})) {
    if (a.category == CollectionViewLayoutAttributes::Category::Cell && a.frame.contains(p))
      return a.indexPath;
  }
  return std::nullopt;
}

CollectionReusableView* CollectionView::supplementaryView(const std::string& kind,
                                                          const IndexPath& ip) const {
  auto it = visible_.find({true, kind, ip});
  return it == visible_.end() ? nullptr : it->second.get();
}

void CollectionView::scrollToItem(const IndexPath& ip, CollectionViewScrollPosition position, bool animated) {
  if (!loaded_) tile();
  layout_->prepareIfNeeded();
  auto a = layout_->layoutAttributesForItem(ip);
  if (!a) return;
  Rect r = a->frame;
  Size b = bounds().size;
  Point o = contentOffset();
  switch (position) {
    case CollectionViewScrollPosition::Top:
      o.y = r.minY() - contentInset().top;
      break;
    case CollectionViewScrollPosition::CenteredVertically:
      o.y = r.midY() - b.height / 2;
      break;
    case CollectionViewScrollPosition::Bottom:
      o.y = r.maxY() - b.height;
      break;
    case CollectionViewScrollPosition::Left:
      o.x = r.minX() - contentInset().left;
      break;
    case CollectionViewScrollPosition::CenteredHorizontally:
      o.x = r.midX() - b.width / 2;
      break;
    case CollectionViewScrollPosition::Right:
      o.x = r.maxX() - b.width;
      break;
    case CollectionViewScrollPosition::None:
      scrollRectToVisible(r, animated);
      return;
  }
  Point lo = minimumContentOffset(), hi = maximumContentOffset();
  setContentOffset({std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)}, animated);
}

void CollectionView::selectItem(const IndexPath& ip, bool animated, CollectionViewScrollPosition position) {
  TOLVAN_ASSERT_MAIN();
  if (ip.row < 0 || ip.row >= numberOfItems(ip.section)) return;
  if (!allowsMultipleSelection_) {
    for (auto s : std::set<IndexPath>(selected_)) {
      if (s != ip) deselectItem(s, animated);
    }
  }
  selected_.insert(ip);
  if (auto* c = cellForItem(ip)) c->setSelected(true);
  if (position != CollectionViewScrollPosition::None) scrollToItem(ip, position, animated);
}

void CollectionView::deselectItem(const IndexPath& ip, bool) {
  selected_.erase(ip);
  if (auto* c = cellForItem(ip)) c->setSelected(false);
}

void CollectionView::userSelectItem(const IndexPath& ip) {
  if (!allowsSelection_) return;
  auto keep = shared();
  auto d = collectionDelegate();
  if (d && (!d->shouldHighlightItem(*this, ip) || !d->shouldSelectItem(*this, ip))) return;
  if (allowsMultipleSelection_ && selected_.count(ip)) {
    deselectItem(ip, false);
    if (d) d->didDeselectItem(*this, ip);
    return;
  }
  if (!allowsMultipleSelection_) {
    for (auto s : std::set<IndexPath>(selected_)) {
      if (s == ip) continue;
      deselectItem(s, false);
      if (d) d->didDeselectItem(*this, s);
    }
  }
  selected_.insert(ip);
  if (auto* c = cellForItem(ip)) c->setSelected(true);
  if (d) d->didSelectItem(*this, ip);
}

void CollectionView::setBackgroundView(std::shared_ptr<View> v) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(v);
  if (backgroundView_) insertSubview(backgroundView_, 0);
}

}  // namespace platform::ui
