#pragma once
// What forwarding an image needs beyond the media share: whether the file
// server still has the file (an HTTP HEAD of its URL), and loading the
// picture the image download library cached for a URL (failed loads retried).

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWImageForwardChecks {
 public:
  virtual ~KWImageForwardChecks() = default;
  // One value when the server answers with success; fails otherwise.
  virtual rx::Signal<rx::Unit> headRequest(const std::string& url) = 0;
  // One value, null when nothing could be loaded.
  virtual rx::Signal<std::shared_ptr<platform::ui::Image>> loadCachedImage(const std::string& url) = 0;
};

}  // namespace tolvan
