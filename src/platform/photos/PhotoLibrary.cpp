/*
 * Turns the photo folder into immutable snapshots of assets and albums, and serves lookups,
 * pictures and change notices from them. refresh is the hub: under scanMutex_ it runs scan,
 * compares the result with the snapshot held, and replaces that one when something differs.
 * Fetches call refresh directly, while asset first tries the held snapshot through current. The
 * watch timer and libraryDidChange queue a refresh on one serial queue, which also runs picture
 * requests and observer calls. Blocks on that queue hold the library weakly and hand pictures back
 * on the main loop.
 */
#include "platform/photos/PhotoLibrary.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <system_error>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/PrivacyAccess.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"

namespace platform::photos {
namespace {

namespace fs = std::filesystem;

// 30 days, 2,592,000 seconds. scan subtracts this from the platform clock to get recentSince, the
// earliest modification time that still counts as recent.
constexpr double kRecentSeconds = 30.0 * 24 * 3600;
// More than this many entries in one folder are not listed (a library of
// the phone's size, not a disk's).
constexpr size_t kMaxFilesPerFolder = 20000;

// Blocks run one after another here, so a block that waits for a later one on the same queue would
// never finish.
SerialQueue& libraryQueue() {
  static SerialQueue queue("com.tolvan.photos.library");
  return queue;
}

// The empty test has to come first, since a path that ends in a separator has no filename and
// name[0] needs a character.
bool hidden(const fs::path& p) {
  const auto name = p.filename().string();
  return name.empty() || name[0] == '.';
}

// The epoch of file_clock differs between standard libraries, so the time is moved to the system
// clock before it is compared with recentSince.
double secondsSinceEpoch(fs::file_time_type t) {
  const auto sys = std::chrono::file_clock::to_sys(t);
  return std::chrono::duration<double>(sys.time_since_epoch()).count();
}

// Plain entries of a folder: no hidden names, no links (a link could lead
// out of the library), at most kMaxFilesPerFolder of them.
void listFolder(const fs::path& dir, std::vector<fs::path>& files, std::vector<fs::path>* folders) {
  // A folder that can't be opened sets ec and lists nothing; an error while stepping ends the loop
  // and keeps what was found so far.
  std::error_code ec;
  size_t seen = 0;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // Hidden names and links count towards the limit too, so it bounds the work done and not just
    // the files returned.
    if (++seen > kMaxFilesPerFolder) break;
    // Kept apart from ec, so that an entry whose type can't be read is passed over without ending
    // the whole listing.
    std::error_code e2;
    const fs::path& p = it->path();
    if (hidden(p) || it->is_symlink(e2)) continue;
    if (it->is_directory(e2)) {
      // With null `folders`, subfolders are dropped. scan uses this at the album level inside a
      // folder to stop going deeper.
      if (folders) folders->push_back(p);
    } else if (it->is_regular_file(e2)) {
      files.push_back(p);
    }
  }
}

// Compares position by position, which works because scan sorts both assets and collections. Album
// and inFolder need no test of their own: they follow from the path and the collections.
bool sameLibrary(const PhotoLibrarySnapshot& a, const PhotoLibrarySnapshot& b) {
  if (a.userCollections != b.userCollections || a.assets.size() != b.assets.size()) return false;
  for (size_t i = 0; i < a.assets.size(); ++i) {
    const auto &x = a.assets[i], &y = b.assets[i];
    // Each side is held against its own recentSince, so time alone can make a difference: an
    // untouched picture that was 29 days old at one scan and 31 at the next has left the recent
    // ones, and observers must hear of it.
    if (x.identifier != y.identifier || x.modifiedNanos != y.modifiedNanos || x.fileSize != y.fileSize ||
        x.path != y.path || (x.creationDate >= a.recentSince) != (y.creationDate >= b.recentSince))
      return false;
  }
  return true;
}

}  // namespace

