#pragma once
// One album of the photo library as the picker shows it: its title,
// identifier and subtype, its assets of the kind asked for (newest first,
// fetched when the group is made; `numAsset` is that first count and stays
// so), the assets wrapped so far in pages of 90, a poster, and the album's
// changes. Paging and changes run on the asset processing queue, so they
// never interleave; the observer is always called on the main loop.
//
// A change rebuilds the loaded prefix from the album's new list, its length
// moved by the removals and insertions inside it, so the loaded list never
// reaches past the album and keeps the album's order.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWAsset;
class KWAssetProcessingQueue;

class KWAssetsGroup : public std::enable_shared_from_this<KWAssetsGroup> {
 public:
  using Assets = std::vector<std::shared_ptr<KWAsset>>;
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  // (the assets loaded so far, or none; whether more are to come)
  using Observer = std::function<void(const std::optional<Assets>& assets, bool more)>;
  using PosterBlock = std::function<void(const ImagePtr& image, const std::string& albumIdentifier)>;
  static constexpr size_t kPageSize = 90;

  // Fetches the album's assets of `type` (1 pictures, 2 videos, 3 both, any
  // other value every kind). Blocks while it reads: the manager makes groups
  // on the processing queue.
  KWAssetsGroup(platform::photos::PhotoLibraryAlbum collection, int64_t type,
                std::shared_ptr<KWAssetProcessingQueue> queue,
                platform::photos::PhotoLibrary& library = platform::photos::PhotoLibrary::shared());
  // The library's media mask of a group type.
  static uint32_t mediaMaskForType(int64_t type);

  const std::string& title() const { return collection_.title; }
  const std::string& identifier() const { return collection_.identifier; }
  int64_t assetCollectionSubtype() const { return collection_.subtype; }
  int64_t type() const { return type_; }
  int64_t numAsset() const { return numAsset_; }
  // The same album (by identifier).
  bool isEqual(const KWAssetsGroup& other) const { return identifier() == other.identifier(); }

  // The page from `start` (the number of assets the caller holds); the observer hears the answer.
  void loadAssets(int64_t start);
  // Main loop.
  void registerAssetsObserver(Observer observer) { observer_ = std::move(observer); }
  void unregisterAssetsObserver() { observer_ = nullptr; }
  // A poster kept on the group answers at once, as does an empty album;
  // otherwise the newest asset at 256 x 256 (aspect fit), with this album's
  // identifier, on the main loop. The group never fills the poster itself.
  void loadPosterImage(PosterBlock block);
  const ImagePtr& posterImage() const { return posterImage_; }
  void setPosterImage(ImagePtr image) { posterImage_ = std::move(image); }

  // On the processing queue: follows a change of the library.
  void applyChange(const platform::photos::PhotoLibraryChange& change);

 private:
  void deliver(std::optional<Assets> assets, bool more);

  platform::photos::PhotoLibraryAlbum collection_;
  int64_t type_;
  std::shared_ptr<KWAssetProcessingQueue> queue_;
  platform::photos::PhotoLibrary* library_;
  // Queue only.
  platform::photos::PhotoAssetFetchResult assets_;
  std::optional<Assets> kwAssets_;
  const int64_t numAsset_;
  // Main loop only.
  Observer observer_;
  ImagePtr posterImage_;
};

}  // namespace tolvan
