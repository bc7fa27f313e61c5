#include "media/assets/KWAssetsGroup.h"

#include <algorithm>

#include "media/model/KWAsset.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"

namespace tolvan {

KWAssetsGroup::KWAssetsGroup(platform::photos::PhotoLibraryAlbum album, uint32_t mediaMask, int64_t numAsset,
                             platform::photos::PhotoLibrary& library)
    : album_(std::move(album)), mediaMask_(mediaMask), numAsset_(numAsset), library_(&library) {}

void KWAssetsGroup::deliver(const std::optional<Assets>& assets, bool more) {
  // Copied: the observer may replace itself while it runs.
  auto observer = observer_;
  if (observer) observer(assets, more);
}

void KWAssetsGroup::page(const std::vector<platform::photos::PhotoLibraryAsset>& all, size_t offset) {
  const size_t count = static_cast<size_t>(std::max<int64_t>(0, numAsset_));
  if (offset >= count) return deliver(std::nullopt, false);
  if (offset == 0 && !loaded_.empty()) return deliver(loaded_, true);
  const size_t start = std::min(offset, loaded_.size());
  const size_t end = std::min({start + kPageSize, all.size(), count});
  for (size_t i = start; i < end; ++i) loaded_.push_back(std::make_shared<KWAsset>(all[i], *library_));
  deliver(loaded_, loaded_.size() < count);
}

void KWAssetsGroup::loadAssets(size_t offset) {
  std::weak_ptr<KWAssetsGroup> weak = weak_from_this();
  if (fetched_) {
    // Answered on a later turn, as a read of the library would be.
    platform::dispatchMain([weak, offset] {
      if (auto self = weak.lock()) self->page(*self->fetched_, offset);
    });
    return;
  }
  auto* library = library_;
  library->perform([weak, library, album = album_.identifier, mask = mediaMask_, offset] {
    auto all = library->assets(album, mask);
    platform::dispatchMain([weak, all = std::move(all), offset]() mutable {
      auto self = weak.lock();
      if (!self) return;
      if (!self->fetched_) self->fetched_ = std::move(all);
      self->page(*self->fetched_, offset);
    });
  });
}

void KWAssetsGroup::loadPosterImage(PosterBlock block) {
  if (!block) return;
  auto* library = library_;
  library->perform([library, album = album_.identifier, mask = mediaMask_, block = std::move(block)] {
    auto all = library->assets(album, mask);
    std::shared_ptr<platform::ui::Image> poster;
    if (!all.empty())
      poster = library->image(all.front(), {KWAsset::kThumbnailSide, KWAsset::kThumbnailSide}, false);
    platform::dispatchMain([block, poster = std::move(poster), album] { block(poster, album); });
  });
}

}  // namespace tolvan