PhotoLibrary& PhotoLibrary::shared() {
  // Owned, so that the queue's blocks and the watch timer hold it weakly: one
  // that runs while the process ends finds it gone and does nothing.
  static const std::shared_ptr<PhotoLibrary> library(new PhotoLibrary);
  return *library;
}

fs::path PhotoLibrary::folder() const {
  return appPaths().root / "Photos";
}

// Storing an empty prompter makes later requests answer with promptAnswer_ instead.
void PhotoLibrary::setPrompter(Prompter prompter) {
  std::lock_guard lock(prompterMutex_);
  prompter_ = std::move(prompter);
}

// The cast carries the bare number across, here and in setAuthorizationStatus, so both enums must
// keep the same value for the same state.
PhotoAuthorizationStatus PhotoLibrary::authorizationStatus() const {
  return static_cast<PhotoAuthorizationStatus>(PrivacyAccess::shared().state(PrivacyResource::Photos));
}

void PhotoLibrary::setAuthorizationStatus(PhotoAuthorizationStatus s) {
  PrivacyAccess::shared().setState(PrivacyResource::Photos, static_cast<PrivacyAccessState>(s));
}

void PhotoLibrary::requestAuthorization(std::function<void(PhotoAuthorizationStatus)> completion) {
  // The completion gets what settle returns, not the answer passed in, so it reports the state as
  // kept. It is posted to the main loop even when the state was known already, and so does not run
  // inside this call. It runs once for each answer, so a prompter must answer exactly once.
  auto answerWith = [completion](PhotoAuthorizationStatus answer) {
    const auto state = static_cast<PhotoAuthorizationStatus>(
        PrivacyAccess::shared().settle(PrivacyResource::Photos, static_cast<PrivacyAccessState>(answer)));
    if (completion) dispatchMain([completion, state] { completion(state); });
  };
  if (authorizationStatus() != PhotoAuthorizationStatus::NotDetermined)
    return answerWith(authorizationStatus());
  Prompter prompter;
  {
    std::lock_guard lock(prompterMutex_);
    // Copied so that the prompter runs without the lock; one that calls setPrompter would
    // otherwise block on it.
    prompter = prompter_;
  }
  if (!prompter) return answerWith(promptAnswer_.load());
  dispatchMain([prompter, answerWith] {
    prompter([answerWith](std::optional<bool> granted) {
      answerWith(!granted   ? PhotoAuthorizationStatus::NotDetermined
                 : *granted ? PhotoAuthorizationStatus::Authorized
                            : PhotoAuthorizationStatus::Denied);
    });
  });
}

// Called by scan with scanMutex_ held, as it reads infoCache_ and index_. It leaves album and
// inFolder for scan to fill in.
std::optional<PhotoLibraryAsset> PhotoLibrary::assetAt(const fs::path& root, const fs::path& file,
                                                       const std::string& relative, InfoCache& seen) {
  std::error_code ec;
  const auto modified = fs::last_write_time(file, ec);
  if (ec) return std::nullopt;
  const auto size = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  std::optional<PhotoLibraryFileInfo> info;
  auto it = infoCache_.find(file);
  // Time and size together stand for a version of the file. When both match, the file is not
  // opened again, which keeps repeated scans cheap.
  if (it != infoCache_.end() && it->second.modified == modified && it->second.size == size) {
    info = it->second.info;
  } else {
    info = readFileInfo(file);
  }
  // Stored even when info is empty, so a damaged or foreign file is not parsed again at each scan
  // until it changes.
  seen[file] = CachedInfo{modified, size, info};
  // Not a picture or video, too large, or damaged: no asset.
  if (!info || info->mediaType == PhotoLibraryMediaType::Unknown) return std::nullopt;
  PhotoLibraryAsset asset;
  asset.path = root / relative;
  // Asked for only after the file proved to be a picture or video, so other files in the folder
  // get no identifier here.
  asset.identifier = index_.identifierFor(relative);
  asset.mediaType = info->mediaType;
  asset.pixelWidth = info->pixelWidth;
  asset.pixelHeight = info->pixelHeight;
  asset.duration = info->duration;
  asset.creationDate = secondsSinceEpoch(modified);
  // Counted from the file clock's own epoch, unlike creationDate. It serves to tell versions
  // apart, not as a date.
  asset.modifiedNanos =
      std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
  asset.fileSize = size;
  return asset;
}

