#pragma once
// The image manager: loads an image by URL from its cache or, on a miss,
// downloads it through a URL session, decodes it in the background and keeps
// it in the cache under the URL's key. URLs whose load failed are remembered;
// a later load of such a URL fails at once unless it asks to retry
// (WebImageRetryFailed). Completions run on the main loop. Main loop only.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/webimage/WebImageTypes.h"

namespace platform::net {
class URLSession;
}

namespace platform::webimage {

class ImageCache;
class WebImageOperation;

class WebImageManager : public std::enable_shared_from_this<WebImageManager> {
 public:
  // The process-wide manager (made on first use with a default cache and the
  // shared URL session) unless one was set.
  static std::shared_ptr<WebImageManager> shared();
  static void setShared(std::shared_ptr<WebImageManager> manager);

  // `cache` null: a manager that caches nothing. `session` null: the shared
  // URL session; otherwise it must outlive the manager.
  static std::shared_ptr<WebImageManager> create(std::shared_ptr<ImageCache> cache,
                                                 net::URLSession* session = nullptr);
  ~WebImageManager();

  const std::shared_ptr<ImageCache>& imageCache() const { return cache_; }
  // The cache key of a URL: its text.
  std::string cacheKeyForURL(const URL& url) const;

  // Starts a load; the returned operation may be dropped (the load goes on)
  // or cancelled. `progress`, when given, follows the download.
  // With a draw size, the picture is kept no larger than it is drawn (WebImageDrawSize).
  std::shared_ptr<WebImageOperation> loadImage(const URL& url, WebImageOptions options,
                                               WebImageCompletion completed, WebImageProgress progress = {},
                                               WebImageDrawSize drawSize = {});
  // Keeps an image for a URL in memory and on disk, as if it had been downloaded.
  void saveImageToCache(const std::shared_ptr<ui::Image>& image, const URL& url);

  bool isFailedURL(const URL& url) const;
  // Cancels every running load.
  void cancelAll();
  bool isRunning() const;

 private:
  WebImageManager(std::shared_ptr<ImageCache> cache, net::URLSession* session);
  void download(const std::shared_ptr<WebImageOperation>& op, WebImageOptions options,
                WebImageDrawSize drawSize, WebImageProgress progress);
  void decode(const std::shared_ptr<WebImageOperation>& op, WebImageOptions options,
              WebImageDrawSize drawSize, Bytes body);
  void fail(const std::shared_ptr<WebImageOperation>& op, const Error& error);
  void succeed(const std::shared_ptr<WebImageOperation>& op, WebImageOptions options,
               WebImageDrawSize drawSize, const std::shared_ptr<ui::Image>& image, Bytes body);
  void forget(const WebImageOperation* op);

  std::shared_ptr<ImageCache> cache_;
  net::URLSession* session_;
  std::set<std::string> failedURLs_;
  std::vector<std::shared_ptr<WebImageOperation>> running_;
  SerialQueue decoder_;
};

}  // namespace platform::webimage
