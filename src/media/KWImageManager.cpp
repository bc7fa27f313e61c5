/*
 * Keeps pictures decoded in cache_ and encoded in files under images/, filling both from
 * downloads, from pictures being sent and from pictures saved for later. Keys come from urlHashed,
 * or from urlHashedWithType for thumbnail and transfer copies, and a reader must use the writer's
 * rule. Look-ups try memory, then disk; imageWithURL and imageCompletion download when both miss.
 * Callback downloads of one URL share an entry in requestMap_. Their decoding, and the resizing
 * and encoding of pictures being sent, run on the image queue, and the results are stored back on
 * the main loop.
 */
#include "media/KWImageManager.h"

#include <cctype>
#include <chrono>
#include <cstdio>

#include "hub/KWClientStream.h"
#include "media/KWImageSizes.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/UUID.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/URLRequest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/View.h"
#include "platform/webimage/ImageMemoryCache.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageOperation.h"
#include "util/KWDispatch.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"
#include "util/KWSignalAdditions.h"
#include "util/ui/ImageTransforms.h"
#include "webapi/KWURLConnection.h"

namespace tolvan {

using ImagePtr = KWImageManager::ImagePtr;

namespace {

// Accepts 1 to 128 letters, digits, dots, underscores and hyphens, without a double dot:
// photo_1.jpg passes, a/b.jpg fails on the slash. The loop variable is unsigned because isalnum is
// undefined for negative char values.
bool isSafeName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name.find("..") != std::string::npos) return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
  return true;
}

// A picture from outside: decoded only when it is small enough to hold.
ImagePtr decodeDownloaded(const platform::Bytes& data) {
  // The byte limit is tested first, so an oversized body costs no decoding.
  if (data.empty() || data.size() > KWImageManager::kMaxDownloadBytes) return nullptr;
  auto image = platform::ui::decodeImage(std::span<const uint8_t>(data.data(), data.size()));
  if (!image) return nullptr;
  // Widening before the multiplication keeps the count exact: 50000 by 50000 pixels is 2.5
  // billion, more than a signed 32-bit integer holds.
  if (int64_t(image->pixelWidth()) * image->pixelHeight() > KWImageManager::kMaxDownloadPixels)
    return nullptr;
  return image;
}

// An empty result stands for a missing picture or a failed encode, and writeToCache takes it as
// nothing to write.
std::optional<platform::Bytes> imageManagerJpegOf(const ImagePtr& image, double quality) {
  if (!image) return std::nullopt;
  auto jpeg = platform::ui::encodeJPEG(*image, quality);
  if (!jpeg) return std::nullopt;
  return platform::Bytes(jpeg->begin(), jpeg->end());
}

ImagePtr imageManagerFitted(const ImagePtr& image, platform::ui::Size bounds) {
  if (!image) return nullptr;
  auto result = resizedImageWithContentMode(*image, platform::ui::ContentMode::ScaleAspectFit, bounds);
  return result ? result.value() : nullptr;
}

KWLogSource logSource(const void* self) {
  return KWLogSource::instance("KWImageManager", self);
}

}  // namespace

KWImageManager::KWImageManager(KWClientStream& stream, std::shared_ptr<URLConnectionQueue> connection)
    : KWManager(stream, "KWImageManager"),
      cache_(std::make_shared<platform::webimage::ImageMemoryCache>(kMemoryCostLimit)),
      urlConnection_(connection ? std::move(connection) : KWURLConnection::create()) {}

KWImageManager::~KWImageManager() {
  // Waiting callbacks are answered: every request completes exactly once.
  auto waiting = std::move(requestMap_);
  // The map was emptied into a local first, so a callback that reaches back into requestMap_
  // cannot upset this loop. Network and decode handlers still pending hold weak references that no
  // longer lock, so they do not answer a second time.
  for (auto& [url, callbacks] : waiting)
    for (auto& callback : callbacks)
      if (callback) callback(nullptr);
}

// ---- keys ----

std::string KWImageManager::urlHashed(const std::string& urlOrName) {
  auto url = platform::URL::parse(urlOrName);
  // Anything with a scheme is hashed, as is a name isSafeName refuses. A web URL becomes an MD5
  // hex string, while photo_1.jpg stays as it is.
  if ((url && !url->scheme().empty()) || !isSafeName(urlOrName)) return platform::md5Hex(urlOrName);
  return urlOrName;
}

