/*
 * Loads remote images into image views and settles what a view shows when a load succeeds, fails
 * or is overtaken by another. The plain, retrying and fallback entry points go through
 * kw_setImageWithURLPlaceholderImageCompleted and differ in the completion they hand it. Their
 * completions hold the view weakly and lock it on running, since it may be gone by then. The
 * retrying variant calls itself after a failure, so repeated failures form a chain of separate
 * loads.
 */
#include "util/ui/KWImageViewLoading.h"

#include "platform/foundation/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ImageView.h"
#include "platform/webimage/ImageViewWebImage.h"
#include "util/KWLog.h"
#include "util/ui/KWReachabilitySignals.h"

namespace tolvan {

using platform::ui::Image;
using platform::ui::ImageView;

namespace {

// A failure can be logged after its view is gone, so null gives "(null)"; a live view gives its
// class name and address, as in "<ImageView: 0x...>".
std::string describeView(const ImageView* view) {
  if (!view) return "(null)";
  std::string text = "<";
  text += view->className();
  text += ": ";
  text += logArgument(static_cast<const void*>(view));
  text += ">";
  return text;
}

}  // namespace

void kw_setImageWithURLPlaceholderImageCompleted(const std::shared_ptr<ImageView>& view,
                                                 const std::optional<platform::URL>& url,
                                                 std::shared_ptr<Image> placeholder,
                                                 KWImageCompletion completed) {
  std::weak_ptr<ImageView> weakView = view;
  // WebImageRetryFailed makes a URL that failed before eligible again; the retries below load the
  // same URL and depend on it.
  platform::webimage::setImageWithURL(
      view, url, std::move(placeholder), platform::webimage::WebImageRetryFailed,
      [weakView, completed](const std::shared_ptr<Image>& image, const std::optional<platform::Error>& error,
                            platform::webimage::ImageCacheType type,
                            const std::optional<platform::URL>& loaded) {
        auto view = weakView.lock();
        // A reused view may have been given another URL since this load began.
        if (view && image && platform::webimage::imageURL(*view) == loaded) view->setImage(image);
        // Runs even when the view is gone or shows another URL, so a completion that touches the
        // view must check it itself.
        if (completed) completed(image, error, type, loaded);
      });
}

void kw_setImageWithURLPlaceholderImage(const std::shared_ptr<ImageView>& view,
                                        const std::optional<platform::URL>& url,
                                        std::shared_ptr<Image> placeholder) {
  kw_setImageWithURLPlaceholderImageCompleted(view, url, std::move(placeholder), {});
}

void kw_setImageWithURLPlaceholderImageRetryMechanism(const std::shared_ptr<ImageView>& view,
                                                      const std::optional<platform::URL>& url,
                                                      std::shared_ptr<Image> placeholder,
                                                      unsigned retryMechanism) {
  std::weak_ptr<ImageView> weakView = view;
  // The placeholder is copied here, not moved: the completion captures it for later attempts, and
  // argument evaluation order is unspecified, so a move could leave the capture empty.
  kw_setImageWithURLPlaceholderImageCompleted(
      view, url, placeholder,
      [weakView, url, placeholder, retryMechanism](
          const std::shared_ptr<Image>&, const std::optional<platform::Error>& error,
          platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
        // Cancelled means a newer load replaced this one on the view: nothing to retry.
        if (!error || error->isCancelled()) return;
        auto view = weakView.lock();
        KWLog::KWLogInfoSelf(KWLogSource::instance("ImageView", view.get()),
                             "kw_setImageWithURL:placeholderImage:retryMechanism:", KWLogLevelError,
                             "%@ KWImageCaching error: %@", describeView(view.get()), *error);
        auto retry = [weakView, url, placeholder, retryMechanism] {
          auto view = weakView.lock();
          // A view showing another URL by now must not be taken back to this one.
          if (!view || platform::webimage::imageURL(*view) != url) return;
          kw_setImageWithURLPlaceholderImageRetryMechanism(view, url, placeholder, retryMechanism);
        };
        switch (retryMechanism) {
          case KWImageRetryAfterDelay:
            platform::dispatchMainAfter(kKWImageRetryDelay, retry);
            break;
          case KWImageRetryWhenReachable:
            // take(1) gives one retry per failure; if that retry fails too, its own completion
            // subscribes again.
            didReachNetwork(kw_sharedReachability())
                .take(1)
                .subscribeNext([retry](bool) { retry(); })
                .detach();
            break;
          default:
            break;
        }
      });
}

void kw_setImageWithURLGetFailedImage(const std::shared_ptr<ImageView>& view,
                                      const std::optional<platform::URL>& url,
                                      std::function<std::shared_ptr<Image>()> getFailedImage) {
  std::weak_ptr<ImageView> weakView = view;
  kw_setImageWithURLPlaceholderImageCompleted(
      view, url, nullptr,
      [weakView, getFailedImage](const std::shared_ptr<Image>& image,
                                 const std::optional<platform::Error>& error,
                                 platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
        // A load that ends with neither an image nor an error also goes on to the fallback.
        if (image && !error) return;
        // A cancelled load was replaced by a newer one, whose image must stay.
        if (error && error->isCancelled()) return;
        auto view = weakView.lock();
        // getFailedImage is called only at this point, with the view still alive, so a successful
        // load never asks for the fallback.
        if (view && getFailedImage) view->setImage(getFailedImage());
      });
}

// didReachNetwork finds its subject by monitor address, so handing out the one shared monitor lets
// waiting retries share a subject.
std::shared_ptr<platform::net::Reachability> kw_sharedReachability() {
  return platform::net::Reachability::shared();
}

}  // namespace tolvan
