/*
 * Builds the two-button strip and passes taps on to its delegate. create() sets up a horizontal
 * collection view and a datasource whose model function makes the crop and rotate elements. A tap
 * travels from the cell's button through the element's onButtonTap to the delegate, with the
 * element's edit type.
 */
#include "media/editor/KWImageEditorToolBar.h"

#include "media/editor/KWImageEditorToolBarElement.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWCollElementDatasource.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

namespace {
// Template rendering lets the icon take the button's tint, which follows the theme. An unknown
// asset name gives null.
std::shared_ptr<platform::ui::Image> toolIcon(const char* name) {
  auto image = platform::ui::ImageAssets::shared().named(name);
  return image ? image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr;
}
}  // namespace

// The order matters: setUp needs a bar already owned by a shared pointer for its weak reference,
// and configureTheme needs the collection view that setUp creates.
std::shared_ptr<KWImageEditorToolBar> KWImageEditorToolBar::create(const Rect& frame) {
  auto bar = std::make_shared<KWImageEditorToolBar>(frame);
  bar->setUp();
  kwRegisterThemeable(bar.get(), bar);
  bar->configureTheme();
  return bar;
}

KWImageEditorToolBar::KWImageEditorToolBar(const Rect& frame) : View(frame) {}

void KWImageEditorToolBar::setUp() {
  auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
  layout->setScrollDirection(platform::ui::CollectionViewScrollDirection::Horizontal);
  // Each cell is half the bar wide, so with no spacing two of them fill it exactly: 187.5 points
  // each at a width of 375.
  layout->setMinimumInteritemSpacing(0);
  layout->setMinimumLineSpacing(0);
  collectionView_ = std::make_shared<platform::ui::CollectionView>(bounds(), layout);
  collectionView_->setShowsHorizontalScrollIndicator(false);
  addSubview(collectionView_);
  auto weak = platform::weakSelf(this);
  // The bar owns the datasource, so this function and the tap handlers hold the bar weakly; a
  // strong pointer would keep it alive for good.
  datasource_ = KWCollElementDatasource::create([weak]() -> KWCollElementDatasource::Model {
    auto tap = [weak](KWImageEditorToolBarElement& element) {
      auto self = weak.lock();
      if (!self) return;
      if (auto d = self->delegate_.lock()) d->toolBarDidSelectEditType(*self, element.type);
    };
    auto crop = std::make_shared<KWImageEditorToolBarElement>();
    crop->type = KWImageEditorEditTypeCrop;
    crop->image = toolIcon("editimage_nav_ic_crop");
    crop->onButtonTap = tap;
    auto rotate = std::make_shared<KWImageEditorToolBarElement>();
    rotate->type = KWImageEditorEditTypeRotate;
    rotate->image = toolIcon("editimage_nav_ic_rotate");
    // Rotate is last, so its divider would stand at the bar's outer edge rather than between two
    // tools.
    rotate->hideDivider = true;
    rotate->onButtonTap = tap;
    return {crop, rotate};
  });
  datasource_->setCollectionView(collectionView_);
  // Lays the collection view out before the refresh, because the cells' size is derived from its
  // size.
  setNeedsLayout();
  layoutIfNeeded();
  datasource_->refresh();
}

void KWImageEditorToolBar::layoutSubviews() {
  View::layoutSubviews();
  collectionView_->setFrame(bounds());
}

void KWImageEditorToolBar::configureTheme() {
  collectionView_->setBackgroundColor(kwAppThemeOf(this)->common()->bgColor());
}

}  // namespace tolvan
