#include "media/assets/KWAssetPermissionManager.h"

#include "platform/photos/PhotoLibrary.h"

namespace tolvan {

void KWAssetPermissionManager::requestPhotoPermissionOnCompletion(std::function<void(bool)> completion) {
  platform::photos::PhotoLibrary::shared().requestAuthorization(
      [completion = std::move(completion)](platform::photos::PhotoAuthorizationStatus status) {
        if (completion) completion(status == platform::photos::PhotoAuthorizationStatus::Authorized);
      });
}

}  // namespace tolvan
