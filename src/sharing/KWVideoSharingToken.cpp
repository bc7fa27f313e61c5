/*
 * Archives the token as one string and restores it under the same key; a missing key gives an
 * empty token, not a failure.
 */
#include "sharing/KWVideoSharingToken.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {

KWVideoSharingToken::KWVideoSharingToken(platform::KeyedUnarchiver& coder)
    : token_(coder.decodeString("token").value_or("")) {}

void KWVideoSharingToken::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeString(token_, "token");
}

void KWVideoSharingToken::registerClass() {
  // The static runs the registration once, however many managers are built.
  static const bool registered = platform::registerArchivable<KWVideoSharingToken>("KWVideoSharingToken");
  (void)registered;
}

}  // namespace tolvan
