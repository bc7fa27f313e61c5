#include "platform/photos/PhotoLibrary.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/ui/Image.h"

namespace platform::photos {
namespace {

namespace fs = std::filesystem;

constexpr double kRecentSeconds = 30.0 * 24 * 3600;
// Albums are the folder's own subfolders; more than this many files in one
// folder are not listed (a library of the phone's size, not a disk's).
constexpr size_t kMaxFilesPerFolder = 20000;

SerialQueue& libraryQueue() {
  static SerialQueue queue("com.tolvan.photos.library");
  return queue;
}

bool hidden(const fs::path& p) {
  const auto name = p.filename().string();
  return name.empty() || name[0] == '.';
}

double secondsSinceEpoch(fs::file_time_type t) {
  const auto sys = std::chrono::file_clock::to_sys(t);
  return std::chrono::duration<double>(sys.time_since_epoch()).count();
}

// Whether `inner` lies within `root` (both canonical).
bool isInside(const fs::path& root, const fs::path& inner) {
  auto r = root.begin(), i = inner.begin();
  for (; r != root.end(); ++r, ++i)
    if (i == inner.end() || *r != *i) return false;
  return i != inner.end();
}

}  // namespace

PhotoLibrary& PhotoLibrary::shared() {
  static PhotoLibrary library;
  return library;
}

fs::path PhotoLibrary::folder() const {
  return appPaths().root / "Photos";
}

void PhotoLibrary::requestAuthorization(std::function<void(PhotoAuthorizationStatus)> completion) {
  auto expected = PhotoAuthorizationStatus::NotDetermined;
  status_.compare_exchange_strong(expected, promptAnswer_.load());
  const auto answer = status_.load();
  if (completion) dispatchMain([completion = std::move(completion), answer] { completion(answer); });
}

std::optional<fs::path> PhotoLibrary::resolve(const std::string& identifier) const {
  if (identifier.empty() || identifier.find('\0') != std::string::npos) return std::nullopt;
  const fs::path relative(identifier);
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
    return std::nullopt;
  for (const auto& part : relative)
    if (part == ".." || part == "." || hidden(part)) return std::nullopt;
  // Albums are one level deep: "a.jpg" or "Album/a.jpg".
  if (std::distance(relative.begin(), relative.end()) > 2) return std::nullopt;
  if (mediaTypeForPath(relative) == PhotoLibraryMediaType::Unknown) return std::nullopt;
  std::error_code ec;
  const fs::path root = fs::canonical(folder(), ec);
  if (ec) return std::nullopt;
  // A link anywhere on the way is followed, and must still end inside the folder.
  const fs::path file = fs::canonical(root / relative, ec);
  if (ec || !isInside(root, file) || !fs::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

std::optional<PhotoLibraryAsset> PhotoLibrary::assetAt(const fs::path& root, const fs::path& file) const {
  std::error_code ec;
  const auto modified = fs::last_write_time(file, ec);
  if (ec) return std::nullopt;
  const auto size = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  std::optional<PhotoLibraryFileInfo> info;
  {
    std::lock_guard lock(cacheMutex_);
    auto it = infoCache_.find(file);
    if (it != infoCache_.end() && it->second.modified == modified && it->second.size == size) {
      info = it->second.info;
    } else {
      info = readFileInfo(file);
      infoCache_[file] = CachedInfo{modified, size, info};
    }
  }
  PhotoLibraryAsset asset;
  asset.path = file;
  asset.identifier = fs::relative(file, root, ec).generic_string();
  if (ec) return std::nullopt;
  asset.mediaType = mediaTypeForPath(file);
  asset.creationDate = secondsSinceEpoch(modified);
  // A broken file is still an asset (it shows the blank thumbnail), of unknown size.
  if (info) {
    asset.pixelWidth = info->pixelWidth;
    asset.pixelHeight = info->pixelHeight;
    asset.duration = info->duration;
  }
  return asset;
}

std::vector<PhotoLibraryAsset> PhotoLibrary::scan(uint32_t mask) const {
  std::vector<PhotoLibraryAsset> out;
  std::error_code ec;
  const fs::path root = fs::canonical(folder(), ec);
  if (ec) return out;
  auto scanFolder = [&](const fs::path& dir, bool descend) {
    size_t seen = 0;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (++seen > kMaxFilesPerFolder) break;
      const fs::path& p = it->path();
      if (hidden(p) || it->is_symlink(ec)) continue;
      if (it->is_directory(ec)) {
        if (descend) continue;  // handled by the caller
        continue;
      }
      const auto type = mediaTypeForPath(p);
      if (type == PhotoLibraryMediaType::Unknown || !it->is_regular_file(ec)) continue;
      if (!(static_cast<uint32_t>(type) & mask)) continue;
      if (auto a = assetAt(root, p)) out.push_back(std::move(*a));
    }
    ec.clear();
  };
  scanFolder(root, true);
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (!hidden(it->path()) && !it->is_symlink(e2) && it->is_directory(e2)) scanFolder(it->path(), false);
  }
  std::sort(out.begin(), out.end(), [](const PhotoLibraryAsset& a, const PhotoLibraryAsset& b) {
    if (a.creationDate != b.creationDate) return a.creationDate > b.creationDate;
    return a.identifier > b.identifier;
  });
  return out;
}

std::vector<PhotoLibraryAlbum> PhotoLibrary::albums(uint32_t mask) const {
  std::vector<PhotoLibraryAlbum> out;
  const auto all = scan(mask);
  if (all.empty()) return out;
  out.push_back({"all", "All Photos", PhotoAlbumKind::AllPhotos});
  const double now = std::chrono::duration<double>(clock().now().time_since_epoch()).count();
  if (std::any_of(all.begin(), all.end(),
                  [&](const auto& a) { return now - a.creationDate <= kRecentSeconds; }))
    out.push_back({"recent", "Recently Added", PhotoAlbumKind::RecentlyAdded});
  std::vector<std::string> names;
  for (const auto& a : all) {
    const auto slash = a.identifier.find('/');
    if (slash != std::string::npos) names.push_back(a.identifier.substr(0, slash));
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (auto& n : names) out.push_back({"album:" + n, n, PhotoAlbumKind::User});
  return out;
}

std::vector<PhotoLibraryAsset> PhotoLibrary::assets(const std::string& albumIdentifier, uint32_t mask) const {
  auto all = scan(mask);
  if (albumIdentifier == "all") return all;
  std::vector<PhotoLibraryAsset> out;
  if (albumIdentifier == "recent") {
    const double now = std::chrono::duration<double>(clock().now().time_since_epoch()).count();
    for (auto& a : all)
      if (now - a.creationDate <= kRecentSeconds) out.push_back(std::move(a));
    return out;
  }
  if (albumIdentifier.rfind("album:", 0) != 0) return out;
  const std::string prefix = albumIdentifier.substr(6) + "/";
  for (auto& a : all)
    if (a.identifier.rfind(prefix, 0) == 0) out.push_back(std::move(a));
  return out;
}

std::optional<PhotoLibraryAsset> PhotoLibrary::asset(const std::string& identifier) const {
  auto file = resolve(identifier);
  if (!file) return std::nullopt;
  std::error_code ec;
  const fs::path root = fs::canonical(folder(), ec);
  if (ec) return std::nullopt;
  return assetAt(root, *file);
}

std::shared_ptr<ui::Image> PhotoLibrary::image(const PhotoLibraryAsset& asset, ui::Size targetPixels,
                                               bool fill) const {
  // Read again through the identifier: a record made elsewhere cannot point outside the folder.
  auto file = resolve(asset.identifier);
  if (!file) return nullptr;
  auto full = readFileImage(*file);
  if (!full || targetPixels.width <= 0 || targetPixels.height <= 0) return full;
  return scaledPicture(*full, targetPixels, fill);
}

void PhotoLibrary::requestImage(const PhotoLibraryAsset& asset, ui::Size targetPixels, bool fill,
                                ImageCompletion completion) {
  libraryQueue().async([this, asset, targetPixels, fill, completion = std::move(completion)]() mutable {
    auto picture = image(asset, targetPixels, fill);
    if (completion)
      dispatchMain(
          [completion = std::move(completion), picture = std::move(picture)] { completion(picture); });
  });
}

void PhotoLibrary::perform(std::function<void()> work) {
  libraryQueue().async(std::move(work));
}

uint64_t PhotoLibrary::addChangeObserver(std::function<void()> observer) {
  std::lock_guard lock(observersMutex_);
  const uint64_t token = nextToken_++;
  observers_[token] = std::move(observer);
  return token;
}

void PhotoLibrary::removeChangeObserver(uint64_t token) {
  std::lock_guard lock(observersMutex_);
  observers_.erase(token);
}

void PhotoLibrary::libraryDidChange() {
  {
    std::lock_guard lock(cacheMutex_);
    infoCache_.clear();
  }
  dispatchMain([this] {
    std::vector<std::function<void()>> calls;
    {
      std::lock_guard lock(observersMutex_);
      for (auto& [token, fn] : observers_) calls.push_back(fn);
    }
    for (auto& fn : calls)
      if (fn) fn();
  });
}

}  // namespace platform::photos