// Needs scanMutex_ held. It reads three levels: the root, its subfolders, and the subfolders of
// those.
std::shared_ptr<PhotoLibrarySnapshot> PhotoLibrary::scan() {
  auto snap = std::make_shared<PhotoLibrarySnapshot>();
  snap->recentSince =
      std::chrono::duration<double>(clock().now().time_since_epoch()).count() - kRecentSeconds;
  std::error_code ec;
  const fs::path root = fs::canonical(folder(), ec);
  // With no folder the snapshot is empty and the index is left alone, so the identifiers are not
  // trimmed because the folder is missing for a while.
  if (ec) return snap;
  index_.load(root);
  std::set<std::string> present;
  InfoCache seen;
  // `file` lies `prefix` ("", "Album/", "Folder/Album/") below the root.
  auto add = [&](const fs::path& file, const std::string& prefix, const std::string& album, bool inFolder) {
    const std::string relative = prefix + file.filename().string();
    if (auto a = assetAt(root, file, relative, seen)) {
      a->album = album;
      a->inFolder = inFolder;
      present.insert(relative);
      snap->assets.push_back(std::move(*a));
    }
  };
  std::vector<fs::path> files, folders;
  listFolder(root, files, &folders);
  for (const auto& f : files) add(f, "", "", false);
  // Directory order is unspecified. Without the sort, two scans of the same folder could list the
  // albums differently and sameLibrary would report a change.
  std::sort(folders.begin(), folders.end());
  for (const auto& dir : folders) {
    const std::string name = dir.filename().string();
    std::vector<fs::path> inner, sub;
    listFolder(dir, inner, &sub);
    // One subfolder is enough. For "Trips/Rome/a.jpg" the list gets "folder:Trips", and the
    // picture gets album "Trips" with inFolder true; a picture lying directly in "Trips" is then
    // marked inFolder as well.
    const bool isFolderOfAlbums = !sub.empty();
    snap->userCollections.push_back(
        isFolderOfAlbums
            ? PhotoLibraryAlbum{"folder:" + name, name, PhotoAlbumKind::Folder, 0}
            : PhotoLibraryAlbum{"album:" + name, name, PhotoAlbumKind::User, kSubtypeRegularAlbum});
    for (const auto& f : inner) add(f, name + "/", name, isFolderOfAlbums);
    // The albums of a folder are not listed, but their pictures are the library's.
    for (const auto& s : sub) {
      std::vector<fs::path> deeper;
      listFolder(s, deeper, nullptr);
      const std::string prefix = name + "/" + s.filename().string() + "/";
      for (const auto& f : deeper) add(f, prefix, name, true);
    }
  }
  // The facts of files this scan did not see go with them.
  infoCache_.swap(seen);
  // Must follow the last add: `present` is complete only now, and a partial set would leave out
  // files that still exist.
  index_.retainOnly(present);
  (void)index_.save();
  std::sort(snap->assets.begin(), snap->assets.end(),
            [](const PhotoLibraryAsset& a, const PhotoLibraryAsset& b) {
              // Newest first. Files with the same time fall back to the identifier, so that the
              // order does not depend on how the folder was listed.
              if (a.creationDate != b.creationDate) return a.creationDate > b.creationDate;
              return a.identifier > b.identifier;
            });
  // Built after the sort because it stores positions in `assets`; sorting later would make them
  // point at other assets.
  snap->byIdentifier.reserve(snap->assets.size());
  for (size_t i = 0; i < snap->assets.size(); ++i) snap->byIdentifier.emplace(snap->assets[i].identifier, i);
  return snap;
}

