/*
 * Pages an album's assets into shared wrappers and keeps the loaded prefix in step with the
 * library. Paging reads the fetched list on the processing queue, extends the prefix and hands a
 * copy to the main loop, where the observer hears it. A library change replaces the fetched list
 * and rebuilds the prefix through the same delivery. Work that hops between loops holds the group
 * weakly, so a released group just goes quiet.
 */
#include "media/assets/KWAssetsGroup.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "media/assets/KWAssetProcessingQueue.h"
#include "media/model/KWAsset.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"

namespace tolvan {

uint32_t KWAssetsGroup::mediaMaskForType(int64_t type) {
  switch (type) {
    case 1:
      return platform::photos::kMediaMaskImages;
    case 2:
      return platform::photos::kMediaMaskVideos;
    case 3:
      return platform::photos::kMediaMaskAll;
    default:
      return 0;  // no filter
  }
}

// The initialisers run in the order the members are declared: the fetch needs `collection_`
// filled, since the parameter has been moved from, and the count needs `assets_`.
KWAssetsGroup::KWAssetsGroup(platform::photos::PhotoLibraryAlbum collection, int64_t type,
                             std::shared_ptr<KWAssetProcessingQueue> queue,
                             platform::photos::PhotoLibrary& library)
    : collection_(std::move(collection)),
      type_(type),
      queue_(std::move(queue)),
      library_(&library),
      assets_(library.fetchAssets(collection_.identifier, mediaMaskForType(type))),
      numAsset_(static_cast<int64_t>(assets_.count())) {}

void KWAssetsGroup::deliver(std::optional<Assets> assets, bool more) {
  std::weak_ptr<KWAssetsGroup> weak = platform::weakSelf(this);
  platform::dispatchMain([weak, assets = std::move(assets), more] {
    auto self = weak.lock();
    if (!self) return;
    // Copied: the observer may replace itself while it runs.
    auto observer = self->observer_;
    if (observer) observer(assets, more);
  });
}

void KWAssetsGroup::loadAssets(int64_t start) {
  std::weak_ptr<KWAssetsGroup> weak = platform::weakSelf(this);
  queue_->dispatch([weak, start] {
    auto self = weak.lock();
    if (!self) return;
    const auto& all = self->assets_.assets;
    // An offset equal to the asset count is how a caller learns that it has reached the end: no
    // list, and no more.
    if (start < 0 || static_cast<size_t>(start) >= all.size()) return self->deliver(std::nullopt, false);
    if (!self->kwAssets_) self->kwAssets_.emplace();
    auto& loaded = *self->kwAssets_;
    // The first page is already there.
    if (start == 0 && !loaded.empty()) return self->deliver(loaded, true);
    // With 90 of 100 loaded, a start of 20 gives `to` = min(20 + 90, 100) = 100, and the loop adds
    // 90 to 99. With nothing loaded, a start of 50 falls back to 0 and loads the first 90.
    const size_t from = std::min(static_cast<size_t>(start), loaded.size());
    const size_t to = std::min(from + kPageSize, all.size());
    // Wrapped from where the loaded ones end, so the list never has a gap.
    for (size_t i = loaded.size(); i < to; ++i)
      loaded.push_back(std::make_shared<KWAsset>(all[i], *self->library_));
    self->deliver(loaded, loaded.size() < all.size());
  });
}

void KWAssetsGroup::loadPosterImage(PosterBlock block) {
  if (!block) return;
  if (posterImage_ || numAsset_ == 0) return block(posterImage_, identifier());
  std::weak_ptr<KWAssetsGroup> weak = platform::weakSelf(this);
  auto* library = library_;
  queue_->dispatch([weak, library, id = identifier(), block = std::move(block)] {
    auto self = weak.lock();
    // The group may have gone, or a change may have emptied the album, since the block was queued.
    // The caller still gets its answer, without an image.
    if (!self || self->assets_.assets.empty()) {
      platform::dispatchMain([block, id] { block(nullptr, id); });
      return;
    }
    library->requestImage(self->assets_.assets.front(), {KWAsset::kThumbnailSide, KWAsset::kThumbnailSide},
                          false, [block, id](ImagePtr image) { block(image, id); });
  });
}

void KWAssetsGroup::applyChange(const platform::photos::PhotoLibraryChange& change) {
  auto details = change.changeDetails(assets_);
  if (!details) return;
  assets_ = std::move(details->fetchResultAfterChanges);
  if (!kwAssets_) return;
  const auto& after = assets_.assets;
  const size_t oldCount = kwAssets_->size();
  const auto below = [oldCount](const std::vector<size_t>& indexes) {
    return static_cast<size_t>(
        std::count_if(indexes.begin(), indexes.end(), [&](size_t i) { return i < oldCount; }));
  };
  // Removals count by old position and insertions by new. With 91 loaded, removing old positions
  // 1, 2 and 111 counts two, so 91 - 2 + 0 = 89 stay loaded.
  const size_t removed = below(details->removedIndexes);
  const size_t inserted = below(details->insertedIndexes);
  const size_t count = std::min(after.size(), oldCount - std::min(oldCount, removed) + inserted);
  // The loaded assets that stay as they were keep their wrappers (cells hold them).
  std::unordered_map<std::string, std::shared_ptr<KWAsset>> kept;
  for (const auto& a : *kwAssets_) kept.emplace(a->identifier(), a);
  const std::set<size_t> changed(details->changedIndexes.begin(), details->changedIndexes.end());
  Assets rebuilt;
  rebuilt.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    auto it = kept.find(after[i].identifier);
    // `changed` is matched against positions in the new list. A changed asset gets a fresh wrapper
    // although its identifier is known, so a holder of the old one can tell them apart by pointer.
    if (it != kept.end() && !changed.count(i))
      rebuilt.push_back(it->second);
    else
      rebuilt.push_back(std::make_shared<KWAsset>(after[i], *library_));
  }
  kwAssets_ = std::move(rebuilt);
  // Reports more even if the prefix now covers the album. The caller's next request, from the end,
  // then gets the empty final answer.
  deliver(kwAssets_, true);
}

}  // namespace tolvan
