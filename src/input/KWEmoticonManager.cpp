/*
 * Looks emoticons up by md5, title, package or unicode in a set of named media stores, and records
 * newly downloaded ones. The stores are read from an archive on first use and then stay in memory,
 * where queries walk them. Changes edit the stores in memory and then write the whole map back
 * through the hub's file manager. Outside work, such as fetching and prefetching, goes through
 * replaceable callbacks that start with defaults.
 */
#include "input/KWEmoticonManager.h"

#include <fstream>
#include <iterator>

#include "hub/KWClientStream.h"
#include "input/KWEmoticonPaths.h"
#include "input/KWEmoticonPrefetcher.h"
#include "input/KWMediaFile.h"
#include "input/KWMediaStore.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"
#include "platform/net/URLSession.h"
#include "platform/webimage/WebImageManager.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

KWLogSource logSource(const KWEmoticonManager* self) {
  return KWLogSource::instance("KWEmoticonManager", self);
}

// Leaves both TV emoji callbacks unassigned; they are supplied through setServices.
KWEmoticonManager::Services defaultServices() {
  KWEmoticonManager::Services s;
  // The default stands in for a real event: one value, five seconds after subscription.
  s.onRNLoaded = [] { return rx::Signal<rx::Unit>::just(rx::Unit{}).delay(std::chrono::seconds(5)); };
  s.prefetchURLs = [](const std::vector<std::string>& urls) {
    auto images = platform::webimage::WebImageManager::shared();
    if (!images) return;
    for (const auto& text : urls) {
      if (auto url = platform::URL::parse(text))
        (void)images->loadImage(*url, platform::webimage::WebImageNoOptions,
                                [](const auto&, const auto&, auto, const auto&) {});
    }
  };
  s.fetch = [](const platform::URL& url, std::function<void(std::optional<platform::Bytes>)> done) {
    auto task = platform::net::URLSession::shared().dataTask(
        platform::net::URLRequest(url.absoluteString()),
        [done](const std::optional<platform::net::HTTPURLResponse>& response, const platform::Bytes& body,
               const std::optional<platform::Error>& error) {
          // A transport error, no response or a status outside 200 to 299 yields nullopt. A
          // successful answer without a body still yields a value, just an empty one.
          const bool ok = !error && response && response->statusCode >= 200 && response->statusCode < 300;
          done(ok ? std::optional<platform::Bytes>(body) : std::nullopt);
        });
    // The task is created suspended; without this call it would not start and done would not run.
    task->resume();
  };
  return s;
}

std::optional<platform::Bytes> readSmallFile(const std::filesystem::path& path, size_t limit) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // The error code is tested first because a failed file_size returns the largest possible value
  // instead of a real size. A file of exactly limit bytes is still accepted.
  if (ec || size > limit || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  platform::Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return data;
}

}  // namespace

KWEmoticonManager::KWEmoticonManager(KWClientStream& stream)
    : KWManager(stream, "KWEmoticonManager"), services_(defaultServices()) {
  // The classes are registered here so that they are known before the first query unarchives the
  // stores.
  kwRegisterEmoticonArchiveClasses();
}

KWEmoticonManager::~KWEmoticonManager() {
  // Tells subscribers that no more updates will come, so they are not left waiting on a destroyed
  // manager.
  didUpdateEmoticon_.sendCompleted();
}

// Merges rather than replaces: an empty callback keeps the current one, so a caller can override
// fetch alone and leave the rest as they are.
void KWEmoticonManager::setServices(Services services) {
  if (services.tvEmojisByRegion) services_.tvEmojisByRegion = std::move(services.tvEmojisByRegion);
  if (services.cachedTVEmojisByRegion)
    services_.cachedTVEmojisByRegion = std::move(services.cachedTVEmojisByRegion);
  if (services.onRNLoaded) services_.onRNLoaded = std::move(services.onRNLoaded);
  if (services.prefetchURLs) services_.prefetchURLs = std::move(services.prefetchURLs);
  if (services.fetch) services_.fetch = std::move(services.fetch);
}

