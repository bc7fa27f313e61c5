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

 protected:
  // The hub the step works with: the one of the screen that started the
  // sign-up, handed on from step to step (none without a user info).
  KWScreenContext stepContext() const { return userInfo_ ? userInfo_->context : KWScreenContext(); }
  // Joins a step's parts as every step does: the wireframe (made with the
  // step's context) holds the presenter and whether the sign-up came from
  // Facebook; the presenter and the interactor know each other, and the
  // presenter its wireframe. The step sets its interactor's managers.
  template <class Wireframe, class Presenter, class Interactor>
  void joinStep(const std::shared_ptr<Wireframe>& wireframe, const std::shared_ptr<Presenter>& presenter,
                const std::shared_ptr<Interactor>& interactor) const {
    wireframe->setPresenter(presenter);
    wireframe->setFromFacebookSignup(userInfo_ && userInfo_->isFromFacebook());
    presenter->setInteractor(interactor);
    interactor->setPresenter(presenter);
    presenter->setWireframe(wireframe);
  }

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
  // The next step of a sign-up, made with the hand-off and shown over `from`.
  template <class T>
  static void showStepWithClass(const std::shared_ptr<platform::ui::ViewController>& from,
                                KWModuleUserInfo userInfo) {
    factoryWithClass<T>(std::move(userInfo))->wireframe()->showFromViewController(from);
  }

 private:
  static void logRequest(const char* className);
};

}  // namespace tolvan
