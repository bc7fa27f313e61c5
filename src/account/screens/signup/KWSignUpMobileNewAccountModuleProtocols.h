#pragma once
// The roles of the new-account step.

#include <memory>
#include <string>

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWSignUpMobileNewAccountModuleUserInterfaceProtocol {
 public:
  virtual ~KWSignUpMobileNewAccountModuleUserInterfaceProtocol() = default;
  virtual void viewHudShowLoadingInView() = 0;
  virtual void viewHudHideInView() = 0;
};

class KWSignUpMobileNewAccountModuleInteractorInputProtocol {
 public:
  virtual ~KWSignUpMobileNewAccountModuleInteractorInputProtocol() = default;
  virtual void updateName(const std::string& name, const std::shared_ptr<platform::ui::Image>& image) = 0;
};

class KWSignUpMobileNewAccountModuleInteractorOutputProtocol {
 public:
  virtual ~KWSignUpMobileNewAccountModuleInteractorOutputProtocol() = default;
  virtual void hudShowLoadingInView() = 0;
  virtual void hudHideInView() = 0;
};

}  // namespace tolvan
