#pragma once
// The icon of a label row: nothing, an image, or a URL loaded in the background.

#include <memory>
#include <optional>

#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"

namespace tolvan {

struct KWElementIcon {
  std::shared_ptr<platform::ui::Image> image;
  std::optional<platform::URL> url;

  KWElementIcon() = default;
  KWElementIcon(std::shared_ptr<platform::ui::Image> i)
      : image(std::move(i)) {}                           // NOLINT: an image is an icon
  KWElementIcon(platform::URL u) : url(std::move(u)) {}  // NOLINT: so is a URL
  bool isNil() const { return !image && !url; }
  bool operator==(const KWElementIcon& o) const { return image == o.image && url == o.url; }
};

}  // namespace tolvan
