// The emoticon manager's images: the memory cache, the downloaded folder,
// the app's resources and the content CDN, in that order.

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "config/KWContentHost.h"
#include "hub/KWClientStream.h"
#include "hub/KWManagerErrors.h"
#include "input/KWEmoticonManager.h"
#include "input/KWEmoticonPaths.h"
#include "input/KWMediaFile.h"
#include "input/KWMediaStore.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

KWLogSource emoticonManagerImagesLogSource(const KWEmoticonManager* self) {
  return KWLogSource::instance("KWEmoticonManager", self);
}

// The md5 a record carries may be written in upper case, so finishDownload passes it through here
// before comparing. The lambda takes unsigned char because std::tolower is undefined for negative
// values, which a plain char can hold.
std::string lowerCase(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Empty bytes give null without reaching the decoder, so callers have one failure value to test
// for both an empty file and a picture that can't be decoded.
KWEmoticonManager::ImagePtr decode(const platform::Bytes& data) {
  if (data.empty()) return nullptr;
  return platform::ui::decodeImage(data, 2);
}

}  // namespace

KWEmoticonManager::ImagePtr KWEmoticonManager::cachedEmoticon(const std::string& md5) const {
  return cache_.image(md5);
}

// The package is a preference, not a filter: when it names no store, or its store lacks the md5,
// the lookup falls back to the whole archive. Null therefore means that neither step found a
// record.
std::shared_ptr<KWMediaFile> KWEmoticonManager::recordForMd5(const std::string& md5,
                                                             const std::optional<std::string>& package) {
  if (package) {
    const auto& map = nameToMediaStoreMap();
    auto it = map.find(*package);
    if (it != map.end()) {
      if (auto file = it->second->mediaFileForMd5(md5)) return file;
    }
  }
  return retrieveMediaFileWithMd5(md5);
}

std::optional<platform::Bytes> KWEmoticonManager::readDownloaded(const KWMediaFile& file) {
  auto relative = file.relativePath();
  auto files = stream().managerFile();
  if (!relative || !files) return std::nullopt;
  auto data = files->loadFromRoot(std::string(kDownloadedFolder) + "/" + *relative);
  // An oversized file is reported just like a missing one, so loadEmoticonSignalWithMediaFile goes
  // on to download the picture again.
  if (data && data->size() > kMaxEmoticonFileBytes) return std::nullopt;
  return data;
}

std::optional<platform::Bytes> KWEmoticonManager::readResource(const KWMediaFile& file) const {
  auto relative = file.relativePath();
  if (!relative) return std::nullopt;
  const auto path = platform::resourcePath(std::string(kResourceFolder) + *relative);
  std::error_code ec;
  // The error_code overload reports a missing file through ec instead of throwing. This is the
  // usual way to learn that a picture isn't shipped, and the size is checked before anything is
  // read into memory.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxEmoticonFileBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return platform::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool KWEmoticonManager::moveToDownloaded(const std::shared_ptr<KWMediaFile>& file,
                                         const std::string& serverPath) {
  // The path is split before anything is touched, so a refusal leaves both the stores and the
  // record unchanged.
  auto parts = kwSplitEmoticonPath(serverPath);
  if (!parts) {
    KWLog::KWLogInfoSelf(emoticonManagerImagesLogSource(this), "loadEmoticonWithMediaFile", KWLogLevelWarning,
                         "emoticon server path refused: %@", serverPath);
    return false;
  }
  // The record is taken out of every store before it joins the downloaded one. Otherwise a lookup
  // by md5 could still find it under its old package.
  for (const auto& [name, store] : nameToMediaStoreMap()) store->removeMediaFileIfExist(*file);
  // From here on the loaders read the downloaded folder for this record and no longer try the
  // resources. The change is saved with the archive, so it also holds for later managers.
  file->inDocuments = true;
  file->directory = parts->directory;
  file->filename = parts->filename;
  file->extension = parts->extension;
  newContentMediaStore()->addMediaFile(file);
  saveMediaStore();
  return true;
}

KWEmoticonManager::ImagePtr KWEmoticonManager::existingEmoticonForMd5(
    const std::string& md5, const std::string& serverPath, const std::optional<std::string>& package) {
  if (auto image = cachedEmoticon(md5)) return image;
  auto file = recordForMd5(md5, package);
  if (!file) return nullptr;
  auto image = loadEmoticonWithMediaFile(file, serverPath);
  // Only a decoded picture is cached. After a null result the next call looks up the record and
  // reads the file again.
  if (image) cache_.store(image, md5);
  return image;
}

rx::Signal<KWEmoticonManager::ImagePtr> KWEmoticonManager::updatedEmoticonForMd5(
    const std::string& md5, const std::string& serverPath, const std::optional<std::string>& package) {
  if (auto image = cachedEmoticon(md5)) return rx::Signal<ImagePtr>::just(image);
  // An unknown md5 passes a null record on, which the callee turns into the nil-result error, so
  // this method needs no check of its own.
  return loadEmoticonSignalWithMediaFile(recordForMd5(md5, package), serverPath);
}

