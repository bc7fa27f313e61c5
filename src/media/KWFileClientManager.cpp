/*
 * Pushes a picture or ready bytes through one chain: wait for login and key, announce the file,
 * then send its chunks. Each request is built only after the reply before it, which supplies the
 * request id, or shows that the server has the file and nothing needs sending. An upload's bytes,
 * ids and counters travel as arguments and captures and are not stored in the manager, so several
 * uploads can overlap, as uploadImages lets them. Later steps hold the manager weakly and stop
 * quietly when it is gone. Progress completes only on success; a failure is reported through the
 * returned signal alone.
 */
#include "media/KWFileClientManager.h"

#include <cstdio>
#include <map>

#include "hub/KWClientStream.h"
#include "media/KWFileClientUploadHeaderResponseItem.h"
#include "media/KWFileClientUploadPartResponseItem.h"
#include "media/KWImageSizes.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/MultipartFormData.h"
#include "platform/net/URLRequest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/View.h"
#include "rx/ProducerBridge.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"
#include "util/ui/ImageTransforms.h"
#include "webapi/KWWebUtility.h"
#include "webapi/RZURLConnection.h"

namespace tolvan {

using ImagePtr = KWFileClientManager::ImagePtr;

namespace {

// Failures found on this side share the client's domain and code 0, so only the description tells
// them apart.
platform::Error uploadError(std::string_view description) {
  return platform::Error::described(kKWFileClientErrorDomain, 0, description);
}

// 0 stands for "no HTTP response", which no real status can be mistaken for.
int statusOf(const std::optional<platform::net::HTTPURLResponse>& response) {
  return response ? response->statusCode : 0;
}

// A null image gives nullopt, so the result of fitted() can be passed straight in and a failed
// resize shows up here as a failed encoding.
std::optional<platform::Bytes> jpegOf(const ImagePtr& image, double quality) {
  if (!image) return std::nullopt;
  auto jpeg = platform::ui::encodeJPEG(*image, quality);
  if (!jpeg) return std::nullopt;
  return platform::Bytes(jpeg->begin(), jpeg->end());
}

// The image is dereferenced at once, so callers check for null first. The bounds are a box, not
// the final size: a 400 x 200 picture in a 160 x 160 box becomes 160 x 80. A failed resize gives
// null.
ImagePtr fitted(const ImagePtr& image, platform::ui::Size bounds) {
  auto result = resizedImageWithContentMode(*image, platform::ui::ContentMode::ScaleAspectFit, bounds);
  return result ? result.value() : nullptr;
}

// The reply records read the status and the body together, so both are kept.
struct Answer {
  int status = 0;
  platform::Bytes body;
};

// One exchange through the queue: the status and body, or the transport
// error. A subscription that ends first drops the answer.
rx::Signal<Answer> fileClientManagerExchange(std::shared_ptr<URLConnectionQueue> queue,
                                             platform::net::URLRequest request) {
  // The flag is shared by the queue's callback and the disposal action. Disposal only clears the
  // flag; it does not take the request back from the queue, so a callback may still come and must
  // find the flag cleared.
  return rx::Signal<Answer>::create([queue, request](const rx::Subscriber<Answer>& s) {
    auto alive = std::make_shared<bool>(true);
    queue->addRequest(request, [s, alive](const auto& response, const platform::Bytes& body,
                                          const std::optional<platform::Error>& error) {
      if (!*alive) return;
      // Only a transport failure ends the signal with an error here. A refusal such as status 500
      // goes on as an ordinary Answer, so that the reply record can read the server's own error
      // from the body.
      if (error) return s.sendError(*error);
      s.sendNext(Answer{statusOf(response), body});
      s.sendCompleted();
    });
    return rx::Disposable::action([alive] { *alive = false; });
  });
}

// Progress is optional, so a null subject is accepted. Values are held within 0 to 1.
void sendProgress(const KWFileClientManager::Progress& progress, float value) {
  if (progress) progress->sendNext(std::clamp(value, 0.0f, 1.0f));
}

}  // namespace

// Each environment entry is tested by itself, so a caller may replace some and leave the others to
// the hub. The default entries keep a plain pointer to the hub and must not be called after the
// hub is gone; they look the login manager up on each call, so none is needed at construction.
KWFileClientManager::KWFileClientManager(KWClientStream& stream, Environment environment,
                                         std::shared_ptr<URLConnectionQueue> connection)
    : KWManager(stream, "KWFileClientManager"),
      environment_(std::move(environment)),
      urlConnection_(connection ? std::move(connection) : RZURLConnection::sharedInstance()) {
  KWClientStream* hub = &stream;
  if (!environment_.onCurrentUserTCPLogin)
    environment_.onCurrentUserTCPLogin = [hub] {
      // Without a login manager the wait would have nothing to end it, so the upload fails at
      // once.
      auto login = hub->manager<KWLoginManager>();
      if (!login) return rx::Signal<rx::Unit>::error(KWErrorUtility::wrongSessionError());
      // A login that has already finished counts at once (the login
      // manager's signal announces only the next one); a web session key is
      // only ever had after one.
      if (login->isUserSession() && (login->isTCPLoggedIn() || login->sessionKey()))
        return rx::Signal<rx::Unit>::just(rx::Unit());
      return login->onCurrentUserTCPLogin();
    };
  if (!environment_.requestSessionKeyIfNeeded)
    environment_.requestSessionKeyIfNeeded = [hub] {
      auto login = hub->manager<KWLoginManager>();
      return login ? login->requestSessionKeyIfNeeded()
                   : rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
    };
  if (!environment_.serverAddress)
    environment_.serverAddress = [hub] {
      auto login = hub->manager<KWLoginManager>();
      auto config = login ? login->serverConfig() : nullptr;
      std::string base = config ? config->fileServer() : std::string();
      while (!base.empty() && base.back() == '/') base.pop_back();
      return base.empty() ? std::string() : base + kServerPath;
    };
  if (!environment_.currentUserID) environment_.currentUserID = [hub] { return hub->currentUserID(); };
}

// Asked anew on each call: an upload reads the address once to announce and once more for each
// chunk.
std::string KWFileClientManager::currentServerAddr() const {
  return environment_.serverAddress();
}

const std::vector<std::string>& KWFileClientManager::supportedRegions() {
  static const std::vector<std::string> regions{"sg", "th", "id"};
  return regions;
}

// Hashes the encoded bytes, not the pixels, so the same picture encoded at another quality counts
// as another file.
std::string KWFileClientManager::md5FromImage(const platform::Bytes& data) {
  return platform::md5Hex(platform::asStringView(data));
}

// The name depends on the content alone, which is how a repeated upload can be recognised. For
// 8,193 bytes the length part is "0000000000002001"; with the 32 hash digits that makes 48
// characters, and 16 zeros fill it up to 64. The buffer holds 16 digits and the terminating null.
std::string KWFileClientManager::filenameForImage(const platform::Bytes& data) {
  char length[17];
  std::snprintf(length, sizeof length, "%016llx", static_cast<unsigned long long>(data.size()));
  std::string name = md5FromImage(data) + length;
  name.resize(64, '0');
  return name;
}

// With this alphabet no slash, dot or query character can get from a server reply into a download
// address. Upper-case hex is refused too.
bool KWFileClientManager::isValidFileName(const std::string& name) {
  if (name.size() != 64) return false;
  for (char c : name)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

platform::ui::Size KWFileClientManager::optimalTransferSizeForSize(platform::ui::Size size) {
  return KWImageSizes::fileClientTransferSizeForSize(size);
}

// An empty size means "no thumbnail", as for a 100 x 100 picture with source 1. Otherwise the
// result is the box to fit the thumbnail in.
platform::ui::Size KWFileClientManager::thumbSizeForOriginalSize(platform::ui::Size size, int64_t source) {
  return KWImageSizes::fileClientThumbSizeForOriginalSize(size, source);
}

// The name is inserted without escaping. Names that come out of an upload have passed
// isValidFileName; other callers must bring one that fits in a path.
std::string KWFileClientManager::downloadURLWithFileName(const std::string& fileName,
                                                         bool isThumbnail) const {
  return currentServerAddr() + "/download/" + fileName + (isThumbnail ? "_tn" : "");
}

std::string KWFileClientManager::downloadURLWithFileNameUserID(const std::string& fileName, uint64_t userID,
                                                               bool isThumbnail) const {
  return downloadURLWithFileName(fileName, isThumbnail) + "?user_id=" + std::to_string(userID);
}

// Content and thumbnail are rounded up to chunks separately, because one chunk never holds bytes
// of both: 8,193 and 100 bytes give 3 + 1 = 4. This sum must match the total that uploadChunks
// works through.
platform::FormPairs KWFileClientManager::paramsForUpload(const platform::Bytes& content,
                                                         const platform::Bytes& thumbnail,
                                                         const std::string& filename, int64_t source,
                                                         int64_t fileType, const std::string& token) const {
  const auto agent = KWWebUtility::userAgentEnvironment();
  platform::FormPairs form = {
      {"sender", std::to_string(environment_.currentUserID())},
      {"token", token},
      {"filename", filename},
      {"chunknum", std::to_string(chunknumForContent(content) + chunknumForContent(thumbnail))},
      {"chunksize", "4"},
      {"app", "4"},
      {"from", std::to_string(source)},
      {"type", std::to_string(fileType)},
      {"os", "2"},
      {"version", agent.shortVersion},
      {"model", agent.deviceModel}};
  // Sent only when thumbnail chunks will follow; the value is the part name that uploadChunks
  // gives them.
  if (!thumbnail.empty()) form.push_back({"tn", "_tn"});
  return form;
}

// The login must come first, as the key is requested only after it. Each wait takes one value, so
// a later login or key cannot start the same upload again. If the session ends before the login,
// `upload` is never run.
rx::Signal<KWFileClientUploadItem> KWFileClientManager::withSessionKey(
    std::function<rx::Signal<KWFileClientUploadItem>(KWFileClientManager&, const std::string&)> upload) {
  auto weak = platform::weakSelf(this);
  // A copy, so that the key can be requested without reaching back into the manager.
  auto env = environment_;
  return env.onCurrentUserTCPLogin()
      .takeUntil(sessionLifetime())
      .take(1)
      .flattenMap([env](const rx::Unit&) { return env.requestSessionKeyIfNeeded().take(1); })
      .flattenMap([weak, upload](const std::string& token) {
        // A manager that went away during the wait ends the signal with neither item nor error, so
        // subscribers must expect completion without a value.
        auto self = weak.lock();
        if (!self) return rx::Signal<KWFileClientUploadItem>::empty();
        return upload(*self, token);
      });
}

// A null picture is refused before any waiting. The transfer copy and the thumbnail are both made
// from the picture as passed in, so the thumbnail does not suffer from the JPEG loss of the
// transfer copy.
rx::Signal<KWFileClientUploadItem> KWFileClientManager::uploadImage(ImagePtr image, int64_t source,
                                                                    int64_t fileType, Progress progress) {
  if (!image) return rx::Signal<KWFileClientUploadItem>::error(kNilParamError());
  return withSessionKey(
      [image, source, fileType, progress](KWFileClientManager& self, const std::string& token) {
        // The contents are made when the key is there (main loop, as the
        // upload's other steps).
        auto transfer = fitted(image, optimalTransferSizeForSize(image->size()));
        // A failed resize arrives here as a null picture, so this one check covers both resizing
        // and encoding.
        auto content = jpegOf(transfer, 0.8);
        if (!content || content->empty())
          return rx::Signal<KWFileClientUploadItem>::error(uploadError("The picture could not be encoded."));
        // Stays empty when the source calls for no thumbnail or when making it fails. The upload
        // then goes on without one: no "tn" field and no thumbnail chunks.
        platform::Bytes thumbnail;
        const auto thumbBounds = thumbSizeForOriginalSize(image->size(), source);
        if (!thumbBounds.isEmpty())
          if (auto thumb = jpegOf(fitted(image, thumbBounds), 1.0)) thumbnail = std::move(*thumb);
        return self.announce(std::move(*content), std::move(thumbnail), source, fileType, token, progress);
      });
}

rx::Signal<KWFileClientUploadItem> KWFileClientManager::uploadContent(platform::Bytes content,
                                                                      platform::Bytes thumbnail,
                                                                      int64_t source, int64_t fileType,
                                                                      Progress progress) {
  // Empty content would make zero chunks, leaving no last reply to take the name from. An empty
  // thumbnail is fine.
  if (content.empty()) return rx::Signal<KWFileClientUploadItem>::error(kNilParamError());
  return withSessionKey([=](KWFileClientManager& self, const std::string& token) {
    return self.announce(content, thumbnail, source, fileType, token, progress);
  });
}

// Sends the form that describes the file and decides from the reply whether chunks are needed. The
// address is checked before the form, which carries the key, is built.
rx::Signal<KWFileClientUploadItem> KWFileClientManager::announce(platform::Bytes content,
                                                                 platform::Bytes thumbnail, int64_t source,
                                                                 int64_t fileType, std::string token,
                                                                 Progress progress) {
  const std::string server = currentServerAddr();
  auto parsed = platform::URL::parse(server);
  // The web session key travels only over TLS.
  if (!parsed || parsed->scheme() != "https")
    return rx::Signal<KWFileClientUploadItem>::error(uploadError("The file server is not an https address."));
  const std::string name = filenameForImage(content);
  // The file name stays empty until the server has given one; the MD5 is that of the content sent
  // and is not changed later.
  KWFileClientUploadItem item{std::string(), md5FromImage(content)};
  platform::net::URLRequest request(server + "/upload");
  request.method = "POST";
  request.timeout = std::chrono::seconds(10);
  request.cachePolicy = platform::net::CachePolicy::ReloadIgnoringLocalCacheData;
  // Replies are short records, so their size is limited to 64 KiB (65,536 bytes).
  request.maxResponseBytes = 64 * 1024;
  request.setHeader("Content-Type", "application/x-www-form-urlencoded");
  request.setHeader("User-Agent", KWWebUtility::userAgentForHTTPClient());
  request.setBody(platform::formEncode(paramsForUpload(content, thumbnail, name, source, fileType, token)));
  auto weak = platform::weakSelf(this);
  // The log step sits before the reply is read, so it sees transport errors only. Refusals found
  // in the reply below pass by it and go to the subscriber.
  return fileClientManagerExchange(urlConnection_, std::move(request))
      .doError([](const platform::Error& error) {
        // The error only: the body may echo the form and its key.
        KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWFileClientManager"), "uploadImage", KWLogLevelError,
                             "Error: %@", error);
      })
      .flattenMap([weak, item, content, thumbnail, progress](const Answer& answer) {
        using Items = rx::Signal<KWFileClientUploadItem>;
        auto reply = KWFileClientUploadHeaderResponseItem::itemFromData(answer.body, answer.status);
        // The order matters: a refusal keeps the server's own error, and the name is checked
        // before the "already there" case, because that case returns the name as the result.
        if (reply.error) return Items::error(*reply.error);
        if (!reply.filename || !isValidFileName(*reply.filename))
          return Items::error(uploadError("The file server gave no usable file name."));
        auto result = item;
        result.filename = *reply.filename;
        // No chunk goes out here, so progress jumps to 1 once and completes.
        if (reply.fileExist) {
          sendProgress(progress, 1.0f);
          if (progress) progress->sendCompleted();
          return Items::just(result);
        }
        // Needed only for sending chunks, and so checked after the case of a known file.
        if (!reply.requestID) return Items::error(uploadError("The file server gave no request id."));
        auto self = weak.lock();
        if (!self) return Items::empty();
        return self
            ->uploadChunks(content, thumbnail, chunknumForContent(content), chunknumForContent(thumbnail),
                           *reply.requestID, 0, progress)
            .map([result, progress](const std::string& finalName) {
              // The name from the last chunk's reply replaces the announced one; the MD5 stays.
              auto done = result;
              done.filename = finalName;
              if (progress) progress->sendCompleted();
              return done;
            });
      });
}

// Sends one chunk, then calls itself for the next. chunkID counts through both buffers, content
// first. With 8,193 and 100 bytes, chunks 0 and 1 carry 4,096 bytes each, chunk 2 carries 1 byte
// and chunk 3 the thumbnail's 100.
rx::Signal<std::string> KWFileClientManager::uploadChunks(platform::Bytes content, platform::Bytes thumbnail,
                                                          size_t contentChunks, size_t thumbnailChunks,
                                                          std::string requestID, size_t chunkID,
                                                          Progress progress) {
  const size_t total = contentChunks + thumbnailChunks;
  // Also catches a total of 0, which must not reach the division below.
  if (chunkID >= total) return rx::Signal<std::string>::error(uploadError("No chunk left to send."));
  // Counts the chunks finished before this one: four chunks report 0, 0.25, 0.5 and 0.75. The end
  // is told by completion, not by a 1.
  sendProgress(progress, static_cast<float>(chunkID) / static_cast<float>(total));
  const bool isContent = chunkID < contentChunks;
  const platform::Bytes& from = isContent ? content : thumbnail;
  // Offsets start again at 0 for the thumbnail: with 3 content chunks, chunk 3 gives (3 - 3) *
  // 4096 = 0.
  const size_t begin = (isContent ? chunkID : chunkID - contentChunks) * kChunkSize;
  // The counts come from the caller and may not fit the buffers. Without this check the unsigned
  // subtraction below could wrap round to a huge length.
  if (begin >= from.size()) return rx::Signal<std::string>::error(uploadError("No chunk left to send."));
  const size_t length = std::min(kChunkSize, from.size() - begin);
  platform::net::MultipartFormData form("KWFileClientManager");
  form.addField("requestID", requestID);
  form.addField("chunkID", std::to_string(chunkID));
  // The part name tells content from thumbnail, and the thumbnail's is the value announced in
  // "tn".
  form.addFile(isContent ? "file" : "_tn", " ", "image/jpeg",
               platform::Bytes(from.begin() + static_cast<std::ptrdiff_t>(begin),
                               from.begin() + static_cast<std::ptrdiff_t>(begin + length)));
  // A request id (or chunk) that would break the form apart is not sent.
  if (!form.isValid())
    return rx::Signal<std::string>::error(uploadError("The file server's reply is unreadable."));
  platform::net::URLRequest request(currentServerAddr() + "/upload");
  request.method = "POST";
  request.timeout = std::chrono::seconds(30);
  request.cachePolicy = platform::net::CachePolicy::ReloadIgnoringLocalCacheData;
  request.maxResponseBytes = 64 * 1024;
  request.freshConnection = true;
  // The header names the boundary used in the body, so both must come from the same form.
  request.setHeader("Content-Type", form.contentType());
  request.setBody(form.body());
  auto weak = platform::weakSelf(this);
  return fileClientManagerExchange(urlConnection_, std::move(request)).flattenMap([=](const Answer& answer) {
    using Names = rx::Signal<std::string>;
    auto reply = KWFileClientUploadPartResponseItem::itemFromData(answer.body, answer.status);
    if (reply.error) return Names::error(*reply.error);
    // Any chunk but the last needs a request id to go on, and a file name in its reply is ignored.
    // With a total of 4, chunk 3 is the last, as 3 + 1 is not below 4.
    if (chunkID + 1 < total) {
      if (!reply.requestID) return Names::error(uploadError("The file server gave no request id."));
      auto self = weak.lock();
      if (!self) return Names::empty();
      // The server may hand out a new request id with each reply.
      return self->uploadChunks(content, thumbnail, contentChunks, thumbnailChunks, *reply.requestID,
                                chunkID + 1, progress);
    }
    // Checked again although the announced name was valid, because this name is the one returned.
    if (!reply.filename || !isValidFileName(*reply.filename))
      return Names::error(uploadError("The file server gave no usable file name."));
    return Names::just(*reply.filename);
  });
}

// Uploads are merged and may finish in any order, so each result carries its input index. No items
// give one empty list, not an empty signal.
rx::Signal<std::vector<std::string>> KWFileClientManager::uploadImages(
    const std::vector<KWImageOrAsset>& items, KWImageOrAsset::AssetLoader loader) {
  using Pair = std::pair<size_t, std::string>;
  using Urls = std::vector<std::string>;
  if (items.empty()) return rx::Signal<Urls>::just({});
  auto weak = platform::weakSelf(this);
  std::vector<rx::Signal<Pair>> uploads;
  for (size_t index = 0; index < items.size(); ++index) {
    // A picture with no producer fails the whole call before the uploads are merged.
    auto producer = items[index].fullResolutionImage(loader);
    if (!producer) return rx::Signal<Urls>::error(KWErrorUtility::nilParamError());
    uploads.push_back(rx::toSignal(*producer).take(1).flattenMap([weak, index](const ImagePtr& picture) {
      auto self = weak.lock();
      if (!self || !picture) return rx::Signal<Pair>::error(KWErrorUtility::nilResultError());
      // This copy, not the original, goes to uploadImage, which applies its own transfer bounds to
      // it and also takes the thumbnail size from it.
      auto bounded = fitted(picture, KWImageSizes::optimalTransferSizeForSize(picture->size()));
      if (!bounded) return rx::Signal<Pair>::error(KWErrorUtility::nilResultError());
      return self->uploadImage(bounded, 6, 1).map([weak, index](const KWFileClientUploadItem& item) {
        // If the manager is gone the address stays empty; the filter below drops it and the count
        // check turns that into an error.
        auto me = weak.lock();
        return Pair{index, me ? me->downloadURLWithFileName(item.filename, false) : std::string()};
      });
    }));
  }
  // Copied now, because `items` is a reference and may be gone when the last upload ends.
  const size_t count = items.size();
  return rx::Signal<Pair>::merge(std::move(uploads))
      .collect()
      .flattenMap([count](const std::vector<Pair>& pairs) {
        // The map sorts by index: uploads that finish as 2, 0, 1 are read back as 0, 1, 2.
        std::map<size_t, std::string> byIndex;
        for (const auto& [index, url] : pairs)
          if (!url.empty()) byIndex[index] = url;
        // Every picture must have its URL: a shorter list would pair the
        // remaining URLs with the wrong pictures.
        if (byIndex.size() != count) return rx::Signal<Urls>::error(KWErrorUtility::nilResultError());
        Urls urls;
        for (auto& [index, url] : byIndex) urls.push_back(url);
        return rx::Signal<Urls>::just(std::move(urls));
      });
}

}  // namespace tolvan
