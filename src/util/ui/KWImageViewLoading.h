#pragma once
// Loading a remote image into an image view through the shared image
// manager, with URLs that failed before tried again. A view given another URL
// meanwhile keeps the newer one. Failed loads can be retried after a delay or
// when the network comes back, or replaced by a fallback image. Main loop only.

#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"
#include "platform/webimage/WebImageTypes.h"

namespace platform::net {
class Reachability;
}
namespace tolvan {

using KWImageCompletion = platform::webimage::WebImageCompletion;

// How a failed load is tried again.
enum KWImageRetryMechanism : unsigned {
  KWImageRetryAfterDelay = 0,     // the same URL again kKWImageRetryDelay later
  KWImageRetryWhenReachable = 1,  // the same URL again when the network next becomes reachable
  KWImageRetryNone = 2,           // any other value: no retry
};
inline constexpr platform::Duration kKWImageRetryDelay = std::chrono::seconds(60);

// Shows `placeholder` while loading; sets the image only while the view's
// image URL is still `url`; `completed` gets the loader's result.
void kw_setImageWithURLPlaceholderImageCompleted(const std::shared_ptr<platform::ui::ImageView>& view,
                                                 const std::optional<platform::URL>& url,
                                                 std::shared_ptr<platform::ui::Image> placeholder,
                                                 KWImageCompletion completed);
void kw_setImageWithURLPlaceholderImage(const std::shared_ptr<platform::ui::ImageView>& view,
                                        const std::optional<platform::URL>& url,
                                        std::shared_ptr<platform::ui::Image> placeholder);
// On an error logs "%@ KWImageCaching error: %@" and loads again by the
// mechanism, until a load succeeds. The view is held weakly; a retry does
// nothing once the view is gone or shows another URL.
void kw_setImageWithURLPlaceholderImageRetryMechanism(const std::shared_ptr<platform::ui::ImageView>& view,
                                                      const std::optional<platform::URL>& url,
                                                      std::shared_ptr<platform::ui::Image> placeholder,
                                                      unsigned retryMechanism);
// No placeholder; when the load ends without an image, the view shows what
// `getFailedImage` (when given) returns.
void kw_setImageWithURLGetFailedImage(const std::shared_ptr<platform::ui::ImageView>& view,
                                      const std::optional<platform::URL>& url,
                                      std::function<std::shared_ptr<platform::ui::Image>()> getFailedImage);

// The process-wide monitor of the internet connection, started on first use.
std::shared_ptr<platform::net::Reachability> kw_sharedReachability();

}  // namespace tolvan