// The type is part of the hashed text, so the copies of one picture get separate keys: URL u with
// type number 1 hashes u_1_v2. Readers recompute the key, so a changed suffix would leave files
// already written unreachable.
std::string KWImageManager::urlHashedWithType(const std::string& url, KWImageCacheType type) {
  return platform::md5Hex(url + "_" + std::to_string(int(type)) + "_v2");
}

// Expects a key that has already been hashed; a raw URL would bring its slashes into the path.
std::string KWImageManager::pathForName(const std::string& key) {
  return "images/" + key;
}

bool KWImageManager::isTempCacheURL(const std::string& url) {
  auto parsed = platform::URL::parse(url);
  return parsed && parsed->scheme() == "file" && url.find("temp_") != std::string::npos;
}

// ---- downloaded pictures ----

ImagePtr KWImageManager::image(const std::string& urlOrName) {
  const std::string key = urlHashed(urlOrName);
  if (auto hit = cache_->image(key)) return hit;
  auto data = imageData(urlOrName);
  if (!data) return nullptr;
  auto decoded = decodeDownloaded(*data);
  // A disk hit moves up into memory, so the next look-up can skip the read and the decode.
  if (decoded) cache_->store(decoded, key);
  return decoded;
}

std::optional<platform::Bytes> KWImageManager::imageData(const std::string& urlOrName) {
  const auto& files = stream().managerFile();
  return files ? files->loadFromCache(pathForName(urlHashed(urlOrName))) : std::nullopt;
}

ImagePtr KWImageManager::addImageData(const platform::Bytes& data, const std::string& urlOrName) {
  auto decoded = decodeDownloaded(data);
  // Only a picture is kept: an error page under the key would be read back
  // as a miss forever and crowd out the real picture.
  if (decoded) storeDecoded(urlHashed(urlOrName), data, decoded);
  return decoded;
}

// Takes a finished key, not a URL. The bytes go to disk as they were received, so a downloaded
// picture loses nothing to a second encoding.
void KWImageManager::storeDecoded(const std::string& key, const platform::Bytes& data,
                                  const ImagePtr& image) {
  writeToCache(key, data);
  cache_->store(image, key);
}

void KWImageManager::writeToCache(const std::string& key, std::optional<platform::Bytes> data) {
  if (const auto& files = stream().managerFile(); files && data)
    files->writeToCache(pathForName(key), std::move(data));
}

rx::Signal<ImagePtr> KWImageManager::imageWithURL(const std::string& url) {
  // This look-up may read and decode a file before the signal is even returned.
  if (auto cached = image(url)) return rx::Signal<ImagePtr>::just(cached);
  return kw_performSideEffect(requestForImage(url), urlHashed(url));
}

void KWImageManager::imageCompletion(const std::string& url, ImageCallback completion) {
  // On a hit the completion runs before this method returns; on a miss it runs from finishDownload
  // or the destructor. Callers must cope with both orders.
  if (auto cached = image(url)) {
    if (completion) completion(cached);
    return;
  }
  requestForImageCompletion(url, std::move(completion));
}

namespace {

platform::net::URLRequest imageRequest(const std::string& url) {
  platform::net::URLRequest request(url);
  request.maxResponseBytes = KWImageManager::kMaxDownloadBytes;
  return request;
}

// Accepts 200 to 299, and a missing response counts as a failure. A 204 passes here but then fails
// in decodeDownloaded, because its body is empty.
bool isSuccess(const std::optional<platform::net::HTTPURLResponse>& response) {
  return response && response->statusCode >= 200 && response->statusCode < 300;
}

}  // namespace

// Carries a result from the image queue to the main loop. The bytes are filled in only when
// decoding worked, so data and picture are stored together or not at all.
struct KWImageManager::Decoded {
  platform::Bytes data;
  ImagePtr image;
};

