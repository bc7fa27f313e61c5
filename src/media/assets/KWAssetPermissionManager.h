#pragma once
// Camera and photo-library access (the hub's managerAssetPermission): reads
// the platform's current states (no state of its own) and asks the person
// when nobody has yet. Every answer reaches its caller on the main loop.
// Restricted access counts as refused for both (the person cannot grant
// it), as do denied and limited photo access.

#include <functional>
#include <optional>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "platform/foundation/Error.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWAssetPermissionManager : public KWManager, public KWNonSessionManager {
 public:
  using Completion = std::function<void(bool granted, const std::optional<platform::Error>& error)>;

  explicit KWAssetPermissionManager(KWClientStream& stream) : KWManager(stream, "KWAssetPermissionManager") {}

  // Not refused yet: authorised, or not asked (the request will ask).
  static bool hasAccessPermissionForCamera();
  // Full photo access only.
  static bool hasAccessPermissionForPhoto();
  // The error argument is always empty.
  static void requestCameraPermissionOnCompletion(Completion completion);
  static void requestPhotoPermissionOnCompletion(std::function<void(bool granted)> completion);
  // One empty value when permitted, else the user-cancelled error.
  static rx::Signal<rx::Unit> requestCameraPermissionIfNeeded();
  static rx::Signal<rx::Unit> requestPhotosPermissionIfNeeded();

  // The person refused the photo library before (not restricted, which is
  // the device's rule): the app's no-access view offers to allow it here,
  // for a desktop has no system settings page to send them to.
  static bool canAllowPhotoAccessInApp();
  // The person allowed it there: the library is theirs to read from now on.
  static void allowPhotoAccessInApp();
};

}  // namespace tolvan