std::shared_ptr<KWImagePrefetcher> KWEmoticonManager::imagePrefetcher() {
  // Created on first request and then shared. The manager owns the prefetcher, so it passes itself
  // weakly; a strong reference back would keep both alive for good.
  if (!prefetcher_) prefetcher_ = std::make_shared<KWEmoticonPrefetcher>(platform::weakSelf(this));
  return prefetcher_;
}

// --- The archive ---------------------------------------------------------

void KWEmoticonManager::loadArchiveIfNeeded() {
  if (archiveLoaded_) return;
  // Set before reading, so a missing or unreadable archive is not tried again on each query.
  archiveLoaded_ = true;
  auto files = stream().managerFile();
  std::optional<platform::Bytes> data = files ? files->loadFromRoot(kArchiveName) : std::nullopt;
  if (!data) {
    // First launch: the shipped archive becomes the stored one.
    data = readSmallFile(platform::resourcePath("emoticon.archive"), 16 * 1024 * 1024);
    if (data && files) {
      std::weak_ptr<KWFileManager> weakFiles = files;
      const auto path = files->rootPath() / kArchiveName;
      // The bytes are not moved into the write because they are unarchived further down. Backup
      // exclusion is applied from the write's callback, and the weak reference keeps that callback
      // from extending the file manager's life.
      files->writeToRoot(kArchiveName, data, [weakFiles, path] {
        if (auto f = weakFiles.lock()) f->skipBackupForPath(path);
      });
    }
  }
  if (!data) return;
  // Only these two classes are accepted while unarchiving.
  auto root = platform::KeyedUnarchiver::unarchivedValueFromData(
      *data, {KWMediaStore::kClassName, KWMediaFile::kClassName});
  if (!root) {
    KWLog::KWLogInfoSelf(logSource(this), "nameToMediaStoreMap", KWLogLevelWarning,
                         "emoticon archive unreadable: %@", root.error().describe());
    return;
  }
  if (const auto* map = root->as<platform::ArchiveValue::Dictionary>()) {
    for (const auto& [name, value] : *map) {
      // An entry that is not a media store is skipped, and the others still load. A root that is
      // not a dictionary adds no stores.
      if (auto store = value.objectAs<KWMediaStore>()) stores_[name] = std::move(store);
    }
  }
}

const std::map<std::string, std::shared_ptr<KWMediaStore>>& KWEmoticonManager::nameToMediaStoreMap() {
  loadArchiveIfNeeded();
  return stores_;
}

void KWEmoticonManager::saveMediaStore() {
  // Needed when a save comes before any query: stores_ would still be empty, and writing it would
  // wipe the archived stores.
  loadArchiveIfNeeded();
  platform::ArchiveValue::Dictionary map;
  for (const auto& [name, store] : stores_) map.emplace(name, platform::ArchiveValue(store));
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(platform::ArchiveValue(std::move(map)));
  auto files = stream().managerFile();
  if (!data || !files) return;
  std::weak_ptr<KWFileManager> weakFiles = files;
  const auto path = files->rootPath() / kArchiveName;
  files->writeToRoot(kArchiveName, std::move(*data), [weakFiles, path] {
    if (auto f = weakFiles.lock()) f->skipBackupForPath(path);
  });
}

// --- Queries -------------------------------------------------------------

std::shared_ptr<KWMediaFile> KWEmoticonManager::retrieveMediaFileWithMd5(const std::string& md5) {
  // The map is sorted by store name, so an md5 present in several stores resolves to the first
  // name in that order.
  for (const auto& [name, store] : nameToMediaStoreMap()) {
    if (auto file = store->mediaFileForMd5(md5)) return file;
  }
  return nullptr;
}

int32_t KWEmoticonManager::typeForMd5(const std::string& md5) {
  for (const auto& [name, store] : nameToMediaStoreMap()) {
    if (store->mediaFileForMd5(md5)) return store->type();
  }
  // 0 also covers an md5 that no store knows, as it does for an unknown package in typeForPackage.
  return 0;
}

int32_t KWEmoticonManager::typeForPackage(const std::string& storeName) {
  const auto& map = nameToMediaStoreMap();
  auto it = map.find(storeName);
  return it == map.end() ? 0 : it->second->type();
}

std::vector<std::string> KWEmoticonManager::allMd5ForPackage(const std::string& storeName) {
  const auto& map = nameToMediaStoreMap();
  auto it = map.find(storeName);
  return it == map.end() ? std::vector<std::string>{} : it->second->allMd5();
}

