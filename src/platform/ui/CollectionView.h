#pragma once
// A grid (or any arrangement a layout computes) of reusable cells in
// sections, with supplementary views, selection, scrolling to an item, and
// reloads. Only the elements inside the bounds have views.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/ScrollView.h"

namespace platform::ui {

class CollectionView;
class CollectionViewFlowLayout;

enum class CollectionViewScrollPosition {
  None,
  Top,
  CenteredVertically,
  Bottom,
  Left,
  CenteredHorizontally,
  Right
};

class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  virtual int64_t numberOfSections(CollectionView&) { return 1; }
  virtual int64_t numberOfItems(CollectionView&, int64_t section) = 0;
  virtual std::shared_ptr<CollectionViewCell> cellForItem(CollectionView&, const IndexPath&) = 0;
  virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElement(CollectionView&,
                                                                              const std::string& /*kind*/,
                                                                              const IndexPath&) {
    return nullptr;
  }
};

class CollectionViewDelegate : public ScrollViewDelegate {
 public:
  virtual bool shouldHighlightItem(CollectionView&, const IndexPath&) { return true; }
  virtual bool shouldSelectItem(CollectionView&, const IndexPath&) { return true; }
  virtual void didSelectItem(CollectionView&, const IndexPath&) {}
  virtual void didDeselectItem(CollectionView&, const IndexPath&) {}
  virtual void willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath&) {}
  virtual void didEndDisplayingCell(CollectionView&, CollectionViewCell&, const IndexPath&) {}
};

// The flow layout's questions; nullopt keeps the layout's own value.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
 public:
  virtual std::optional<Size> sizeForItem(CollectionView&, CollectionViewFlowLayout&, const IndexPath&) {
    return std::nullopt;
  }
  virtual std::optional<EdgeInsets> insetForSection(CollectionView&, CollectionViewFlowLayout&, int64_t) {
    return std::nullopt;
  }
  virtual std::optional<double> minimumLineSpacingForSection(CollectionView&, CollectionViewFlowLayout&,
                                                             int64_t) {
    return std::nullopt;
  }
  virtual std::optional<double> minimumInteritemSpacingForSection(CollectionView&, CollectionViewFlowLayout&,
                                                                  int64_t) {
    return std::nullopt;
  }
  virtual std::optional<Size> referenceSizeForHeader(CollectionView&, CollectionViewFlowLayout&, int64_t) {
    return std::nullopt;
  }
  virtual std::optional<Size> referenceSizeForFooter(CollectionView&, CollectionViewFlowLayout&, int64_t) {
    return std::nullopt;
  }
};

class CollectionView : public ScrollView {
 public:
  using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;
  using ViewFactory = std::function<std::shared_ptr<CollectionReusableView>()>;

  CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
  ~CollectionView() override;
  std::string className() const override { return "CollectionView"; }

  const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return layout_; }
  void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout, bool animated = false);

  void setDataSource(std::weak_ptr<CollectionViewDataSource> ds);
  void setDelegate(std::weak_ptr<CollectionViewDelegate> d);
  std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
  std::shared_ptr<CollectionViewDelegate> collectionDelegate() const { return delegate_.lock(); }
  // The delegate when it answers the flow layout's questions.
  std::shared_ptr<CollectionViewDelegateFlowLayout> flowDelegate() const;

  void registerCell(const std::string& reuseIdentifier, CellFactory factory);
  void registerSupplementaryView(const std::string& kind, const std::string& reuseIdentifier,
                                 ViewFactory factory);
  // Never null: a put-aside view, one from the factory, or a plain one.
  std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& reuseIdentifier,
                                                          const IndexPath& ip);
  std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryView(const std::string& kind,
                                                                           const std::string& reuseIdentifier,
                                                                           const IndexPath& ip);

  int64_t numberOfSections() const { return static_cast<int64_t>(counts_.size()); }
  int64_t numberOfItems(int64_t section) const;

  std::vector<IndexPath> indexPathsForVisibleItems() const;
  std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
  CollectionViewCell* cellForItem(const IndexPath& ip) const;
  std::optional<IndexPath> indexPathForCell(const CollectionViewCell* cell) const;
  std::optional<IndexPath> indexPathForItemAtPoint(Point p) const;
  CollectionReusableView* supplementaryView(const std::string& kind, const IndexPath& ip) const;
  void scrollToItem(const IndexPath& ip, CollectionViewScrollPosition position, bool animated);

  // Batch changes reload the counts and every visible element; cells of
  // items that stay are asked for again. Reloads asked for while the view is
  // placing its cells (from cellForItem, willDisplayCell,
  // didEndDisplayingCell: "load more") run as soon as it is done, before the
  // call that placed the cells returns.
  void reloadData();
  void reloadSections(const std::set<int64_t>& sections);
  void reloadItems(const std::vector<IndexPath>& items);
  void insertItems(const std::vector<IndexPath>& items);
  void deleteItems(const std::vector<IndexPath>& items);
  void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = {});

  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool v) { allowsSelection_ = v; }
  bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
  void setAllowsMultipleSelection(bool v) { allowsMultipleSelection_ = v; }
  std::vector<IndexPath> indexPathsForSelectedItems() const { return {selected_.begin(), selected_.end()}; }
  void selectItem(const IndexPath& ip, bool animated, CollectionViewScrollPosition position);
  void deselectItem(const IndexPath& ip, bool animated);
  // What a tap on an item does (asks the delegate).
  void userSelectItem(const IndexPath& ip);

  const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> v);

  void layoutSubviews() override;

 protected:
  void contentOffsetDidChange() override;

 private:
  struct Key {
    bool supplementary;
    std::string kind;
    IndexPath ip;
    auto operator<=>(const Key&) const = default;
  };
  void reloadCounts();
  void tile();
  void recycle(const Key& key);
  void recycleAll();
  // Runs a reload deferred while the view was busy.
  void runDeferred();

  std::shared_ptr<CollectionViewLayout> layout_;
  std::weak_ptr<CollectionViewDataSource> dataSource_;
  std::weak_ptr<CollectionViewDelegate> delegate_;
  std::map<std::string, CellFactory> cellFactories_;
  std::map<std::string, ViewFactory> viewFactories_;  // by kind + "/" + identifier
  std::map<std::string, std::vector<std::shared_ptr<CollectionReusableView>>> pool_;
  std::vector<int64_t> counts_;
  bool loaded_ = false;
  bool tiling_ = false;
  // Set while cells are placed or put aside: a reload waits.
  int busy_ = 0;
  bool deferredReload_ = false;
  Rect laidOutBounds_;
  std::map<Key, std::shared_ptr<CollectionReusableView>> visible_;
  std::set<IndexPath> selected_;
  bool allowsSelection_ = true;
  bool allowsMultipleSelection_ = false;
  std::shared_ptr<View> backgroundView_;
};

}  // namespace platform::ui
