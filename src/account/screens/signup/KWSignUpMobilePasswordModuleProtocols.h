#pragma once
// The roles of the password step.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

namespace tolvan {

struct KWMobileLoginItem;

class KWSignUpMobilePasswordModuleUserInterfaceProtocol {
 public:
  virtual ~KWSignUpMobilePasswordModuleUserInterfaceProtocol() = default;
  virtual void viewHudShowLoadingInView() = 0;
  virtual void viewHudHideInView() = 0;
  virtual void showAlertViewWithErrorMessage(const std::string& text) = 0;
  virtual void handleManualCaptcha() = 0;
};

class KWSignUpMobilePasswordModuleInteractorInputProtocol {
 public:
  virtual ~KWSignUpMobilePasswordModuleInteractorInputProtocol() = default;
  virtual void updatePassword(const std::string& password, const std::optional<std::string>& captchaText,
                              const std::optional<std::string>& captchaKey) = 0;
  virtual std::shared_ptr<KWMobileLoginItem> loginItem() const = 0;
};

class KWSignUpMobilePasswordModuleInteractorOutputProtocol {
 public:
  virtual ~KWSignUpMobilePasswordModuleInteractorOutputProtocol() = default;
  virtual void didUpdatePassword(const std::string& password,
                                 const std::optional<platform::Error>& error) = 0;
};

}  // namespace tolvan
