/*
 * Filters a library snapshot into fetch results and compares an earlier result with a newer
 * snapshot. changeDetails() repeats the fetch with the parameters stored in the old result, then
 * hands both lists to diff(), which matches items by identifier. The snapshots are only read;
 * results hold copies of the items, in snapshot order for assets.
 */
#include "platform/photos/PhotoFetchResult.h"

#include <unordered_map>

namespace platform::photos {
namespace {

// A zero mask lets every kind through; a type whose value is 0 passes no other mask.
bool ofMask(const PhotoLibraryAsset& a, uint32_t mask) {
  return mask == 0 || (static_cast<uint32_t>(a.mediaType) & mask) != 0;
}

// Removed, inserted and changed indexes between two ordered lists of
// items with identifiers; `same` tells whether one item reads the same.
template <class Result, class Items, class Id, class Same>
std::optional<PhotoFetchChangeDetails<Result>> diff(const Items& before, Result after, Id id, Same same) {
  PhotoFetchChangeDetails<Result> details;
  // Refers into `after` without copying, so `after` may be moved from only when the comparison is
  // finished.
  const auto& now = [&]() -> const Items& {
    if constexpr (std::is_same_v<Result, PhotoAssetFetchResult>)
      return after.assets;
    else
      return after.collections;
  }();
  // Before [a, b, c] and after [d, a, c] with c modified give removed 1, inserted 0 and changed 2.
  // The unchanged a is not reported although its index moved from 0 to 1.
  std::unordered_map<std::string, size_t> afterIndex, beforeIndex;
  for (size_t i = 0; i < now.size(); ++i) afterIndex.emplace(id(now[i]), i);
  for (size_t i = 0; i < before.size(); ++i) {
    beforeIndex.emplace(id(before[i]), i);
    if (!afterIndex.count(id(before[i]))) details.removedIndexes.push_back(i);
  }
  for (size_t i = 0; i < now.size(); ++i) {
    auto it = beforeIndex.find(id(now[i]));
    if (it == beforeIndex.end())
      details.insertedIndexes.push_back(i);
    else if (!same(before[it->second], now[i]))
      details.changedIndexes.push_back(i);
  }
  if (!details.hasIncrementalChanges()) return std::nullopt;
  details.fetchResultAfterChanges = std::move(after);
  return details;
}

}  // namespace

PhotoAssetFetchResult fetchAssets(const PhotoLibrarySnapshot& snapshot, const std::string& album,
                                  uint32_t mask) {
  PhotoAssetFetchResult result;
  result.album = album;
  result.mask = mask;
  // "album:Trip" selects assets whose album is "Trip" and that are not in a folder of albums. An
  // identifier of no known form, such as "folder:Trip", matches nothing and gives an empty result.
  const bool user = album.rfind("album:", 0) == 0;
  const std::string name = user ? album.substr(6) : std::string();
  for (const auto& a : snapshot.assets) {
    if (!ofMask(a, mask)) continue;
    if (album == "all" || (album == "recent" && a.creationDate >= snapshot.recentSince) ||
        (user && !a.inFolder && a.album == name))
      result.assets.push_back(a);
  }
  return result;
}

PhotoCollectionFetchResult fetchCollections(const PhotoLibrarySnapshot& snapshot, PhotoCollectionList list) {
  PhotoCollectionFetchResult result;
  result.list = list;
  if (list == PhotoCollectionList::SmartAlbums) {
    // As the phone lists them: the recently added before the library itself.
    result.collections = {{"recent", "Recently Added", PhotoAlbumKind::RecentlyAdded, kSubtypeRecentlyAdded},
                          {"all", "All Photos", PhotoAlbumKind::AllPhotos, kSubtypeUserLibrary}};
  } else {
    result.collections = snapshot.userCollections;
  }
  return result;
}

std::optional<PhotoFetchChangeDetails<PhotoAssetFetchResult>> PhotoLibraryChange::changeDetails(
    const PhotoAssetFetchResult& before) const {
  // Items with the same identifier count as changed when the modification time, size or path
  // differs; other fields, such as the pixel size, are not compared.
  return diff(
      before.assets, fetchAssets(*after_, before.album, before.mask),
      [](const PhotoLibraryAsset& a) { return a.identifier; },
      [](const PhotoLibraryAsset& a, const PhotoLibraryAsset& b) {
        return a.modifiedNanos == b.modifiedNanos && a.fileSize == b.fileSize && a.path == b.path;
      });
}

std::optional<PhotoFetchChangeDetails<PhotoCollectionFetchResult>> PhotoLibraryChange::changeDetails(
    const PhotoCollectionFetchResult& before) const {
  // Smart albums are a fixed pair, so a result fetched for them never shows a change here; only
  // the user's collections can differ.
  return diff(
      before.collections, fetchCollections(*after_, before.list),
      [](const PhotoLibraryAlbum& a) { return a.identifier; },
      [](const PhotoLibraryAlbum& a, const PhotoLibraryAlbum& b) { return a == b; });
}

}  // namespace platform::photos
