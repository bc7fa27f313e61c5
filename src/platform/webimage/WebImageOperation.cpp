#include "platform/webimage/WebImageOperation.h"

#include "platform/foundation/RunLoop.h"
#include "platform/net/URLSessionTask.h"

namespace platform::webimage {

WebImageOperation::WebImageOperation(URL url, WebImageCompletion completion)
    : url_(std::move(url)), completion_(std::move(completion)) {
  // A caller without a completion still gets a load that can be finished once.
  if (!completion_) completion_ = [](auto&&...) {};
}

WebImageOperation::~WebImageOperation() = default;

void WebImageOperation::cancel() {
  if (isFinished()) return;
  cancelled_ = true;
  auto task = task_;
  // Completion first, so a session that reports the cancellation at once finds the load finished.
  finishLater(nullptr, Error::cancelled(), ImageCacheType::None);
  if (task) task->cancel();
}

WebImageCompletion WebImageOperation::takeCompletion() {
  auto completion = std::move(completion_);
  completion_ = nullptr;
  task_.reset();
  return completion;
}

void WebImageOperation::finish(const std::shared_ptr<ui::Image>& image, const std::optional<Error>& error,
                               ImageCacheType type) {
  if (auto completion = takeCompletion()) completion(image, error, type, url_);
}

void WebImageOperation::finishLater(std::shared_ptr<ui::Image> image, std::optional<Error> error,
                                    ImageCacheType type) {
  auto completion = takeCompletion();
  if (!completion) return;
  dispatchMain([completion = std::move(completion), image = std::move(image), error = std::move(error), type,
                url = url_] { completion(image, error, type, url); });
}

}  // namespace platform::webimage
