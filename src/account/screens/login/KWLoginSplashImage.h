#pragma once
// The launch image the login screen's entrance fades away: the app's launch
// screen picture ("LaunchScreen" among the images), or none.

#include <memory>

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWLoginSplashImage {
 public:
  static std::shared_ptr<platform::ui::Image> image();
};

}  // namespace tolvan
