#pragma once
// The strip at the bottom of the image editor: crop on the left half,
// rotate on the right, a divider between them. A tap reports the tool's
// edit type to the delegate.

#include <cstdint>
#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWCollElementDatasource;
class KWImageEditorToolBar;

class KWImageEditorToolBarDelegate {
 public:
  virtual ~KWImageEditorToolBarDelegate() = default;
  virtual void toolBarDidSelectEditType(KWImageEditorToolBar& bar, uint32_t type) = 0;
};

class KWImageEditorToolBar : public platform::ui::View, public KWThemeable {
 public:
  static std::shared_ptr<KWImageEditorToolBar> create(const platform::ui::Rect& frame = {});
  explicit KWImageEditorToolBar(const platform::ui::Rect& frame);  // for make_shared; use create()
  std::string className() const override { return "KWImageEditorToolBar"; }

  void setDelegate(std::weak_ptr<KWImageEditorToolBarDelegate> d) { delegate_ = std::move(d); }
  void configureTheme() override;
  void layoutSubviews() override;

  const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }
  const std::shared_ptr<KWCollElementDatasource>& datasource() const { return datasource_; }

 private:
  void setUp();

  std::weak_ptr<KWImageEditorToolBarDelegate> delegate_;
  std::shared_ptr<platform::ui::CollectionView> collectionView_;
  std::shared_ptr<KWCollElementDatasource> datasource_;
};

}  // namespace tolvan
