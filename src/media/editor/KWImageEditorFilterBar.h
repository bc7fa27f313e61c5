#pragma once
// A horizontally scrolling strip of the framework's 14 colour filters, each
// a thumbnail of the edited picture with that filter and its name. A tap
// selects the filter and reports the bar's own filter object to the
// delegate. Thumbnails are drawn off the main loop by the preview renderer
// (the editor screen) and handed to their cells on it.

#include <cstdint>
#include <memory>
#include <vector>

#include "frameworks/imageeditor/Configuration/ZIEImageEditorConfigurationProtocol.h"
#include "frameworks/imageeditor/Controls/ZIEFilterBar.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWCollElementDatasource;
class KWImageEditorFilterBar;

class KWImageEditorFilterBarDelegate {
 public:
  virtual ~KWImageEditorFilterBarDelegate() = default;
  virtual void filterBarDidSelectFiler(KWImageEditorFilterBar& bar, const ZIETransformationPtr& filter) = 0;
};

class KWImageEditorFilterBar : public platform::ui::View {
 public:
  static constexpr size_t kFilterCount = 14;

  static std::shared_ptr<KWImageEditorFilterBar> create(
      std::weak_ptr<ZIEPreviewImageRenderer> renderer,
      std::shared_ptr<const ZIEImageEditorConfigurationProtocol> configuration);
  KWImageEditorFilterBar(std::weak_ptr<ZIEPreviewImageRenderer> renderer,
                         std::shared_ptr<const ZIEImageEditorConfigurationProtocol> configuration);
  std::string className() const override { return "KWImageEditorFilterBar"; }

  void setDelegate(std::weak_ptr<KWImageEditorFilterBarDelegate> d) { delegate_ = std::move(d); }
  const std::vector<ZIETransformationPtr>& filters() const { return filters_; }
  int64_t selectedFilterIndex() const { return selectedFilterIndex_; }
  const ZIETransformationPtr& enabledFilter() const;
  // Null selects the first (identity) filter; a filter that is not one of
  // this bar's own objects changes nothing. The delegate hears nothing.
  void setEnabledFilter(const ZIETransformationPtr& filter);
  void layoutSubviews() override;

  const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }
  const std::shared_ptr<KWCollElementDatasource>& datasource() const { return datasource_; }

 private:
  void setUp();

  std::weak_ptr<ZIEPreviewImageRenderer> previewImageRenderer_;
  std::shared_ptr<const ZIEImageEditorConfigurationProtocol> configuration_;
  std::weak_ptr<KWImageEditorFilterBarDelegate> delegate_;
  std::vector<ZIETransformationPtr> filters_;
  int64_t selectedFilterIndex_ = 0;
  std::shared_ptr<platform::ui::CollectionView> collectionView_;
  std::shared_ptr<KWCollElementDatasource> datasource_;
};

}  // namespace tolvan
