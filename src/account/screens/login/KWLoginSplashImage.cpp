/*
 * Fetches the launch picture by name from the shared images at each call.
 */
#include "account/screens/login/KWLoginSplashImage.h"

#include "platform/ui/ImageAssets.h"

namespace tolvan {

std::shared_ptr<platform::ui::Image> KWLoginSplashImage::image() {
  return platform::ui::ImageAssets::shared().named("LaunchScreen");
}

}  // namespace tolvan
