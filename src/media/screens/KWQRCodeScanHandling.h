#pragma once
// What a screen that opened the QR scanner does with a scanned text: an
// empty text is an invalid code; the screen's detect block (when it has one)
// sees every other text; a user's code of the app's own form, when the
// screen takes user codes, opens the profile (a group's code its chat) and
// then takes the scanner out of its stack; anything else (another app's
// code, a web address, a login code, a type the screen does not take, a
// code whose screen cannot be opened) is an unknown code. The scanner shows
// those prompts, and scanning resumes with their OK: a group code that
// opens nothing is prompted rather than leaving the scanner stopped.

#include <functional>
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
  // `enabledCodeTypes`: the types the screen takes (none: every type; an
  // empty set: no type). `detectBlock`: told every non-empty text first.
  static platform::Subscription didDetectValidQRCode(
      const std::string& text, KWQRCodeScannerViewController& scanner,
      const std::shared_ptr<KWQRCodeManager>& manager,
      const std::optional<std::set<int64_t>>& enabledCodeTypes = {},
      const std::function<void(const std::string&)>& detectBlock = {});
};

}  // namespace tolvan
