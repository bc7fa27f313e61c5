#pragma once
// What a read of the photo library gives: the library's assets and albums
// as one scan found them (a snapshot), the ordered results of a fetch over
// it (an album's assets of some kinds, newest first; the smart albums; the
// top-level albums and folders), and what a later scan changed in such a
// result (removed, inserted and changed indexes, as the phone's library
// reports them). Plain values, safe to hand between threads.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/photos/PhotoLibraryFile.h"

namespace platform::photos {

// Bit 1 pictures, bit 2 videos; 0 asks for every kind.
enum PhotoLibraryMediaMask : uint32_t { kMediaMaskImages = 1, kMediaMaskVideos = 2, kMediaMaskAll = 3 };

struct PhotoLibraryAsset {
  // Stable while the file stays where it is: kept in the library's index,
  // never a path.
  std::string identifier;
  std::filesystem::path path;
  PhotoLibraryMediaType mediaType = PhotoLibraryMediaType::Unknown;
  int pixelWidth = 0;
  int pixelHeight = 0;
  double duration = 0;
  // Seconds since the epoch of the file's modification.
  double creationDate = 0;
  // The top-level album folder holding it ("" for the library's own).
  std::string album;
  // Inside an album of a folder of albums (not listed as an album itself).
  bool inFolder = false;
  // Changes whenever the file does (its modification time and size).
  int64_t modifiedNanos = 0;
  uintmax_t fileSize = 0;
};

// The collection subtypes of the phone's library that the app reads.
inline constexpr int64_t kSubtypeRegularAlbum = 2;
inline constexpr int64_t kSubtypeRecentlyAdded = 206;
inline constexpr int64_t kSubtypeUserLibrary = 209;

enum class PhotoAlbumKind { AllPhotos, RecentlyAdded, User, Folder };

struct PhotoLibraryAlbum {
  std::string identifier;  // "all", "recent", "album:<folder name>", "folder:<folder name>"
  std::string title;
  PhotoAlbumKind kind = PhotoAlbumKind::User;
  int64_t subtype = kSubtypeRegularAlbum;
  bool isFolder() const { return kind == PhotoAlbumKind::Folder; }
  bool operator==(const PhotoLibraryAlbum&) const = default;
};

// One scan of the folder.
struct PhotoLibrarySnapshot {
  std::vector<PhotoLibraryAsset> assets;  // newest first
  // The top-level subfolders by name: albums, and folders of albums.
  std::vector<PhotoLibraryAlbum> userCollections;
  // Assets created at or after this (seconds since the epoch) are recently added.
  double recentSince = 0;
  // Position of each identifier in `assets`.
  std::unordered_map<std::string, size_t> byIdentifier;
};

struct PhotoAssetFetchResult {
  std::string album;
  uint32_t mask = 0;
  std::vector<PhotoLibraryAsset> assets;
  size_t count() const { return assets.size(); }
};

enum class PhotoCollectionList { SmartAlbums, TopLevelUserCollections };

struct PhotoCollectionFetchResult {
  PhotoCollectionList list = PhotoCollectionList::SmartAlbums;
  std::vector<PhotoLibraryAlbum> collections;
  size_t count() const { return collections.size(); }
};

// Indexes of removals are in the result before the change; those of
// insertions and changes in the result after it, ascending.
template <class Result>
struct PhotoFetchChangeDetails {
  Result fetchResultAfterChanges;
  std::vector<size_t> removedIndexes;
  std::vector<size_t> insertedIndexes;
  std::vector<size_t> changedIndexes;
  bool hasIncrementalChanges() const {
    return !removedIndexes.empty() || !insertedIndexes.empty() || !changedIndexes.empty();
  }
};

PhotoAssetFetchResult fetchAssets(const PhotoLibrarySnapshot& snapshot, const std::string& album,
                                  uint32_t mask);
PhotoCollectionFetchResult fetchCollections(const PhotoLibrarySnapshot& snapshot, PhotoCollectionList list);

// What one scan found changed against the fetch results made before it.
class PhotoLibraryChange {
 public:
  explicit PhotoLibraryChange(std::shared_ptr<const PhotoLibrarySnapshot> after) : after_(std::move(after)) {}
  // None when the result reads the same after the change.
  std::optional<PhotoFetchChangeDetails<PhotoAssetFetchResult>> changeDetails(
      const PhotoAssetFetchResult& before) const;
  std::optional<PhotoFetchChangeDetails<PhotoCollectionFetchResult>> changeDetails(
      const PhotoCollectionFetchResult& before) const;
  const std::shared_ptr<const PhotoLibrarySnapshot>& snapshot() const { return after_; }

 private:
  std::shared_ptr<const PhotoLibrarySnapshot> after_;
};

}  // namespace platform::photos
