#pragma once
// The picker grid's data source: the camera cell, then one cell per asset
// of the album in album order (numbered cells for style 0, check boxes for
// style 1), made once per asset identifier and reused across refreshes.
// Nothing shows (not even the camera) before the album's first page has
// come. The next page is asked for when less than half a screen of content
// is left below the visible area. A video-only picker shows no camera cell:
// the camera takes photos, which such a picker never asked for.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/elements/KWCollElementDatasource.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWAsset;
class KWAssetsGroup;
class KWForumImagePickerAssetsDatasource;

class KWForumImagePickerAssetsDatasourceDelegate {
 public:
  virtual ~KWForumImagePickerAssetsDatasourceDelegate() = default;
  virtual void toggleAsset(const std::shared_ptr<KWAsset>& asset, KWForumImagePickerAssetsDatasource& ds) = 0;
  virtual std::optional<int64_t> indexForSelectedAsset(const KWAsset& asset,
                                                       KWForumImagePickerAssetsDatasource& ds) = 0;
  virtual std::vector<std::shared_ptr<KWAsset>> selectedAssets() = 0;
  virtual void datasourceDidTapCamera(KWForumImagePickerAssetsDatasource& ds) = 0;
};

class KWForumImagePickerAssetsDatasource : public KWCollElementDatasource, public KWThemeable {
 public:
  static std::shared_ptr<KWForumImagePickerAssetsDatasource> create(
      std::shared_ptr<KWAssetsGroup> group,
      std::weak_ptr<KWForumImagePickerAssetsDatasourceDelegate> delegate, uint8_t style,
      const std::shared_ptr<platform::ui::CollectionView>& collectionView, bool showsCamera = true);
  ~KWForumImagePickerAssetsDatasource() override;

  const std::shared_ptr<KWAssetsGroup>& assetsGroup() const { return assetsGroup_; }
  void setAssetsGroup(std::shared_ptr<KWAssetsGroup> group);
  const std::vector<std::shared_ptr<KWAsset>>& assets() const { return assets_; }
  uint8_t style() const { return style_; }
  bool loadingAssets() const { return loadingAssets_; }
  bool hasMoreAssets() const { return hasMoreAssets_; }

  Model buildModel() override;
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
  void configureTheme() override { refresh(); }

 private:
  std::shared_ptr<KWAssetsGroup> assetsGroup_;
  std::vector<std::shared_ptr<KWAsset>> assets_;
  bool delivered_ = false;
  std::map<std::string, std::shared_ptr<KWCollElement>> identifierToAssetCell_;
  std::shared_ptr<KWCollElement> cameraElement_;
  std::weak_ptr<KWForumImagePickerAssetsDatasourceDelegate> delegate_;
  uint8_t style_ = 0;
  bool showsCamera_ = true;
  bool loadingAssets_ = false;
  bool hasMoreAssets_ = true;
};

}  // namespace tolvan
