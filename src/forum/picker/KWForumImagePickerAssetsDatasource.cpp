/*
 * Loads an album page by page and turns its assets into the picker's grid cells. Each delivery
 * from the group's observer replaces the asset list and triggers refresh, and buildModel then
 * assembles the cells from the cached elements. Taps and selection state go through the delegate,
 * so this class stores no selection itself. Scrolling asks for the next page, with loadingAssets_
 * and hasMoreAssets_ deciding whether a request may go out.
 */
#include "forum/picker/KWForumImagePickerAssetsDatasource.h"

#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"

#include <cmath>

#include "forum/picker/KWForumImagePickerAssetCheckboxElement.h"
#include "forum/picker/KWForumImagePickerAssetElement.h"
#include "forum/picker/KWForumImagePickerCameraElement.h"
#include "media/assets/KWAssetsGroup.h"
#include "media/model/KWAsset.h"
#include "platform/ui/CollectionView.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

std::shared_ptr<KWForumImagePickerAssetsDatasource> KWForumImagePickerAssetsDatasource::create(
    std::shared_ptr<KWAssetsGroup> group, std::weak_ptr<KWForumImagePickerAssetsDatasourceDelegate> delegate,
    uint8_t style, const std::shared_ptr<platform::ui::CollectionView>& collectionView, bool showsCamera) {
  auto ds = std::make_shared<KWForumImagePickerAssetsDatasource>();
  ds->delegate_ = std::move(delegate);
  ds->style_ = style;
  ds->showsCamera_ = showsCamera;
  ds->setAutoDeselect(true);
  ds->setCollectionView(collectionView);
  if (collectionView) collectionView->setContentInset({4, 4, 4, 4});
  // Comes after the delegate, style and collection view are set, because a page delivered during
  // this call would refresh the grid at once and need all three.
  ds->setAssetsGroup(std::move(group));
  kwRegisterThemeable(collectionView.get(), ds);
  return ds;
}

KWForumImagePickerAssetsDatasource::~KWForumImagePickerAssetsDatasource() {
  if (assetsGroup_) assetsGroup_->unregisterAssetsObserver();
}

void KWForumImagePickerAssetsDatasource::setAssetsGroup(std::shared_ptr<KWAssetsGroup> group) {
  hasMoreAssets_ = true;
  loadingAssets_ = false;
  if (assetsGroup_) assetsGroup_->unregisterAssetsObserver();
  assetsGroup_ = std::move(group);
  if (!assetsGroup_) return;
  auto weak = platform::weakSelf(this);
  // Registered before loadAssets(0), so that a first page delivered during that call is not
  // missed.
  assetsGroup_->registerAssetsObserver(
      [weak](const std::optional<std::vector<std::shared_ptr<KWAsset>>>& assets, bool more) {
        auto self = weak.lock();
        if (!self) return;
        self->hasMoreAssets_ = more;
        self->loadingAssets_ = false;
        // A delivery without a list updates only the two flags and leaves the grid as it is. An
        // empty list still counts as delivered, so the camera cell can then show.
        if (assets) {
          self->assets_ = *assets;
          self->delivered_ = true;
          self->refresh();
        }
      });
  assetsGroup_->loadAssets(0);
}

KWCollElementDatasource::Model KWForumImagePickerAssetsDatasource::buildModel() {
  Model model;
  if (!delivered_) return model;
  auto weak = platform::weakSelf(this);
  if (showsCamera_) {
    if (!cameraElement_) {
      cameraElement_ = std::make_shared<KWForumImagePickerCameraElement>();
      cameraElement_->setOnTapBlock([weak](KWCollElement& e) {
        e.setSelected(false);
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate_.lock()) d->datasourceDidTapCamera(*self);
      });
    }
    model.push_back(cameraElement_);
  }
  for (const auto& asset : assets_) {
    // The lookup inserts a null entry for a new identifier, which the block below fills. Style is
    // therefore read only when an element is first made.
    auto& element = identifierToAssetCell_[asset->identifier()];
    if (!element) {
      auto tap = [weak, asset](KWCollElement& e) {
        e.setSelected(false);
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate_.lock()) d->toggleAsset(asset, *self);
        // Redraws every number: with three assets chosen, dropping the first moves the others from
        // 2 and 3 to 1 and 2.
        self->refresh();
      };
      std::weak_ptr<KWAsset> weakAsset = asset;
      auto position = [weak, weakAsset]() -> std::optional<int64_t> {
        auto self = weak.lock();
        auto a = weakAsset.lock();
        auto d = self ? self->delegate_.lock() : nullptr;
        return d && a ? d->indexForSelectedAsset(*a, *self) : std::nullopt;
      };
      if (style_ == 1) {
        auto e = std::make_shared<KWForumImagePickerAssetCheckboxElement>(asset);
        e->setIsSelected([position] { return position().has_value(); });
        element = e;
      } else {
        auto e = std::make_shared<KWForumImagePickerAssetElement>(asset);
        e->setChosenIndex(position);
        element = e;
      }
      element->setOnTapBlock(tap);
    }
    model.push_back(element);
  }
  return model;
}

void KWForumImagePickerAssetsDatasource::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
  if (loadingAssets_ || !hasMoreAssets_ || !assetsGroup_) return;
  const double h = scrollView.bounds().height();
  // With a height of 600 and content of 2000, offset 1100 gives 0 and asks for nothing, while 1101
  // gives −1 and loads.
  const double left = scrollView.contentSize().height - scrollView.contentOffset().y - h - std::floor(h / 2);
  if (left < 0) {
    // Set before the call: an observer answering during loadAssets clears the flag, and setting it
    // afterwards would block later pages.
    loadingAssets_ = true;
    assetsGroup_->loadAssets(assets_.size());
  }
}

}  // namespace tolvan
