#pragma once
// The photo library's albums (the hub's managerAssetsV2): the album list
// for pictures, videos or both (the library first, recently added second,
// then the other smart albums and the person's top-level albums; albums in
// folders and albums holding none of the kind are left out), built on the
// asset processing queue and kept until the kind changes or `cleanCache`;
// the library's changes (an album list that changed empties the cache and
// is announced once on `assetsLibraryDidChange`; any other change goes to
// the kept albums); single assets by identifier.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "media/model/KWImageOrAsset.h"
#include "platform/photos/PhotoFetchResult.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace tolvan {

class KWAsset;
class KWAssetProcessingQueue;
class KWAssetsGroup;

class KWAssetsManagerV2 : public KWManager, public KWNonSessionManager {
 public:
  using Groups = std::vector<std::shared_ptr<KWAssetsGroup>>;
  using CollectionsFetchResults = std::array<platform::photos::PhotoCollectionFetchResult, 2>;
  // How often the library folder is looked at for files that came, went or changed.
  static constexpr std::chrono::milliseconds kWatchInterval{2000};

  explicit KWAssetsManagerV2(KWClientStream& stream);
  ~KWAssetsManagerV2() override;

  void dispatchOnAssetProcessingQueue(std::function<void()> block);
  const std::shared_ptr<KWAssetProcessingQueue>& processingQueue() const;

  // The album lists on the main loop: types 1, 2, 3.
  rx::Signal<Groups> loadAllImageAssetGroups() { return loadGroups(1); }
  rx::Signal<Groups> loadAllVideoAssetGroups() { return loadGroups(2); }
  rx::Signal<Groups> loadAllAssetGroups() { return loadGroups(3); }
  // One empty value on the main loop each time a change alters the album lists.
  rx::Signal<rx::Unit> assetsLibraryDidChange() { return changes_.signal(); }
  // Drops the kept album lists (on the processing queue).
  void cleanCache();

  // The asset of that identifier, or the nil-result error "Asset not
  // found"; no signal for an empty identifier.
  static std::optional<rx::Signal<std::shared_ptr<KWAsset>>> loadAssetWithID(const std::string& identifier);
  // The screen-sized picture of the asset a saved draft names: one picture,
  // null when the library no longer has it (or cannot read it).
  static KWImageOrAsset::AssetLoader assetImageLoader();

  // --- On the processing queue ---------------------------------------------
  Groups getAllAssetCollections(int64_t type);
  // The smart albums and the top-level user collections, fetched when not held.
  const CollectionsFetchResults& collectionsFetchResults();
  // The library's change handler (it moves to the processing queue itself).
  void photoLibraryDidChange(const platform::photos::PhotoLibraryChange& change);

 private:
  // What the processing queue owns; tasks keep it alive past the manager.
  struct State;
  rx::Signal<Groups> loadGroups(int64_t type);
  static const CollectionsFetchResults& fetchCollectionsOf(State& state);
  static Groups groupsOf(State& state, int64_t type);
  static void handleChange(std::weak_ptr<KWAssetsManagerV2> weak, std::shared_ptr<State> state,
                           const platform::photos::PhotoLibraryChange& change);
  void registerChangeEventIfNeeded();

  std::shared_ptr<State> state_;
  rx::Subject<rx::Unit> changes_;
  bool registeredChangeEvent_ = false;
  uint64_t changeToken_ = 0;
};

}  // namespace tolvan
