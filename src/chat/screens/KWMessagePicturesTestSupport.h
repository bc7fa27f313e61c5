#pragma once
// Test-only: a picture's download as the test lists and the message list's
// benchmark have it, through the image download library, answering nothing
// for an address that does not parse. No test framework: benchmarks use it.

#include <memory>
#include <optional>
#include <string>

#include "chat/screens/KWMessagePictures.h"
#include "platform/foundation/URL.h"
#include "platform/webimage/WebImageManager.h"

namespace tolvan::testing {

inline void kwLoadTestImage(const std::string& url, KWMessagePictures::Done done) {
  auto parsed = platform::URL::parse(url);
  if (!parsed) return done(nullptr);
  platform::webimage::WebImageManager::shared()->loadImage(
      *parsed, platform::webimage::WebImageRetryFailed,
      [done](const std::shared_ptr<platform::ui::Image>& image, const std::optional<platform::Error>&,
             platform::webimage::ImageCacheType, const std::optional<platform::URL>&) { done(image); });
}

}  // namespace tolvan::testing
