#pragma once
// The Facebook share of a QR code, which the QR code screen offers: the
// sharing subsystem's Facebook share manager implements it and its module
// provides it. Low in the order, with media's value types, so that the
// sharing subsystem can implement it; a hub without it shows the share's
// failure.

#include <cstdint>
#include <string>

#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWQRCodeFacebookShare {
 public:
  virtual ~KWQRCodeFacebookShare() = default;
  // Shares a code's picture link (`imageURL`) and page (`contentURL`) to
  // Facebook from `from`: one value (shared or cancelled), or an error.
  virtual rx::Signal<rx::Unit> shareQRCodeToFacebook(const std::string& imageURL,
                                                     const std::string& contentURL, int32_t shareType,
                                                     platform::ui::ViewController& from) = 0;
};

}  // namespace tolvan
