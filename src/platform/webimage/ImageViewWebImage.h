#pragma once
// Loading a remote image into an image view through an image manager. Each
// view has at most one running load: starting another cancels it. The view
// remembers the URL it was last asked to show (its image URL), shows the
// placeholder while loading and the image when it arrives, unless a newer
// load has started on it since. Main loop only.

#include <memory>
#include <optional>

#include "platform/ui/Forward.h"
#include "platform/webimage/WebImageTypes.h"

namespace platform::webimage {

class WebImageManager;

// `url` nullopt: the placeholder is shown and `completed` gets
// kWebImageErrorNilURL. `manager` null: the shared manager.
void setImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::optional<URL>& url,
                     std::shared_ptr<ui::Image> placeholder, WebImageOptions options = WebImageNoOptions,
                     WebImageCompletion completed = {}, std::shared_ptr<WebImageManager> manager = nullptr);

// The URL the view was last asked to load; nullopt when none (or nil).
std::optional<URL> imageURL(const ui::ImageView& view);

// Cancels the view's running load (its completion gets the cancellation error).
void cancelCurrentImageLoad(const ui::ImageView& view);

}  // namespace platform::webimage
