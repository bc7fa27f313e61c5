#pragma once
// How the forum's media views load a picture: through the image download and
// cache library (platform/webimage's shared manager) unless a test hands
// them another loader. `retryFailed` asks again for a URL that failed before.
// The completion runs on the main loop with the picture, or null.

#include <functional>
#include <memory>

#include "platform/foundation/URL.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

using KWForumImageLoader =
    std::function<void(const platform::URL& url, bool retryFailed,
                       std::function<void(std::shared_ptr<platform::ui::Image>)> done)>;

// The shared web image manager's loads.
KWForumImageLoader kwForumWebImageLoader();

}  // namespace tolvan
