#pragma once
// Pictures of the live pages through the shared image manager: the address
// of a picture text (http or https only), a download whose image arrives on
// the main loop (failed addresses are tried again; nothing on failure), and
// one as a signal producer.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"
#include "rx/SignalProducer.h"

namespace tolvan {

std::optional<platform::URL> liveImageURL(const std::string& text);
void loadLiveImage(const platform::URL& url,
                   std::function<void(const std::shared_ptr<platform::ui::Image>&)> done);
// Fails when there is no image manager.
rx::SignalProducer<std::shared_ptr<platform::ui::Image>> liveImageProducer(const platform::URL& url);

}  // namespace tolvan
