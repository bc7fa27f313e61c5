#pragma once
// The login screens' services of the account screens' tests: each step is
// recorded in `calls` ("launch", "guest", "cancel", "connect",
// "setUsernamePassword", "choose", "upload" for the picture `avatar`,
// "upload?" for another); the addresses are the members', the chooser
// answers `avatar` (nothing without one) and an upload fails while
// `uploadFails`.

#include <memory>
#include <string>
#include <vector>

#include "account/screens/login/KWLoginScreenServices.h"
#include "platform/foundation/Error.h"
#include "platform/ui/Image.h"

namespace tolvan::testing {

class KWTestLoginScreenServices : public KWLoginScreenServices {
 public:
  void launchKW() override { calls.push_back("launch"); }
  void clearAuthorizationUserCancel() override { calls.push_back("cancel"); }
  void launchAsGuest() override { calls.push_back("guest"); }
  std::string emailSignupURL() override { return emailSignup; }
  std::string forgotPasswordURL() override { return forgotPassword; }
  void navigateToFBConnect() override { calls.push_back("connect"); }
  void navigateToSetUsernamePassword() override { calls.push_back("setUsernamePassword"); }
  rx::Signal<std::shared_ptr<platform::ui::Image>> chooseAvatar(platform::ui::ViewController&) override {
    calls.push_back("choose");
    return avatar ? rx::Signal<std::shared_ptr<platform::ui::Image>>::just(avatar)
                  : rx::Signal<std::shared_ptr<platform::ui::Image>>::empty();
  }
  rx::Signal<rx::Unit> uploadAvatar(std::shared_ptr<platform::ui::Image> image) override {
    calls.push_back(image == avatar ? "upload" : "upload?");
    return uploadFails ? rx::Signal<rx::Unit>::error(platform::Error("test", 1))
                       : rx::Signal<rx::Unit>::just(rx::Unit());
  }

  std::vector<std::string> calls;
  std::string emailSignup;
  std::string forgotPassword;
  std::shared_ptr<platform::ui::Image> avatar;
  bool uploadFails = false;
};

}  // namespace tolvan::testing
