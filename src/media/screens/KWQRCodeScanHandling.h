#pragma once
// What a screen that opened the QR scanner does with a scanned text: an
// empty text is an invalid code; a user's code of the app's own form opens
// the profile and then takes the scanner out of its stack; anything else
// (another app's code, a web address, a group's or a login code, a type the
// screen does not take) is an unknown code. The scanner shows those prompts.

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/foundation/Disposable.h"

namespace tolvan {

class KWQRCodeManager;
class KWQRCodeScannerViewController;

class KWQRCodeScanHandling {
 public:
  // `enabledCodeTypes`: the types the screen takes (none: every type).
  static platform::Subscription didDetectValidQRCode(
      const std::string& text, KWQRCodeScannerViewController& scanner,
      const std::shared_ptr<KWQRCodeManager>& manager,
      const std::optional<std::set<int64_t>>& enabledCodeTypes = {});
};

}  // namespace tolvan