std::string KWEmoticonManager::pathForMd5(const std::string& md5) {
  auto file = retrieveMediaFileWithMd5(md5);
  // An unknown md5 yields the folder alone. A known one joins its three parts, for example "dir",
  // "smile" and "png" into "dir/smile.png".
  if (!file) return kResourceFolder;
  return file->directory + "/" + file->filename + "." + file->extension;
}

std::string KWEmoticonManager::titleForEmoticonMd5(const std::string& md5) {
  auto file = retrieveMediaFileWithMd5(md5);
  return file && !file->title.empty() ? file->title : std::string(kDefaultTitle);
}

std::optional<std::string> KWEmoticonManager::emoticonMd5FromTitle(const std::string& title) {
  // Downloaded files get this same title in addMediaFileWithPath, so it cannot identify one
  // emoticon.
  if (title == kDefaultTitle) return std::nullopt;
  for (const auto& [name, store] : nameToMediaStoreMap()) {
    if (store->type() != KWMediaStore::BuiltInCategory && store->type() != KWMediaStore::Downloaded) continue;
    if (auto md5 = store->md5ForTitle(title)) return md5;
  }
  return std::nullopt;
}

std::optional<std::string> KWEmoticonManager::unicodeForMd5(const std::string& md5) {
  // The first system-emoji store found is remembered, which spares later calls the walk. While
  // none is found, each call searches again.
  if (!iOSMediaStore_) {
    for (const auto& [name, store] : nameToMediaStoreMap()) {
      if (store->type() == KWMediaStore::SystemEmoji) {
        iOSMediaStore_ = store;
        break;
      }
    }
  }
  if (!iOSMediaStore_) return std::nullopt;
  auto file = iOSMediaStore_->mediaFileForMd5(md5);
  if (!file || file->unicodes.empty()) return std::nullopt;
  // A file may list several unicodes; the first one represents it here, while md5ForUnicode leaves
  // the matching to the store.
  return file->unicodes.front();
}

std::optional<std::string> KWEmoticonManager::md5ForUnicode(const std::string& unicode) {
  (void)unicodeForMd5({});  // finds the system-emoji store once
  // Without a system-emoji store the answer is nullopt, the same as for a unicode with no match.
  return iOSMediaStore_ ? iOSMediaStore_->md5ForUnicode(unicode) : std::nullopt;
}

// --- Changes -------------------------------------------------------------

std::shared_ptr<KWMediaStore> KWEmoticonManager::newContentMediaStore() {
  loadArchiveIfNeeded();
  auto it = stores_.find(kDownloadedStoreName);
  if (it != stores_.end()) return it->second;
  auto store = std::make_shared<KWMediaStore>(kDownloadedStoreName, KWMediaStore::Downloaded);
  stores_[kDownloadedStoreName] = store;
  // Saved at once, so a newly created store reaches the archive even if no file is added to it.
  saveMediaStore();
  return store;
}

void KWEmoticonManager::addMediaFileWithPath(const std::string& path, const std::string& md5) {
  KWLog::KWLogInfoSelf(logSource(this), "addMediaFileWithPath", KWLogLevelInfo, "new emoticon: %@ %@", path,
                       md5);
  // The path is split before any store is touched, so a refused path neither creates the download
  // store nor triggers a save.
  auto parts = kwSplitEmoticonPath(path);
  if (!parts) {
    KWLog::KWLogInfoSelf(logSource(this), "addMediaFileWithPath", KWLogLevelWarning,
                         "emoticon path refused: %@", path);
    return;
  }
  auto store = newContentMediaStore();
  // Only the download store is checked. An md5 already there keeps its first file and path, and
  // the new path is ignored; an md5 known only to another store is still added here.
  if (!store->mediaFileForMd5(md5)) {
    auto file = std::make_shared<KWMediaFile>(parts->directory, parts->filename, parts->extension,
                                              kDefaultTitle, md5);
    file->inDocuments = true;
    store->addMediaFile(file);
  }
  // newContentMediaStore saves only when it creates the store, and does so before the file is
  // added, so the new file needs this save to persist.
  saveMediaStore();
}

}  // namespace tolvan