KWEmoticonManager::ImagePtr KWEmoticonManager::loadEmoticonWithMediaFile(
    const std::shared_ptr<KWMediaFile>& file, const std::string& serverPath) {
  if (!file) return nullptr;
  if (file->inDocuments) {
    auto data = readDownloaded(*file);
    return data ? decode(*data) : nullptr;
  }
  auto data = readResource(*file);
  if (!data) {
    // The result of the move doesn't matter here, since this form never downloads and answers null
    // either way. Once moved, the record takes the inDocuments branch on the next call, and a
    // later updatedEmoticonForMd5 can fetch the file.
    moveToDownloaded(file, serverPath);
    return nullptr;
  }
  return decode(*data);
}

rx::Signal<KWEmoticonManager::ImagePtr> KWEmoticonManager::loadEmoticonSignalWithMediaFile(
    const std::shared_ptr<KWMediaFile>& file, const std::string& serverPath) {
  if (!file) return rx::Signal<ImagePtr>::error(manager_nilResult());
  std::optional<platform::Bytes> data;
  if (file->inDocuments) {
    data = readDownloaded(*file);
  } else {
    data = readResource(*file);
    // A successful move falls through with data still empty and so reaches the download below,
    // which uses the record's new path. A refused server path ends in the error at once, with no
    // request sent.
    if (!data && !moveToDownloaded(file, serverPath)) return rx::Signal<ImagePtr>::error(manager_nilResult());
  }
  // Only absent bytes lead to a download. The shared key is built from the md5, so a second caller
  // that finds the record already moved still joins the download the first one started.
  if (!data) {
    // One download per md5 for every caller while it runs.
    return kw_performSideEffect(downloadContentForMediaFile(file), "KWEmoticonManager.download." + file->md5);
  }
  auto image = decode(*data);
  if (!image) return rx::Signal<ImagePtr>::error(manager_nilResult());
  return rx::Signal<ImagePtr>::just(image);
}

rx::Signal<KWEmoticonManager::ImagePtr> KWEmoticonManager::downloadContentForMediaFile(
    const std::shared_ptr<KWMediaFile>& file) {
  // A null file and a record without a relative path both leave url empty, so one check below
  // covers them along with a host that gives no URL.
  auto relative = file ? file->relativePath() : std::nullopt;
  auto url = relative ? KWContentHost::urlForPath("/zub/resource/emoji/" + *relative) : std::nullopt;
  if (!url) return rx::Signal<ImagePtr>::error(manager_nilResult());
  auto weak = platform::weakSelf(this);
  auto fetch = services_.fetch;
  const platform::URL target = *url;
  // Nothing is fetched until someone subscribes. The closure holds the fetch function and the
  // record themselves but the manager only weakly, so a pending download doesn't keep the manager
  // alive.
  return rx::Signal<ImagePtr>::create(
      [weak, fetch, file, target](const rx::Subscriber<ImagePtr>& subscriber) {
        fetch(target, [weak, file, subscriber](std::optional<platform::Bytes> data) {
          auto self = weak.lock();
          if (!self) {
            subscriber.sendError(manager_nilResult());
            return;
          }
          self->finishDownload(file, data, subscriber);
        });
        // The empty disposable means that dropping the subscription doesn't stop the fetch; its
        // answer still goes through finishDownload.
        return rx::Disposable();
      });
}

void KWEmoticonManager::finishDownload(const std::shared_ptr<KWMediaFile>& file,
                                       const std::optional<platform::Bytes>& data,
                                       const rx::Subscriber<ImagePtr>& subscriber) {
  if (!data || data->empty() || data->size() > kMaxEmoticonFileBytes) {
    subscriber.sendError(manager_nilResult());
    return;
  }
  // The md5 names the file it was asked by: anything else is not that
  // emoticon (a stale or tampered CDN copy) and is neither kept nor shown.
  const std::string actual = platform::md5Hex(platform::asStringView(*data));
  if (actual != lowerCase(file->md5)) {
    KWLog::KWLogInfoSelf(emoticonManagerImagesLogSource(this), "downloadContentForMediaFile",
                         KWLogLevelWarning, "emoticon download refused: md5 %@ does not match %@", actual,
                         file->md5);
    subscriber.sendError(manager_nilResult());
    return;
  }
  auto relative = file->relativePath();
  auto files = stream().managerFile();
  // Keeping the file is optional: without a relative path or a file manager the write is skipped,
  // and the picture is still decoded and delivered.
  if (relative && files) files->writeToRoot(std::string(kDownloadedFolder) + "/" + *relative, *data);
  auto image = decode(*data);
  if (!image) {
    subscriber.sendError(manager_nilResult());
    return;
  }
  // The picture is cached before it is sent, so a subscriber that asks for the same md5 from its
  // handler gets it from memory.
  cache_.store(image, file->md5);
  subscriber.sendNext(image);
  subscriber.sendCompleted();
}

}  // namespace tolvan