std::shared_ptr<const PhotoLibrarySnapshot> PhotoLibrary::refresh() {
  std::shared_ptr<const PhotoLibrarySnapshot> after;
  bool changed = false;
  {
    std::lock_guard lock(scanMutex_);
    const auto where = folder();
    if (where != scannedFolder_) {
      // Another data root (a test's): nothing fetched before belongs to it.
      scannedFolder_ = where;
      snapshot_.reset();
      infoCache_.clear();
      thumbnails_.clear();
      index_ = PhotoLibraryIndex();
    }
    std::shared_ptr<const PhotoLibrarySnapshot> fresh = scan();
    // The first scan of a folder has nothing to compare with and so tells nobody.
    changed = snapshot_ && !sameLibrary(*snapshot_, *fresh);
    // An equal scan is thrown away, so callers keep getting the same snapshot object until
    // something changes.
    if (!snapshot_ || changed) snapshot_ = fresh;
    after = snapshot_;
  }
  if (changed) {
    std::vector<ChangeObserver> calls;
    {
      std::lock_guard lock(observersMutex_);
      // Copied so that observers run with neither mutex held and may call back into the library.
      // One removed after this point can still get this change.
      for (auto& [token, fn] : observers_) calls.push_back(fn);
    }
    if (!calls.empty())
      libraryQueue().async([calls = std::move(calls), change = PhotoLibraryChange(after)] {
        for (const auto& fn : calls)
          if (fn) fn(change);
      });
  }
  return after;
}

std::shared_ptr<const PhotoLibrarySnapshot> PhotoLibrary::current() {
  {
    std::lock_guard lock(scanMutex_);
    // The lock has to end with this block: refresh takes the same mutex, which is not recursive.
    if (snapshot_ && scannedFolder_ == folder()) return snapshot_;
  }
  return refresh();
}

PhotoCollectionFetchResult PhotoLibrary::fetchCollections(PhotoCollectionList list) {
  return photos::fetchCollections(*refresh(), list);
}

PhotoAssetFetchResult PhotoLibrary::fetchAssets(const std::string& album, uint32_t mask) {
  return photos::fetchAssets(*refresh(), album, mask);
}

std::optional<PhotoLibraryAsset> PhotoLibrary::asset(const std::string& identifier) {
  auto find = [&](const PhotoLibrarySnapshot& snap) -> std::optional<PhotoLibraryAsset> {
    auto it = snap.byIdentifier.find(identifier);
    if (it == snap.byIdentifier.end()) return std::nullopt;
    return snap.assets[it->second];
  };
  if (identifier.empty()) return std::nullopt;
  // The last scan answers while its file is still there; otherwise the folder is read again.
  std::error_code ec;
  // A file rewritten in place still answers with the size and date of the last scan. An unknown
  // identifier costs a full scan.
  if (auto found = find(*current()); found && fs::is_regular_file(found->path, ec)) return found;
  return find(*refresh());
}

std::optional<std::string> PhotoLibrary::identifierForFile(const std::string& relativePath) {
  const auto snap = refresh();
  std::error_code ec;
  // Asset paths start at the canonical root, so the same root is needed here; with a linked data
  // folder the plain one would not match.
  const fs::path root = fs::canonical(folder(), ec);
  if (ec) return std::nullopt;
  for (const auto& a : snap->assets)
    if (a.path.lexically_relative(root).generic_string() == relativePath) return a.identifier;
  return std::nullopt;
}

std::vector<PhotoLibraryAlbum> PhotoLibrary::albums(uint32_t mask) {
  // One snapshot serves both lists and the counts, so a file that vanishes meanwhile can't make
  // them disagree.
  const auto snap = refresh();
  std::vector<PhotoLibraryAlbum> out;
  for (auto list : {PhotoCollectionList::SmartAlbums, PhotoCollectionList::TopLevelUserCollections}) {
    auto collections = photos::fetchCollections(*snap, list).collections;
    if (list == PhotoCollectionList::SmartAlbums)
      std::sort(collections.begin(), collections.end(),
                [](const auto& a, const auto& b) { return a.subtype > b.subtype; });
    for (auto& c : collections)
      if (!c.isFolder() && photos::fetchAssets(*snap, c.identifier, mask).count() > 0) out.push_back(c);
  }
  return out;
}

