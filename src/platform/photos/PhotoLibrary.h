#pragma once
// The photo library, our stand-in: the folder "Photos" under the data root.
// The pictures (PNG, JPEG) and videos (MP4, QuickTime) at its top are the
// library's own; each subfolder is an album of the person's (its pictures
// are in the library too); a subfolder that holds subfolders is a folder of
// albums, whose albums are not listed. The smart albums are derived: the
// whole library ("All Photos", subtype 209) and the ones changed within the
// last 30 days ("Recently Added", 206). Files are recognised by content,
// whatever their names; a file that is too large or damaged is left out.
// Assets are newest first (modification time, then identifier).
//
// Every file has a stable identifier kept in the library's index
// (PhotoLibraryIndex); an identifier is looked up there, never read as a
// path, so nothing outside the folder is ever read through one.
//
// Reads scan the folder (file facts are read once per file version and
// kept); a scan that differs from the one before tells the change
// observers, on the library's queue, what changed (PhotoLibraryChange),
// as the phone's library calls its observers on a thread of its own.
// `watch` scans again every interval of the platform clock, so files that
// come, go or change are seen without anyone asking.
//
// Access follows the phone's states, kept with the person's other answers
// (platform::PrivacyAccess: an answer holds for later starts). It starts not
// determined; a prompt asks the person (the prompter the app installs) or,
// without one, gives the answer a test set (full access unless told
// otherwise).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/photos/PhotoFetchResult.h"
#include "platform/photos/PhotoLibraryFile.h"
#include "platform/photos/PhotoLibraryIndex.h"
#include "platform/photos/PhotoThumbnailCache.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Timer;
}

namespace platform::photos {

enum class PhotoAuthorizationStatus : int {
  NotDetermined = 0,
  Restricted = 1,
  Denied = 2,
  Authorized = 3,
  Limited = 4
};

class PhotoLibrary : public std::enable_shared_from_this<PhotoLibrary> {
 public:
  using ImageCompletion = std::function<void(std::shared_ptr<ui::Image>)>;
  using ChangeObserver = std::function<void(const PhotoLibraryChange&)>;
  // Asks the person; `answer(true)` grants, `answer(false)` refuses, and
  // `answer(std::nullopt)` says nobody could be asked (nothing is decided,
  // so a later request asks again). Runs on the main loop.
  using Prompter = std::function<void(std::function<void(std::optional<bool> granted)> answer)>;

  static PhotoLibrary& shared();

  std::filesystem::path folder() const;

  // --- Access ---------------------------------------------------------------
  PhotoAuthorizationStatus authorizationStatus() const;
  // The privacy settings and tests set the state directly; tests set the
  // answer the next prompt gives.
  void setAuthorizationStatus(PhotoAuthorizationStatus s);
  void setPromptAnswer(PhotoAuthorizationStatus s) { promptAnswer_ = s; }
  void setPrompter(Prompter prompter);
  // Not determined: asks (the answer becomes the state); `completion` gets
  // the state on the main loop, once.
  void requestAuthorization(std::function<void(PhotoAuthorizationStatus)> completion);

  // --- Reads (blocking; call them on a queue or in tests) -------------------
  // Scans the folder; tells the observers when the library changed.
  std::shared_ptr<const PhotoLibrarySnapshot> refresh();
  PhotoCollectionFetchResult fetchCollections(PhotoCollectionList list);
  PhotoAssetFetchResult fetchAssets(const std::string& album, uint32_t mask);
  // The asset an identifier names in the index, or nullopt.
  std::optional<PhotoLibraryAsset> asset(const std::string& identifier);
  // Tools and tests: the identifier of the file at `relativePath` ("a.jpg",
  // "Trips/b.png"), or nullopt when it is no asset.
  std::optional<std::string> identifierForFile(const std::string& relativePath);
  // The albums holding an asset of `mask`, smart ones first; folders left out.
  std::vector<PhotoLibraryAlbum> albums(uint32_t mask);
  std::vector<PhotoLibraryAsset> assets(const std::string& album, uint32_t mask) {
    return fetchAssets(album, mask).assets;
  }
  // The asset's picture scaled to `targetPixels` (aspect fill or fit, never
  // larger than the picture); a zero target gives the whole picture. Read
  // through the identifier; null for one the library no longer has or a
  // broken file.
  std::shared_ptr<ui::Image> image(const PhotoLibraryAsset& asset, ui::Size targetPixels, bool fill);
  // The file of an identifier (a video to play), or nullopt.
  std::optional<std::filesystem::path> fileForIdentifier(const std::string& identifier);

  // --- The same on the queue, answered on the main loop ---------------------
  // A thumbnail-sized answer is kept (PhotoThumbnailCache) for cachedImage.
  void requestImage(const PhotoLibraryAsset& asset, ui::Size targetPixels, bool fill,
                    ImageCompletion completion);
  // The picture an earlier requestImage made of this version of the asset's
  // file at this target, or null: a grid shows it at once instead of a blank.
  std::shared_ptr<ui::Image> cachedImage(const PhotoLibraryAsset& asset, ui::Size targetPixels, bool fill) {
    return thumbnails_.find(asset, targetPixels.width, targetPixels.height, fill);
  }
  // Runs `work` on the library's queue.
  void perform(std::function<void()> work);

  // --- Changes --------------------------------------------------------------
  uint64_t addChangeObserver(ChangeObserver observer);
  void removeChangeObserver(uint64_t token);
  // Scans again on the library's queue (a file was written or removed).
  void libraryDidChange();
  // Scans every `interval` of the platform clock while anyone watches
  // (main loop; each watch is ended by one stopWatching).
  void watch(std::chrono::milliseconds interval);
  void stopWatching();

 private:
  struct CachedInfo {
    std::filesystem::file_time_type modified;
    uintmax_t size = 0;
    std::optional<PhotoLibraryFileInfo> info;
  };
  using InfoCache = std::map<std::filesystem::path, CachedInfo>;
  std::shared_ptr<PhotoLibrarySnapshot> scan();
  std::optional<PhotoLibraryAsset> assetAt(const std::filesystem::path& root,
                                           const std::filesystem::path& file, const std::string& relative,
                                           InfoCache& seen);
  std::shared_ptr<const PhotoLibrarySnapshot> current();

  std::atomic<PhotoAuthorizationStatus> promptAnswer_{PhotoAuthorizationStatus::Authorized};
  std::mutex prompterMutex_;
  Prompter prompter_;
  // Scans one at a time: the index and the last snapshot change together.
  std::mutex scanMutex_;
  PhotoLibraryIndex index_;
  std::filesystem::path scannedFolder_;
  std::shared_ptr<const PhotoLibrarySnapshot> snapshot_;
  InfoCache infoCache_;
  PhotoThumbnailCache thumbnails_;
  std::mutex observersMutex_;
  std::map<uint64_t, ChangeObserver> observers_;
  uint64_t nextToken_ = 1;
  std::shared_ptr<Timer> watchTimer_;
  int watchers_ = 0;
  std::atomic<bool> watchScanPending_{false};
};

}  // namespace platform::photos
