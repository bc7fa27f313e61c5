#pragma once
// What the app shares to Facebook. A share item turns itself into the share
// dialog's content (`toFacebookShareContent`) and, for the fallback when the
// Facebook app is not installed, into one link content (a photo is first
// uploaded to the app's file server and its download address shared). The
// base item shares nothing: both conversions give none.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/facebook/FBShareDialog.h"
#include "rx/Signal.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

// Uploads a picture for a link share and sends its download address.
using KWFBShareUploader = std::function<rx::Signal<std::string>(std::shared_ptr<platform::ui::Image>)>;

class KWFBShareItem {
 public:
  virtual ~KWFBShareItem() = default;
  // Whether the item can be shared at all.
  virtual bool conformsToFBSharing() const { return false; }
  virtual std::optional<platform::facebook::FBShareContent> toFacebookShareContent() const {
    return std::nullopt;
  }
  // One link content, then completion.
  virtual rx::Signal<platform::facebook::FBShareLinkContent> toFacebookLinkContent(
      const KWFBShareUploader& /*upload*/) const {
    return rx::Signal<platform::facebook::FBShareLinkContent>::empty();
  }
};

}  // namespace tolvan
