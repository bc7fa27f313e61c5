#pragma once
// One album of the photo library as the picker shows it: its title,
// identifier and number of assets of the wanted kind, its assets loaded in
// pages of 90 (newest first) and handed to one observer on the main loop,
// and its poster (the newest asset). The album's list is read on the
// library's queue; the paging itself runs on the main loop, so the loaded
// assets are only ever touched there.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/photos/PhotoLibrary.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWAsset;

class KWAssetsGroup : public std::enable_shared_from_this<KWAssetsGroup> {
 public:
  using Assets = std::vector<std::shared_ptr<KWAsset>>;
  // (the assets loaded so far, or none; whether more are to come)
  using Observer = std::function<void(const std::optional<Assets>& assets, bool more)>;
  using PosterBlock = std::function<void(const std::shared_ptr<platform::ui::Image>& image,
                                         const std::string& albumIdentifier)>;
  static constexpr size_t kPageSize = 90;

  KWAssetsGroup(platform::photos::PhotoLibraryAlbum album, uint32_t mediaMask, int64_t numAsset,
                platform::photos::PhotoLibrary& library = platform::photos::PhotoLibrary::shared());

  const std::string& title() const { return album_.title; }
  const std::string& identifier() const { return album_.identifier; }
  int64_t numAsset() const { return numAsset_; }
  uint32_t mediaMask() const { return mediaMask_; }

  // Asks for the page at `offset`; the observer hears the answer.
  void loadAssets(size_t offset);
  void registerAssetsObserver(Observer observer) { observer_ = std::move(observer); }
  void unregisterAssetsObserver() { observer_ = nullptr; }
  // The newest asset as a 256 x 256 aspect-fit picture, with this album's identifier.
  void loadPosterImage(PosterBlock block);

  const Assets& loadedAssets() const { return loaded_; }

 private:
  void deliver(const std::optional<Assets>& assets, bool more);
  void page(const std::vector<platform::photos::PhotoLibraryAsset>& all, size_t offset);

  platform::photos::PhotoLibraryAlbum album_;
  uint32_t mediaMask_;
  int64_t numAsset_;
  platform::photos::PhotoLibrary* library_;
  // The album's list as read at the first page; later pages page through it.
  std::optional<std::vector<platform::photos::PhotoLibraryAsset>> fetched_;
  Assets loaded_;
  Observer observer_;
};

}  // namespace tolvan
