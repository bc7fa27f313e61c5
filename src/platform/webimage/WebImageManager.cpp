/*
 * Takes a load from the cache lookup through download and background decoding to storing the
 * picture, with an operation object carrying the completion along. The operation stays in the
 * running list from the lookup until it succeeds, fails or is cancelled. Each asynchronous step
 * holds the manager weakly and, on return, checks first that the manager still exists and then
 * that the operation has not finished meanwhile. Keys of URLs that failed for a lasting reason are
 * kept, and a later success removes them.
 */
#include "platform/webimage/WebImageManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/URLSession.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageOperation.h"

namespace platform::webimage {
namespace {

// The shared manager's loads wait on the main loop's tasks, timers and
// sockets; a reset of the loop (between tests) drops those, so the loads
// could never end and the manager would count them running for good. The
// reset cancels them with it.
std::shared_ptr<WebImageManager>& sharedSlot() {
  // The slot is made once and never destroyed, so the hook's pointer to it stays valid. The hook
  // reads the slot when the reset happens and so reaches whichever manager is set by then.
  static auto* slot = [] {
    auto* made = new std::shared_ptr<WebImageManager>();
    RunLoop::main().addResetHook([made] {
      if (*made) (*made)->cancelAll();
    });
    return made;
  }();
  return *slot;
}

// Errors that say nothing about the URL itself: the next load may well work.
bool isTransient(const Error& error) {
  // The domain is compared as well, because the same code number may mean something else in
  // another domain.
  return error.domain() == kURLErrorDomain &&
         (error.code() == kURLErrorCancelled || error.code() == kURLErrorTimedOut ||
          error.code() == kURLErrorNotConnectedToInternet);
}

// Carries the result from the decoding queue to the main loop; a null image means that the error
// tells why.
struct Decoded {
  std::shared_ptr<ui::Image> image;
  Error error;
};

}  // namespace

std::shared_ptr<WebImageManager> WebImageManager::shared() {
  auto& slot = sharedSlot();
  // An empty slot is filled on demand, so after setShared(nullptr) the next call here makes a
  // fresh default manager.
  if (!slot) slot = create(std::make_shared<ImageCache>());
  return slot;
}

void WebImageManager::setShared(std::shared_ptr<WebImageManager> manager) {
  sharedSlot() = std::move(manager);
}

std::shared_ptr<WebImageManager> WebImageManager::create(std::shared_ptr<ImageCache> cache,
                                                         net::URLSession* session) {
  // The constructor is private, which std::make_shared could not call.
  return std::shared_ptr<WebImageManager>(new WebImageManager(std::move(cache), session));
}

WebImageManager::WebImageManager(std::shared_ptr<ImageCache> cache, net::URLSession* session)
    : cache_(std::move(cache)), session_(session), decoder_("com.tolvan.webimage.decode") {}

WebImageManager::~WebImageManager() = default;

std::string WebImageManager::cacheKeyForURL(const URL& url) const {
  return url.absoluteString();
}

bool WebImageManager::isFailedURL(const URL& url) const {
  return failedURLs_.count(cacheKeyForURL(url)) != 0;
}

bool WebImageManager::isRunning() const {
  return !running_.empty();
}

std::shared_ptr<WebImageOperation> WebImageManager::loadImage(const URL& url, WebImageOptions options,
                                                              WebImageCompletion completed,
                                                              WebImageProgress progress,
                                                              WebImageDrawSize drawSize) {
  TOLVAN_ASSERT_MAIN();
  auto op = std::make_shared<WebImageOperation>(url, std::move(completed));
  const std::string key = cacheKeyForURL(url);
  // A refused load never enters the running list, so nothing has to forget it. It still gets its
  // completion through finishLater, after the caller has the operation in hand.
  if (!(options & WebImageRetryFailed) && failedURLs_.count(key)) {
    op->finishLater(nullptr, Error(kWebImageErrorDomain, kWebImageErrorFailedBefore), ImageCacheType::None);
    return op;
  }
  // This reference keeps the load going when the caller drops the returned operation; forget()
  // releases it.
  running_.push_back(op);
  if (!cache_) {
    download(op, options, drawSize, std::move(progress));
    return op;
  }
  // The lookup must not keep the manager alive. If the manager is gone when the answer comes, the
  // operation ends as cancelled and its caller still hears of it.
  std::weak_ptr<WebImageManager> weakSelf = platform::weakSelf(this);
  cache_->queryDiskCache(
      key,
      [weakSelf, op, options, drawSize, progress = std::move(progress)](std::shared_ptr<ui::Image> image,
                                                                        ImageCacheType type) mutable {
        auto self = weakSelf.lock();
        if (!self) return op->finish(nullptr, Error::cancelled(), ImageCacheType::None);
        // Cancelled during the lookup: the completion is already taken care of, so the operation
        // just leaves the running list and no download starts.
        if (op->isFinished()) return self->forget(op.get());
        if (image) {
          // Forgotten before it is finished, so that a completion asking isRunning() does not
          // count its own load.
          self->forget(op.get());
          return op->finish(image, std::nullopt, type);
        }
        self->download(op, options, drawSize, std::move(progress));
      },
      drawSize);
  return op;
}

void WebImageManager::download(const std::shared_ptr<WebImageOperation>& op, WebImageOptions options,
                               WebImageDrawSize drawSize, WebImageProgress progress) {
  net::URLSession& session = session_ ? *session_ : net::URLSession::shared();
  std::weak_ptr<WebImageManager> weakSelf = platform::weakSelf(this);
  op->task_ = session.dataTask(net::URLRequest(op->url().absoluteString()), [weakSelf, op, options, drawSize](
                                                                                const std::optional<
                                                                                    net::HTTPURLResponse>&
                                                                                    response,
                                                                                const Bytes& body,
                                                                                const std::optional<Error>&
                                                                                    error) {
    auto self = weakSelf.lock();
    if (!self) return op->finish(nullptr, Error::cancelled(), ImageCacheType::None);
    if (op->isFinished()) return self->forget(op.get());
    if (error) return self->fail(op, *error);
    // Without a response the status is 0, which falls outside 200 to 299 and fails as a bad
    // status.
    const int status = response ? response->statusCode : 0;
    if (status < 200 || status > 299) {
      return self->fail(op, Error(kWebImageErrorDomain, kWebImageErrorBadStatus, {{"statusCode", status}}));
    }
    if (body.empty()) return self->fail(op, Error(kWebImageErrorDomain, kWebImageErrorEmptyBody));
    self->decode(op, options, drawSize, body);
  });
  if (progress) {
    // The handler is stored in the task that the operation owns, so a strong reference here would
    // make a cycle.
    std::weak_ptr<WebImageOperation> weakOp = op;
    op->task_->setProgressHandler(
        [weakOp, progress = std::move(progress)](int64_t received, int64_t expected) {
          auto o = weakOp.lock();
          if (o && !o->isFinished()) progress(received, expected);
        });
  }
  // Started last, once the progress handler is in place, so that no early progress is missed.
  op->task_->resume();
}

void WebImageManager::decode(const std::shared_ptr<WebImageOperation>& op, WebImageOptions options,
                             WebImageDrawSize drawSize, Bytes body) {
  // Shared by both steps: the queue reads the bytes to decode them, and the main loop moves them
  // on to the cache after that has ended.
  auto bytes = std::make_shared<Bytes>(std::move(body));
  std::weak_ptr<WebImageManager> weakSelf = platform::weakSelf(this);
  decoder_.asyncThenMain<Decoded>(
      [bytes, drawSize] {
        Decoded d;
        d.image = ImageCache::decodeForDrawSize(*bytes, drawSize, &d.error);
        return d;
      },
      [weakSelf, op, options, drawSize, bytes](Decoded d) {
        auto self = weakSelf.lock();
        if (!self) return op->finish(nullptr, Error::cancelled(), ImageCacheType::None);
        if (op->isFinished()) return self->forget(op.get());
        if (!d.image) return self->fail(op, d.error);
        self->succeed(op, options, drawSize, d.image, std::move(*bytes));
      });
}

void WebImageManager::fail(const std::shared_ptr<WebImageOperation>& op, const Error& error) {
  // A 404 is remembered and blocks later loads without WebImageRetryFailed; a timeout is not, so
  // the next load tries the network again.
  if (!isTransient(error)) failedURLs_.insert(cacheKeyForURL(op->url()));
  forget(op.get());
  op->finish(nullptr, error, ImageCacheType::None);
}

void WebImageManager::succeed(const std::shared_ptr<WebImageOperation>& op, WebImageOptions options,
                              WebImageDrawSize drawSize, const std::shared_ptr<ui::Image>& image,
                              Bytes body) {
  const std::string key = cacheKeyForURL(op->url());
  // A retry that worked lifts the block, so later loads need no retry option.
  failedURLs_.erase(key);
  if (cache_) {
    // The file as it came goes to disk under the URL's key; a picture kept
    // for a draw size is in memory under a key of its own.
    if (drawSize.hasArea()) {
      cache_->storeImageInMemory(image, ImageCache::memoryKey(key, drawSize));
      if (!(options & WebImageCacheMemoryOnly)) cache_->storeImage(image, std::move(body), key, true, false);
    } else {
      cache_->storeImage(image, std::move(body), key, !(options & WebImageCacheMemoryOnly));
    }
  }
  forget(op.get());
  // The type None tells the caller that the picture came from the network, not from memory or
  // disk.
  op->finish(image, std::nullopt, ImageCacheType::None);
}

void WebImageManager::forget(const WebImageOperation* op) {
  // Does nothing when the operation is no longer listed, as after cancelAll().
  std::erase_if(running_, [op](const auto& o) { return o.get() == op; });
}

void WebImageManager::saveImageToCache(const std::shared_ptr<ui::Image>& image, const URL& url) {
  // There is no downloaded file to pass on here, hence the empty body.
  if (cache_ && image) cache_->storeImage(image, std::nullopt, cacheKeyForURL(url));
}

void WebImageManager::cancelAll() {
  // The list is moved out first, so that whatever a cancel sets off cannot change the vector being
  // walked.
  auto running = std::move(running_);
  running_.clear();
  for (auto& op : running) op->cancel();
}

}  // namespace platform::webimage
