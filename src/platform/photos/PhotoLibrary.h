#pragma once
// The photo library, our stand-in: the folder "Photos" under the data root.
// Every picture (PNG, JPEG) and video (MP4) in it or in one of its
// subfolders is an asset of "All Photos"; the ones changed within the last
// 30 days are also "Recently Added"; each subfolder is an album of the
// person's own. Assets are newest first (the file's modification time, then
// the name). An asset's identifier is its path inside the folder ("Trips/
// a.jpg"); an identifier that leaves the folder ("..", an absolute path, a
// link that points outside) names nothing.
//
// Access follows the phone's states. It starts not determined; asking
// grants full access, unless a test decided the answer. Reads of the folder
// and the pictures run on the library's queue; answers come on the main
// loop. Reading what a file holds is PhotoLibraryFile's job.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/photos/PhotoLibraryFile.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Image;
}

namespace platform::photos {

enum class PhotoAuthorizationStatus : int {
  NotDetermined = 0,
  Restricted = 1,
  Denied = 2,
  Authorized = 3,
  Limited = 4
};

// Bit 1 pictures, bit 2 videos.
enum PhotoLibraryMediaMask : uint32_t { kMediaMaskImages = 1, kMediaMaskVideos = 2, kMediaMaskAll = 3 };

struct PhotoLibraryAsset {
  std::string identifier;
  std::filesystem::path path;
  PhotoLibraryMediaType mediaType = PhotoLibraryMediaType::Unknown;
  int pixelWidth = 0;
  int pixelHeight = 0;
  double duration = 0;
  // Seconds since the epoch of the file's modification.
  double creationDate = 0;
};

enum class PhotoAlbumKind { AllPhotos, RecentlyAdded, User };

struct PhotoLibraryAlbum {
  std::string identifier;  // "all", "recent", or "album:<folder name>"
  std::string title;
  PhotoAlbumKind kind = PhotoAlbumKind::User;
};

class PhotoLibrary {
 public:
  using ImageCompletion = std::function<void(std::shared_ptr<ui::Image>)>;

  static PhotoLibrary& shared();

  std::filesystem::path folder() const;

  PhotoAuthorizationStatus authorizationStatus() const { return status_.load(); }
  // Tests set the state directly, or the answer the next prompt gives.
  void setAuthorizationStatus(PhotoAuthorizationStatus s) { status_ = s; }
  void setPromptAnswer(PhotoAuthorizationStatus s) { promptAnswer_ = s; }
  // Not determined: asks (the answer becomes the state); `completion` gets
  // the state on the main loop, once.
  void requestAuthorization(std::function<void(PhotoAuthorizationStatus)> completion);

  // The file an identifier names inside the folder, or nullopt.
  std::optional<std::filesystem::path> resolve(const std::string& identifier) const;

  // --- Reads (blocking; call them on the library queue or in tests) --------
  // The albums with at least one asset of `mask`: all photos, recently
  // added, then the subfolders by name.
  std::vector<PhotoLibraryAlbum> albums(uint32_t mask) const;
  // An album's assets of `mask`, newest first; empty for an unknown album.
  std::vector<PhotoLibraryAsset> assets(const std::string& albumIdentifier, uint32_t mask) const;
  std::optional<PhotoLibraryAsset> asset(const std::string& identifier) const;
  // The asset's picture scaled to `targetPixels` (aspect fill or fit); a
  // zero target gives the full picture. Null for a broken file.
  std::shared_ptr<ui::Image> image(const PhotoLibraryAsset& asset, ui::Size targetPixels, bool fill) const;

  // --- The same on the queue, answered on the main loop ---------------------
  void requestImage(const PhotoLibraryAsset& asset, ui::Size targetPixels, bool fill,
                    ImageCompletion completion);
  // Runs `work` on the library's queue.
  void perform(std::function<void()> work);

  // --- Changes --------------------------------------------------------------
  // Called on the main loop after the library changed (libraryDidChange).
  uint64_t addChangeObserver(std::function<void()> observer);
  void removeChangeObserver(uint64_t token);
  // Drops what is remembered of the files and tells the observers.
  void libraryDidChange();

 private:
  struct CachedInfo {
    std::filesystem::file_time_type modified;
    uintmax_t size = 0;
    std::optional<PhotoLibraryFileInfo> info;
  };
  std::vector<PhotoLibraryAsset> scan(uint32_t mask) const;
  std::optional<PhotoLibraryAsset> assetAt(const std::filesystem::path& root,
                                           const std::filesystem::path& file) const;

  std::atomic<PhotoAuthorizationStatus> status_{PhotoAuthorizationStatus::NotDetermined};
  std::atomic<PhotoAuthorizationStatus> promptAnswer_{PhotoAuthorizationStatus::Authorized};
  mutable std::mutex cacheMutex_;
  mutable std::map<std::filesystem::path, CachedInfo> infoCache_;
  std::mutex observersMutex_;
  std::map<uint64_t, std::function<void()>> observers_;
  uint64_t nextToken_ = 1;
};

}  // namespace platform::photos
