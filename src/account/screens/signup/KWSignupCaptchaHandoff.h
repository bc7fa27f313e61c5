#pragma once
// The captcha screen a sign-up step opened when the service demanded one.
// The first demand pushes it on the step's stack and passes every answer on
// to the step; a further demand means the answer was wrong: the error is
// said over the captcha screen and a new picture loads. The step forgets it
// when it is visible again, and an error alert on the step takes it away.

#include <functional>
#include <memory>
#include <string>

#include "rx/Signal.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

class KWCaptchaViewController;

class KWSignupCaptchaHandoff {
 public:
  using Submit = std::function<void(KWCaptchaViewController& screen)>;

  // `step`'s stack gets the captcha screen (answers go to `submit`), or the
  // open one says the answer was wrong and shows a new picture.
  void demand(platform::ui::ViewController& step, Submit submit);
  std::shared_ptr<KWCaptchaViewController> screen() const { return screen_.lock(); }
  void hideHud();
  void forget() { screen_.reset(); }
  // Takes the open captcha screen off `step`'s stack.
  void pop(platform::ui::ViewController& step);
  // The error alert on `step`, back from the captcha screen when it is open.
  void showErrorOn(platform::ui::ViewController& step, const std::string& text);

 private:
  std::weak_ptr<KWCaptchaViewController> screen_;
  rx::Subscription submissions_;
};

}  // namespace tolvan