void KWImageManager::requestForImageCompletion(const std::string& url, ImageCallback completion) {
  // An entry means a request for this exact URL is under way, even when its list is empty because
  // no completion was given. This map is keyed by the raw URL, the caches by its hash.
  if (auto it = requestMap_.find(url); it != requestMap_.end()) {
    if (completion) it->second.push_back(std::move(completion));
    KWLog::KWLogInfoSelf(logSource(this), "requestForImage:completion:", KWLogLevelVerbose,
                         "Added completion to existing request: %@", url);
    return;
  }
  auto& waiting = requestMap_[url];
  // Queued before addRequest, so the answer finds the callback however soon it comes. The
  // reference must not be used after that call, since finishDownload erases the entry.
  if (completion) waiting.push_back(std::move(completion));
  auto weak = platform::weakSelf(this);
  urlConnection_->addRequest(imageRequest(url), [weak, url](const auto& response, const platform::Bytes& body,
                                                            const std::optional<platform::Error>& error) {
    auto self = weak.lock();
    if (!self) return;
    if (error || !isSuccess(response)) {
      KWLog::KWLogInfoSelf(logSource(self.get()), "requestForImage:completion:", KWLogLevelError,
                           "Problem downloading http image:%@", url);
      // Null tells the waiting callers of the failure. The entry goes as well, so a later call can
      // try again.
      self->finishDownload(url, nullptr);
      return;
    }
    // Decoding a large picture is image work: off the main loop.
    KWDispatch::imageQueue().asyncThenMain<std::shared_ptr<Decoded>>(
        [body]() {
          auto out = std::make_shared<Decoded>();
          out->image = decodeDownloaded(body);
          if (out->image) out->data = body;
          return out;
        },
        [weak, url](std::shared_ptr<Decoded> decoded) {
          auto self = weak.lock();
          if (!self) return;
          // Stored before the callbacks run, so one that calls image() for this URL can already
          // find the picture.
          if (decoded->image) self->storeDecoded(urlHashed(url), decoded->data, decoded->image);
          self->finishDownload(url, decoded->image);
        });
  });
}

void KWImageManager::finishDownload(const std::string& url, ImagePtr image) {
  auto it = requestMap_.find(url);
  if (it == requestMap_.end()) return;
  // The callbacks are moved out and the entry erased before the first one runs. A callback that
  // asks for the same URL again then starts a new request instead of growing a list that is being
  // walked.
  auto callbacks = std::move(it->second);
  requestMap_.erase(it);
  for (auto& callback : callbacks) callback(image);
}

// Sends a request for each subscription and does not join the downloads in requestMap_. A
// transport error ends the signal with that error, but a status such as 404 or an undecodable body
// sends a null picture and completes, so subscribers must test for null. Disposing does not stop
// the request, because the returned Disposable carries no action.
rx::Signal<ImagePtr> KWImageManager::requestForImage(const std::string& url) {
  auto weak = platform::weakSelf(this);
  return rx::Signal<ImagePtr>::create([weak, url](const rx::Subscriber<ImagePtr>& s) {
    auto self = weak.lock();
    if (!self) {
      s.sendError(platform::Error::cancelled());
      return rx::Disposable();
    }
    self->urlConnection_->addRequest(
        imageRequest(url), [weak, url, s](const auto& response, const platform::Bytes& body,
                                          const std::optional<platform::Error>& error) {
          auto self = weak.lock();
          if (error) {
            if (self)
              KWLog::KWLogInfoSelf(logSource(self.get()), "requestForImage:", KWLogLevelError,
                                   "Problem downloading http image:%@", url);
            s.sendError(*error);
            return;
          }
          ImagePtr image = self && isSuccess(response) ? self->addImageData(body, url) : nullptr;
          s.sendNext(image);
          s.sendCompleted();
        });
    return rx::Disposable();
  });
}

// Loads through the shared WebImageManager and leaves cache_, the files under images/ and
// requestMap_ untouched, so image() does not find the result unless it is stored separately.
// Unlike requestForImage, disposing cancels the load.
rx::Signal<ImagePtr> KWImageManager::rac_sd_downloadImage(const std::string& url) {
  return rx::Signal<ImagePtr>::create([url](const rx::Subscriber<ImagePtr>& s) {
    auto parsed = platform::URL::parse(url);
    if (!parsed) {
      s.sendError(platform::Error::described(platform::kURLErrorDomain, -1000, "Not a URL"));
      return rx::Disposable();
    }
    auto op = platform::webimage::WebImageManager::shared()->loadImage(
        *parsed, platform::webimage::WebImageRetryFailed,
        [s](const ImagePtr& image, const std::optional<platform::Error>& error,
            platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
          if (image) {
            s.sendNext(image);
            s.sendCompleted();
          } else {
            // A load that gives neither picture nor error must still end the signal, so
            // nilResultError fills the gap.
            s.sendError(error.value_or(KWErrorUtility::nilResultError()));
          }
        });
    return rx::Disposable::action([op] {
      if (op) op->cancel();
    });
  });
}

