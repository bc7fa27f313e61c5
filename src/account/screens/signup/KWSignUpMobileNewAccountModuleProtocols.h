#pragma once
// The roles of the new-account step.

#include <memory>
#include <string>

#include <functional>

#include "platform/ui/Forward.h"

namespace tolvan {

class KWSignUpMobileNewAccountModuleUserInterfaceProtocol {
 public:
  virtual ~KWSignUpMobileNewAccountModuleUserInterfaceProtocol() = default;
  virtual void viewHudShowLoadingInView() = 0;
  virtual void viewHudHideInView() = 0;
  // The avatar the user chose (shown on the avatar button, sent with Next).
  virtual void viewDidChooseAvatar(std::shared_ptr<platform::ui::Image> image) = 0;
};

class KWSignUpMobileNewAccountModuleInteractorInputProtocol {
 public:
  virtual ~KWSignUpMobileNewAccountModuleInteractorInputProtocol() = default;
  virtual void updateName(const std::string& name, const std::shared_ptr<platform::ui::Image>& image) = 0;
  // The camera-or-album sheet over `from`; `chosen` hears the square picture
  // (nothing when none was chosen).
  virtual void chooseAvatar(platform::ui::ViewController& from,
                            std::function<void(std::shared_ptr<platform::ui::Image>)> chosen) = 0;
};

class KWSignUpMobileNewAccountModuleInteractorOutputProtocol {
 public:
  virtual ~KWSignUpMobileNewAccountModuleInteractorOutputProtocol() = default;
  virtual void hudShowLoadingInView() = 0;
  virtual void hudHideInView() = 0;
};

}  // namespace tolvan
