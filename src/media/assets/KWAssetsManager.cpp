/*
 * Reads the photo library on its own queue and delivers album groups or single assets on the main
 * loop through signals. Group loading counts the matching assets of each album in one snapshot and
 * keeps the albums that hold some; the sorted loaders then reorder that array by kind. Asset
 * loading cuts the identifier out of an address and looks it up in the library's index. The
 * signals capture their arguments, not the manager, so queued work does not depend on its
 * lifetime.
 */
#include "media/assets/KWAssetsManager.h"

#include <algorithm>

#include "media/model/KWAsset.h"
#include "platform/foundation/RunLoop.h"
#include "platform/photos/PhotoLibrary.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

namespace photos = platform::photos;

namespace {

// Used both to build addresses and to parse them, so a change here affects both directions.
constexpr const char* kAssetURLPrefix = "assets-library://asset/asset.JPG?id=";

uint32_t maskOf(KWAssetsFilter filter) {
  switch (filter) {
    case KWAssetsFilter::AllPhotos:
      return photos::kMediaMaskImages;
    case KWAssetsFilter::AllVideos:
      return photos::kMediaMaskVideos;
    case KWAssetsFilter::AllAssets:
      break;
  }
  return photos::kMediaMaskAll;
}

}  // namespace

photos::PhotoLibrary& KWAssetsManager::library() const {
  return photos::PhotoLibrary::shared();
}

rx::Signal<KWAssetsManager::Groups> KWAssetsManager::loadAssetGroupsWithTypes(uint32_t types,
                                                                              KWAssetsFilter filter) {
  return rx::Signal<Groups>::create([types, filter](const rx::Subscriber<Groups>& sub) {
    auto& lib = photos::PhotoLibrary::shared();
    lib.perform([&lib, types, filter, sub] {
      // One snapshot serves every fetch below, so the album lists and the counts describe the same
      // moment of the library.
      const auto snapshot = lib.refresh();
      const uint32_t mask = maskOf(filter);
      Groups groups;
      auto add = [&](uint32_t type, const photos::PhotoLibraryAlbum& album) {
        const size_t count = photos::fetchAssets(*snapshot, album.identifier, mask).count();
        if (count > 0) groups.push_back({type, album, count});
      };
      // KWAssetsGroupAll is 50 = 2 + 16 + 32, so it passes both bit tests. A value with neither
      // bit yields one empty array and then completion, not an error.
      if (types & KWAssetsGroupSavedPhotos)
        for (const auto& c :
             photos::fetchCollections(*snapshot, photos::PhotoCollectionList::SmartAlbums).collections)
          if (c.subtype == photos::kSubtypeUserLibrary) add(KWAssetsGroupSavedPhotos, c);
      // The stand-in has no photo stream.
      if (types & KWAssetsGroupAlbum)
        for (const auto& c :
             photos::fetchCollections(*snapshot, photos::PhotoCollectionList::TopLevelUserCollections)
                 .collections)
          if (!c.isFolder()) add(KWAssetsGroupAlbum, c);
      platform::dispatchMain([sub, groups = std::move(groups)] {
        sub.sendNext(groups);
        sub.sendCompleted();
      });
    });
    return rx::Disposable();
  });
}

KWAssetsManager::Groups KWAssetsManager::sortAssetsGroups(Groups groups,
                                                          const std::vector<uint32_t>& typesOrder) {
  // A kind missing from the order gets the position typesOrder.size(), behind the listed ones.
  // With the order {16, 32, 2}, kind 16 maps to 0, kind 2 to 2 and an unlisted 8 to 3.
  auto position = [&](uint32_t type) {
    auto it = std::find(typesOrder.begin(), typesOrder.end(), type);
    return static_cast<size_t>(it - typesOrder.begin());
  };
  // Stable, so groups of one kind keep the order they came in.
  std::stable_sort(groups.begin(), groups.end(),
                   [&](const auto& a, const auto& b) { return position(a.type) < position(b.type); });
  return groups;
}

rx::Signal<KWAssetsManager::Groups> KWAssetsManager::loadSorted(KWAssetsFilter filter) {
  return loadAssetGroupsWithTypes(KWAssetsGroupAll, filter).map([](const Groups& groups) {
    return sortAssetsGroups(groups, {KWAssetsGroupSavedPhotos, KWAssetsGroupPhotoStream, KWAssetsGroupAlbum});
  });
}

std::string KWAssetsManager::assetURLForIdentifier(const std::string& identifier) {
  return kAssetURLPrefix + identifier + "&ext=JPG";
}

rx::Signal<std::shared_ptr<KWAsset>> KWAssetsManager::loadAssetWithURL(const std::string& url) {
  return rx::Signal<std::shared_ptr<KWAsset>>::create(
      [url](const rx::Subscriber<std::shared_ptr<KWAsset>>& sub) {
        auto& lib = photos::PhotoLibrary::shared();
        lib.perform([&lib, url, sub] {
          // Only the identifier in the address is used, and only through the index.
          std::optional<photos::PhotoLibraryAsset> asset;
          const std::string prefix = kAssetURLPrefix;
          // Searching backwards from position 0 can match only at the start, which makes this a
          // prefix test.
          if (url.rfind(prefix, 0) == 0) {
            // The identifier runs to the next '&' or, without one, to the end: both
            // "id=A1&ext=JPG" and "id=A1" give A1.
            const auto end = url.find('&', prefix.size());
            asset = lib.asset(url.substr(prefix.size(),
                                         end == std::string::npos ? std::string::npos : end - prefix.size()));
          }
          platform::dispatchMain([sub, asset = std::move(asset), &lib] {
            if (!asset)
              return sub.sendError(KWErrorUtility::nilResultErrorWithDescription("Asset not found"));
            sub.sendNext(std::make_shared<KWAsset>(*asset, lib));
            sub.sendCompleted();
          });
        });
        return rx::Disposable();
      });
}

}  // namespace tolvan
