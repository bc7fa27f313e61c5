#pragma once
// The older framework's album source (the hub's managerAssets), built over
// the same library stand-in as managerAssetsV2: groups of the older kinds
// (saved photos: the whole library; photo stream: none here; album: the
// person's top-level albums) that hold an asset of the filter, in a given
// order of kinds, and an asset by its library address. Main loop; the
// library is read on its own queue.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "platform/photos/PhotoFetchResult.h"
#include "rx/Signal.h"

namespace platform::photos {
class PhotoLibrary;
}

namespace tolvan {

class KWAsset;

// The older framework's album kinds and asset filters.
enum KWAssetsGroupType : uint32_t {
  KWAssetsGroupAlbum = 2,
  KWAssetsGroupSavedPhotos = 16,
  KWAssetsGroupPhotoStream = 32,
  KWAssetsGroupAll = 50,
};
enum class KWAssetsFilter { AllPhotos, AllVideos, AllAssets };

// One group of the older framework: its kind, the library's album and how
// many assets of the filter it holds.
struct KWLegacyAssetsGroup {
  uint32_t type = KWAssetsGroupSavedPhotos;
  platform::photos::PhotoLibraryAlbum album;
  size_t numberOfAssets = 0;
};

class KWAssetsManager : public KWManager, public KWNonSessionManager {
 public:
  using Groups = std::vector<KWLegacyAssetsGroup>;

  explicit KWAssetsManager(KWClientStream& stream) : KWManager(stream, "KWAssetsManager") {}

  platform::photos::PhotoLibrary& library() const;
  // The groups of the kinds in `types` that hold at least one asset of `filter`, as one array.
  rx::Signal<Groups> loadAssetGroupsWithTypes(uint32_t types, KWAssetsFilter filter);
  // Sorted by the position of their kind in `typesOrder`; kinds not in it last.
  static Groups sortAssetsGroups(Groups groups, const std::vector<uint32_t>& typesOrder);
  rx::Signal<Groups> loadAllImageAssetGroups() { return loadSorted(KWAssetsFilter::AllPhotos); }
  rx::Signal<Groups> loadAllVideoAssetGroups() { return loadSorted(KWAssetsFilter::AllVideos); }
  rx::Signal<Groups> loadAllAssetGroups() { return loadSorted(KWAssetsFilter::AllAssets); }
  // "assets-library://asset/asset.JPG?id=<identifier>&ext=JPG": the asset
  // of that identifier in the library's index, or the nil-result error
  // "Asset not found" (also for any other address).
  rx::Signal<std::shared_ptr<KWAsset>> loadAssetWithURL(const std::string& url);
  static std::string assetURLForIdentifier(const std::string& identifier);

 private:
  rx::Signal<Groups> loadSorted(KWAssetsFilter filter);
};

}  // namespace tolvan
