#pragma once
// Answers a one-section collection view from a flat array of items: counts,
// cells, sizes (the item's own, a fixed flow-layout size, or its cellSize),
// selection kept on the items, optional paging by the view's width, and the
// height the items need when wrapped into lines of a width.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/CollectionView.h"

namespace tolvan {

class KWCollElement;

class KWCollElementDatasource : public platform::ui::CollectionViewDataSource,
                                public platform::ui::CollectionViewDelegateFlowLayout,
                                public std::enable_shared_from_this<KWCollElementDatasource> {
 public:
  using Model = std::vector<std::shared_ptr<KWCollElement>>;
  using BuildBlock = std::function<Model()>;

  explicit KWCollElementDatasource(BuildBlock buildBlock = {}) : buildBlock_(std::move(buildBlock)) {}
  static std::shared_ptr<KWCollElementDatasource> create(BuildBlock buildBlock = {}) {
    return std::make_shared<KWCollElementDatasource>(std::move(buildBlock));
  }
  ~KWCollElementDatasource() override;

  // Built on first read.
  const Model& model();
  void setModel(Model model) {
    model_ = std::move(model);
    built_ = true;
  }
  virtual Model buildModel() { return {}; }
  std::shared_ptr<platform::ui::CollectionView> collectionView() const { return collectionView_.lock(); }
  // Becomes the view's data source and delegate and registers the cell classes.
  void setCollectionView(const std::shared_ptr<platform::ui::CollectionView>& view);
  void refresh();
  void registerCells();
  Model selectedElements();
  double requiredHeightForWidth(double width);

  bool autoDeselect() const { return autoDeselect_; }
  void setAutoDeselect(bool v) { autoDeselect_ = v; }
  bool customPagingEnabled() const { return customPagingEnabled_; }
  void setCustomPagingEnabled(bool v);
  void setWillBeginDraggingBlock(std::function<void()> f) { willBeginDraggingBlock_ = std::move(f); }

  int64_t numberOfItems(platform::ui::CollectionView&, int64_t section) override;
  std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView&,
                                                                const platform::ui::IndexPath&) override;
  std::optional<platform::ui::Size> sizeForItem(platform::ui::CollectionView&,
                                                platform::ui::CollectionViewFlowLayout&,
                                                const platform::ui::IndexPath&) override;
  void didSelectItem(platform::ui::CollectionView&, const platform::ui::IndexPath&) override;
  void didDeselectItem(platform::ui::CollectionView&, const platform::ui::IndexPath&) override;
  void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;
  void scrollViewWillEndDragging(platform::ui::ScrollView&, platform::ui::Point velocity,
                                 platform::ui::Point& target) override;

 private:
  std::shared_ptr<KWCollElement> elementAt(const platform::ui::IndexPath& ip);

  BuildBlock buildBlock_;
  Model model_;
  bool built_ = false;
  std::weak_ptr<platform::ui::CollectionView> collectionView_;
  bool autoDeselect_ = false;
  bool customPagingEnabled_ = false;
  std::function<void()> willBeginDraggingBlock_;
};

}  // namespace tolvan
