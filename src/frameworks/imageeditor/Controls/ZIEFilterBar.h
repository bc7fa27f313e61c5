#pragma once
// The strip of filters under the editor's picture: one preview per filter
// the configuration enables, in a fixed order, its name under it, the chosen
// one framed in white. Previews are drawn off the main loop by the preview
// renderer and reach their cells on it.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "frameworks/imageeditor/Configuration/ZIEImageEditorConfigurationProtocol.h"
#include "platform/ui/CollectionView.h"

namespace tolvan {

class ZIEFilterBar;

class ZIE_EXPORT ZIEFilterBarDelegate {
 public:
  virtual ~ZIEFilterBarDelegate() = default;
  virtual void filterBarDidSelectFilter(ZIEFilterBar& bar, const ZIETransformationPtr& filter) = 0;
};

// Called on a background queue.
class ZIE_EXPORT ZIEPreviewImageRenderer {
 public:
  virtual ~ZIEPreviewImageRenderer() = default;
  virtual std::shared_ptr<platform::ui::Image> thumbnailPreviewImageForTransformation(
      const ZIETransformationPtr& transformation) = 0;
};

class ZIE_EXPORT ZIEFilterBar : public platform::ui::View,
                                public platform::ui::CollectionViewDataSource,
                                public platform::ui::CollectionViewDelegateFlowLayout {
 public:
  static constexpr int64_t kNotFound = std::numeric_limits<int64_t>::max();
  static constexpr const char* kReuseIdentifier = "ZIEFilterBarCellReuseIdentifier";

  static std::shared_ptr<ZIEFilterBar> make(
      const platform::ui::Rect& frame, std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration);
  ZIEFilterBar(const platform::ui::Rect& frame,
               std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration);
  std::string className() const override { return "ZIEFilterBar"; }

  // New instances of the offered filters that the configuration enables.
  std::vector<ZIETransformationPtr> enabledFilters() const;
  void reloadData();
  // Marks the given object (by identity; null or a stranger marks nothing).
  void setEnabledFilter(const ZIETransformationPtr& filter);
  void layoutSubviews() override;

  void setPreviewImageRenderer(std::weak_ptr<ZIEPreviewImageRenderer> r) {
    previewImageRenderer_ = std::move(r);
  }
  void setDelegate(std::weak_ptr<ZIEFilterBarDelegate> d) { delegate_ = std::move(d); }
  const std::vector<ZIETransformationPtr>& filters() const { return filters_; }
  const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }
  int64_t selectedFilterIndex() const { return selectedFilterIndex_; }

  int64_t numberOfItems(platform::ui::CollectionView&, int64_t section) override;
  std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView&,
                                                                const platform::ui::IndexPath&) override;
  void didSelectItem(platform::ui::CollectionView&, const platform::ui::IndexPath&) override;

 private:
  void setupCollectionView();

  std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration_;
  std::weak_ptr<ZIEPreviewImageRenderer> previewImageRenderer_;
  std::weak_ptr<ZIEFilterBarDelegate> delegate_;
  std::vector<ZIETransformationPtr> filters_;
  std::shared_ptr<platform::ui::CollectionView> collectionView_;
  int64_t selectedFilterIndex_ = 0;
};

}  // namespace tolvan
