#pragma once
// One image load of the image manager: a cache look-up, then a download and
// decode when the caches miss. It completes exactly once on the main loop;
// cancel() makes that the cancellation error and stops the download.
// Main loop only.

#include <memory>
#include <optional>

#include "platform/webimage/WebImageTypes.h"

namespace platform::net {
class URLSessionTask;
}

namespace platform::webimage {

class WebImageOperation {
 public:
  WebImageOperation(URL url, WebImageCompletion completion);
  ~WebImageOperation();
  WebImageOperation(const WebImageOperation&) = delete;
  WebImageOperation& operator=(const WebImageOperation&) = delete;

  const URL& url() const { return url_; }
  bool isCancelled() const { return cancelled_; }
  // Completed, cancelled included.
  bool isFinished() const { return !completion_; }

  // Stops the load; its completion runs later with the cancellation error.
  // After completion it does nothing.
  void cancel();

 private:
  friend class WebImageManager;
  // The completion, once: later calls get none.
  WebImageCompletion takeCompletion();
  // Runs the completion now, once; later calls do nothing.
  void finish(const std::shared_ptr<ui::Image>& image, const std::optional<Error>& error,
              ImageCacheType type);
  // Runs the completion on a later turn of the main loop.
  void finishLater(std::shared_ptr<ui::Image> image, std::optional<Error> error, ImageCacheType type);

  URL url_;
  WebImageCompletion completion_;
  bool cancelled_ = false;
  std::shared_ptr<net::URLSessionTask> task_;
};

}  // namespace platform::webimage
