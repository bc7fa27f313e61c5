/*
 * Answers permission questions straight from the shared camera device and photo library, so each
 * call sees the state of that moment. The callback requests turn a platform status into a yes or
 * no. The signal forms put a check in front of them: a passing check answers at once, a failing
 * one goes on to the request, and its refusal becomes an error.
 */
#include "media/assets/KWAssetPermissionManager.h"

#include "platform/foundation/RunLoop.h"
#include "platform/media/CaptureDevice.h"
#include "platform/photos/PhotoLibrary.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

using platform::media::CaptureAuthorizationStatus;
using platform::photos::PhotoAuthorizationStatus;

bool KWAssetPermissionManager::hasAccessPermissionForCamera() {
  const auto s = platform::media::CaptureDevice::shared().authorizationStatus();
  return s == CaptureAuthorizationStatus::Authorized || s == CaptureAuthorizationStatus::NotDetermined;
}

bool KWAssetPermissionManager::hasAccessPermissionForPhoto() {
  return platform::photos::PhotoLibrary::shared().authorizationStatus() ==
         PhotoAuthorizationStatus::Authorized;
}

bool KWAssetPermissionManager::canAllowPhotoAccessInApp() {
  return platform::photos::PhotoLibrary::shared().authorizationStatus() == PhotoAuthorizationStatus::Denied;
}

// Only a denied state is changed. Restricted, limited and undetermined access stay as they are, so
// calling this without checking first does nothing in those cases.
void KWAssetPermissionManager::allowPhotoAccessInApp() {
  if (canAllowPhotoAccessInApp())
    platform::photos::PhotoLibrary::shared().setAuthorizationStatus(PhotoAuthorizationStatus::Authorized);
}

void KWAssetPermissionManager::requestCameraPermissionOnCompletion(Completion completion) {
  auto& camera = platform::media::CaptureDevice::shared();
  const auto status = camera.authorizationStatus();
  if (status == CaptureAuthorizationStatus::NotDetermined) {
    camera.requestAccess([completion](bool granted) {
      if (completion) completion(granted, std::nullopt);
    });
    // The prompt's callback has taken over the completion. Falling through would call it a second
    // time, with a refusal, before the person has answered.
    return;
  }
  // A restricted camera cannot be used whatever the person would answer.
  if (completion) completion(status == CaptureAuthorizationStatus::Authorized, std::nullopt);
}

void KWAssetPermissionManager::requestPhotoPermissionOnCompletion(std::function<void(bool)> completion) {
  // The library answers on the main loop, also after its prompt.
  platform::photos::PhotoLibrary::shared().requestAuthorization(
      [completion](PhotoAuthorizationStatus status) {
        if (completion) completion(status == PhotoAuthorizationStatus::Authorized);
      });
}

namespace {

rx::Signal<rx::Unit> permissionSignal(bool (*has)(), void (*request)(std::function<void(bool)>)) {
  return rx::Signal<rx::Unit>::create([has, request](const rx::Subscriber<rx::Unit>& sub) {
    if (has()) {
      sub.sendNext(rx::Unit{});
      sub.sendCompleted();
      return rx::Disposable();
    }
    request([sub](bool granted) {
      if (!granted) return sub.sendError(KWErrorUtility::userCancelledError());
      sub.sendNext(rx::Unit{});
      sub.sendCompleted();
    });
    // Nothing to dispose of: dropping the subscription does not withdraw a request already made.
    return rx::Disposable();
  });
}

}  // namespace

rx::Signal<rx::Unit> KWAssetPermissionManager::requestCameraPermissionIfNeeded() {
  // The camera check also passes while undetermined, so the request is reached only for a denied
  // or restricted camera, which it refuses without a prompt. The photo check fails while
  // undetermined, so that signal does lead to the prompt.
  return permissionSignal(&hasAccessPermissionForCamera, [](std::function<void(bool)> done) {
    requestCameraPermissionOnCompletion(
        [done](bool granted, const std::optional<platform::Error>&) { done(granted); });
  });
}

rx::Signal<rx::Unit> KWAssetPermissionManager::requestPhotosPermissionIfNeeded() {
  return permissionSignal(&hasAccessPermissionForPhoto, &requestPhotoPermissionOnCompletion);
}

}  // namespace tolvan