std::optional<fs::path> PhotoLibrary::fileForIdentifier(const std::string& identifier) {
  auto found = asset(identifier);
  if (!found) return std::nullopt;
  return found->path;
}

std::shared_ptr<ui::Image> PhotoLibrary::image(const PhotoLibraryAsset& asset, ui::Size targetPixels,
                                               bool fill) {
  // Read again through the identifier: a record made elsewhere cannot point anywhere else.
  auto file = fileForIdentifier(asset.identifier);
  if (!file) return nullptr;
  // Decoded no larger than the target needs (a JPEG's DCT scaling), then scaled to it.
  auto full = readFileImage(*file, targetPixels, fill);
  if (!full || targetPixels.width <= 0 || targetPixels.height <= 0) return full;
  return scaledPicture(*full, targetPixels, fill);
}

void PhotoLibrary::requestImage(const PhotoLibraryAsset& asset, ui::Size targetPixels, bool fill,
                                ImageCompletion completion) {
  libraryQueue().async([weak = platform::weakSelf(this), asset, targetPixels, fill,
                        completion = std::move(completion)]() mutable {
    // A library gone meanwhile answers with no picture: the request still completes.
    std::shared_ptr<ui::Image> picture;
    if (auto me = weak.lock()) {
      picture = me->image(asset, targetPixels, fill);
      // Stored before the completion is posted, so a caller that asks cachedImage from its
      // completion finds whatever the cache kept.
      me->thumbnails_.insert(asset, targetPixels.width, targetPixels.height, fill, picture);
    }
    if (completion)
      dispatchMain(
          [completion = std::move(completion), picture = std::move(picture)] { completion(picture); });
  });
}

// Shares the queue with scans and picture requests, so long work here delays them.
void PhotoLibrary::perform(std::function<void()> work) {
  libraryQueue().async(std::move(work));
}

uint64_t PhotoLibrary::addChangeObserver(ChangeObserver observer) {
  std::lock_guard lock(observersMutex_);
  // Tokens start at 1, which leaves 0 free for callers to mean no observer.
  const uint64_t token = nextToken_++;
  observers_[token] = std::move(observer);
  return token;
}

void PhotoLibrary::removeChangeObserver(uint64_t token) {
  std::lock_guard lock(observersMutex_);
  observers_.erase(token);
}

void PhotoLibrary::libraryDidChange() {
  libraryQueue().async([weak = platform::weakSelf(this)] {
    if (auto me = weak.lock()) (void)me->refresh();
  });
}

void PhotoLibrary::watch(std::chrono::milliseconds interval) {
  // Later watchers share the running timer, and their interval is ignored. After watch(1 s) and
  // watch(5 s) scans come every second, until stopWatching has been called twice.
  if (watchers_++ > 0) return;
  // One scan waits at a time: fires that come while it waits add nothing
  // (a test's clock may jump over many intervals at once).
  watchTimer_ = Timer::scheduled(interval, true, [weak = platform::weakSelf(this)](Timer&) {
    auto me = weak.lock();
    if (!me) return;
    if (me->watchScanPending_.exchange(true)) return;
    libraryQueue().async([weak] {
      auto me = weak.lock();
      if (!me) return;
      // Cleared before the scan, not after: a fire during the scan then queues another one, which
      // sees files that changed behind the first.
      me->watchScanPending_ = false;
      (void)me->refresh();
    });
  });
}

void PhotoLibrary::stopWatching() {
  // The zero test keeps an extra call from driving the count negative, after which a later watch
  // would not start the timer properly. A scan already queued still runs.
  if (watchers_ == 0 || --watchers_ > 0) return;
  if (watchTimer_) watchTimer_->invalidate();
  watchTimer_.reset();
}

}  // namespace platform::photos