// ---- pictures being sent ----

KWImageManager::SendCopies KWImageManager::makeSendCopies(const ImagePtr& image) {
  SendCopies out;
  if (!image) return out;
  const auto size = image->size();
  // Both copies are fitted from the original, so the thumbnail does not suffer from being reduced
  // twice. A failed resize leaves that copy null, and the caching steps then skip it.
  out.resized = imageManagerFitted(image, KWImageSizes::optimalTransferSizeForSize(size));
  out.thumb = imageManagerFitted(image, KWImageSizes::thumbSizeForOriginalSize(size, true));
  return out;
}

void KWImageManager::cacheImageCompletion(ImagePtr image, CacheCallback completion) {
  const double seconds = std::chrono::duration<double>(platform::clock().now().time_since_epoch()).count();
  char stamp[64];
  // The format prints six decimals, so 12.5 seconds gives temp_12.500000. The prefix is what
  // isTempCacheURL looks for.
  std::snprintf(stamp, sizeof stamp, "temp_%lf", seconds);
  // Two pictures of one moment (or of a stopped clock) must not share a URL,
  // or one message would upload the other's picture.
  const std::string cachedURL = std::string("file:///") + stamp + "_" + platform::newUUIDString();
  struct Copies {
    ImagePtr thumb, resized;
    std::optional<platform::Bytes> thumbJPEG, resizedJPEG;
  };
  auto weak = platform::weakSelf(this);
  KWDispatch::imageQueue().asyncThenMain<std::shared_ptr<Copies>>(
      [image]() {
        auto out = std::make_shared<Copies>();
        auto copies = makeSendCopies(image);
        out->resized = std::move(copies.resized);
        out->thumb = std::move(copies.thumb);
        out->resizedJPEG = imageManagerJpegOf(out->resized, 1.0);
        out->thumbJPEG = imageManagerJpegOf(out->thumb, 0.8);
        return out;
      },
      [weak, cachedURL, completion = std::move(completion)](std::shared_ptr<Copies> copies) {
        if (auto self = weak.lock()) {
          const auto thumbKey = urlHashedWithType(cachedURL, KWImageCacheTypeThumbnail);
          self->writeToCache(urlHashedWithType(cachedURL, KWImageCacheTypeResizedOriginal),
                             copies->resizedJPEG);
          self->writeToCache(thumbKey, copies->thumbJPEG);
          if (copies->thumb) self->cache_->store(copies->thumb, thumbKey);
          // The transfer copy too (it costs its decoded size like every
          // entry): the upload and a forward then send these very pixels.
          if (copies->resized)
            self->cache_->store(copies->resized,
                                urlHashedWithType(cachedURL, KWImageCacheTypeResizedOriginal));
        }
        // Stands outside the block above, so the caller is answered even when the manager has gone
        // and nothing was stored. A null picture also gets here, with both copies null.
        if (completion) completion(cachedURL, copies->thumb, copies->resized);
      });
}

// The work starts on subscription, and each subscription makes its own temporary URL and files, so
// subscribing twice caches the picture twice.
rx::Signal<KWImageCacheResult> KWImageManager::rac_cacheImage(ImagePtr image) {
  auto weak = platform::weakSelf(this);
  return rx::Signal<KWImageCacheResult>::create([weak, image](const rx::Subscriber<KWImageCacheResult>& s) {
    auto self = weak.lock();
    if (!self) {
      s.sendError(platform::Error::cancelled());
      return rx::Disposable();
    }
    self->cacheImageCompletion(image, [s](const std::string& url, ImagePtr thumb, ImagePtr resized) {
      s.sendNext(KWImageCacheResult{url, std::move(thumb), std::move(resized)});
      s.sendCompleted();
    });
    return rx::Disposable();
  });
}

ImagePtr KWImageManager::cachedImageOfType(KWImageCacheType type, const std::string& prefixURL) {
  const std::string key = urlHashedWithType(prefixURL, type);
  if (auto hit = cache_->image(key)) return hit;
  ImagePtr found;
  if (const auto& files = stream().managerFile())
    if (auto data = files->loadFromCache(pathForName(key))) found = decodeDownloaded(*data);
  // The last resort is the picture saveImage kept under the plain key, which knows no type, so
  // either type may get a picture of whatever size was saved. It is then stored under the typed
  // key and found there next time.
  if (!found) found = savedImageForKey(prefixURL);
  if (found) cache_->store(found, key);
  return found;
}

