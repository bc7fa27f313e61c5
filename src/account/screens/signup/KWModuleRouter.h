#pragma once
// Hands out the factories of the sign-up steps. Each step is a module of the
// same shape (factory, wireframe, presenter, interactor, screen); the state
// that travels from step to step goes in a user info given to the next
// step's factory, the hub's screen context among it: the steps' managers
// and pages come from the hub that started the sign-up. Nothing of it is
// process-wide; main loop only.

#include <memory>
#include <optional>
#include <string>

#include "hub/KWScreenContext.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

struct KWMobileLoginItem;

// The hand-off between steps: "KWLoginUserInfoFromFacebookKey" and
// "KWLoginUserInfoLoginItemKey" (absent when there is no item).
struct KWModuleUserInfo {
  static constexpr const char* kFromFacebookKey = "KWLoginUserInfoFromFacebookKey";
  static constexpr const char* kLoginItemKey = "KWLoginUserInfoLoginItemKey";
  std::optional<bool> fromFacebook;
  std::shared_ptr<KWMobileLoginItem> loginItem;
  // The hub (and its ports) of the screen that started the sign-up; every
  // step hands it on.
  KWScreenContext context;
  // Absent means a sign-up not started from Facebook.
  bool isFromFacebook() const { return fromFacebook.value_or(false); }
};

class KWModuleWireframeProtocol {
 public:
  virtual ~KWModuleWireframeProtocol() = default;
  virtual void showFromViewController(const std::shared_ptr<platform::ui::ViewController>& from) = 0;
};

class KWModuleWireframeFactoryProtocol {
 public:
  virtual ~KWModuleWireframeFactoryProtocol() = default;
  void setCommand(std::string command) { command_ = std::move(command); }
  const std::string& command() const { return command_; }
  void setUserInfo(std::optional<KWModuleUserInfo> info) { userInfo_ = std::move(info); }
  const std::optional<KWModuleUserInfo>& userInfo() const { return userInfo_; }
  // A new module, assembled; its screen is made when it is shown.
  virtual std::shared_ptr<KWModuleWireframeProtocol> wireframe() = 0;

 private:
  std::string command_;
  std::optional<KWModuleUserInfo> userInfo_;
};

class KWModuleRouter {
 public:
  KWModuleRouter() = delete;

  // A new factory of the class with the user info set.
  template <class T>
  static std::shared_ptr<T> factoryWithClass(std::optional<KWModuleUserInfo> userInfo = std::nullopt) {
    logRequest(T::kClassName);
    auto factory = std::make_shared<T>();
    factory->setUserInfo(std::move(userInfo));
    return factory;
  }

 private:
  static void logRequest(const char* className);
};

}  // namespace tolvan
