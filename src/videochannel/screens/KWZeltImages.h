#pragma once
// The shared image manager as the video channel's screens use it for
// pictures that are not one image view's own (the empty-schedule picture, the
// live-thumbnail shared by a carousel's pages): what it already holds, and a
// download whose image arrives on the main loop (nothing on failure).

#include <functional>
#include <memory>

#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"

namespace tolvan {

std::shared_ptr<platform::ui::Image> kwZeltCachedImage(const platform::URL& url);
void kwZeltLoadImage(const platform::URL& url,
                     std::function<void(std::shared_ptr<platform::ui::Image>)> done);

}  // namespace tolvan