// Moves the memory entries of a sent picture to the keys of its real URL. The type is part of the
// hash, so each copy needs its own pair of keys.
void KWImageManager::swapTempCacheURL(const std::string& tempURL, const std::string& realURL) {
  for (auto type : {KWImageCacheTypeThumbnail, KWImageCacheTypeResizedOriginal}) {
    const std::string from = urlHashedWithType(tempURL, type);
    auto image = cache_->image(from);
    // The two copies are independent: one missing from memory does not keep the other from moving.
    if (!image) continue;
    // The local pointer still holds the picture, so removing the old entry does not destroy it.
    cache_->remove(from);
    const std::string to = urlHashedWithType(realURL, type);
    cache_->store(image, to);
    writeToCache(to, imageManagerJpegOf(image, 0.8));
  }
}

// ---- kept pictures ----

void KWImageManager::cacheImageKey(ImagePtr image, const std::string& key) {
  // Held in memory alone, so image() finds it under this key until the cache drops it.
  if (image) cache_->store(image, urlHashed(key));
}

void KWImageManager::saveImage(ImagePtr image, const std::string& key) {
  if (!image) return;
  const std::string plain = urlHashed(key);
  // Memory is filled first, so the picture is available even when there is no file manager or the
  // encoding fails.
  cache_->store(image, plain);
  const auto& files = stream().managerFile();
  auto jpeg = imageManagerJpegOf(image, 0.8);
  if (!files || !jpeg) return;
  // The write finishes later, so its completion holds the file manager weakly and the path by
  // value. The backup exclusion is set from there, not before the file could exist.
  std::weak_ptr<KWFileManager> weakFiles = files;
  const auto full = files->rootUserPath() / pathForName(plain);
  files->writeToUserDisk(pathForName(plain), std::move(jpeg), [weakFiles, full] {
    if (auto f = weakFiles.lock()) f->skipBackupForPath(full);
  });
}

// Reads the user disk, where saveImage writes, and not the cache files that image() reads. A
// picture found on disk is not put in memory here; cachedImageOfType does that under its typed
// key.
ImagePtr KWImageManager::savedImageForKey(const std::string& key) {
  const std::string plain = urlHashed(key);
  if (auto hit = cache_->image(plain)) return hit;
  const auto& files = stream().managerFile();
  auto data = files ? files->loadFromUserDisk(pathForName(plain)) : std::nullopt;
  return data ? decodeDownloaded(*data) : nullptr;
}

void KWImageManager::removeSavedImageWithKey(const std::string& key) {
  // removeImageWithKey deletes just the file, so the memory entry has to be dropped here, under
  // the same key.
  cache_->remove(urlHashed(key));
  removeImageWithKey(key);
}

void KWImageManager::removeImageWithKey(const std::string& key) {
  if (const auto& files = stream().managerFile()) files->deleteFileAtUserDisk(pathForName(urlHashed(key)));
}

void KWImageManager::storeImageForURL(ImagePtr image, const std::string& url) {
  if (!image) return;
  const std::string key = urlHashed(url);
  // This is the key a download of the URL would use, so a later imageWithURL or imageCompletion
  // can find the picture instead of fetching it.
  cache_->store(image, key);
  writeToCache(key, imageManagerJpegOf(image, 0.8));
}

bool KWImageManager::hasCachedImageForURL(const std::string& url) {
  const std::string key = urlHashed(url);
  if (cache_->image(key)) return true;
  const auto& files = stream().managerFile();
  // Looks for the file without reading or decoding it, so true does not promise that image() can
  // return a picture.
  return files && files->fileExistsInCache(pathForName(key));
}

// ---- size rules ----

platform::ui::Size KWImageManager::thumbSizeForOriginalSize(platform::ui::Size size, bool forTransfer) {
  // makeSendCopies calls KWImageSizes directly, so a changed size rule belongs there, where both
  // paths see it.
  return KWImageSizes::thumbSizeForOriginalSize(size, forTransfer);
}

platform::ui::Size KWImageManager::optimalTransferSizeForSize(platform::ui::Size size) {
  return KWImageSizes::optimalTransferSizeForSize(size);
}

}  // namespace tolvan
