#include "account/module/KWLoginScreenBinding.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "account/screens/login/KWLoginScreenServices.h"
#include "account/signup/KWSignupManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "media/screens/KWAvatarChangeFlow.h"
#include "platform/ui/Image.h"
#include "ports/KWAccountRoutes.h"
#include "rx/Signal.h"
#include "shell/KWUIManager.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

std::shared_ptr<KWLoginScreenServices> makeLoginScreenServices(const std::weak_ptr<KWClientStream>& weak) {
  auto services = std::make_shared<KWLoginScreenServices>();
  // The application delegate's launchKW: the hub launches with the user.
  services->launchKW = [weak] {
    if (auto self = weak.lock()) self->launchWithUser();
  };
  services->launchAsGuest = [weak] {
    if (auto self = weak.lock()) self->launchAsGuest();
  };
  services->clearAuthorizationUserCancel = [weak] {
    auto self = weak.lock();
    if (self && self->manager<KWUIManager>()) self->manager<KWUIManager>()->clearAuthorizationUserCancel();
  };
  // The sign-up service knows the sign-on site's pages.
  services->emailSignupURL = [weak] {
    auto self = weak.lock();
    return self && self->manager<KWSignupManager>() ? self->manager<KWSignupManager>()->emailSignupURL()
                                                    : std::string();
  };
  services->forgotPasswordURL = [weak] {
    auto self = weak.lock();
    return self && self->manager<KWSignupManager>() ? self->manager<KWSignupManager>()->forgotPasswordURL()
                                                    : std::string();
  };
  services->navigateToFBConnect = [weak] {
    auto self = weak.lock();
    if (self && self->manager<KWUIManager>())
      kw_subscribeEmpty(self->manager<KWUIManager>()->navigate(kKWFBConnectRoute));
  };
  services->navigateToSetUsernamePassword = [weak] {
    auto self = weak.lock();
    if (!self || !self->manager<KWUIManager>()) return;
    // Ends by itself: once the step's screen has appeared, or with the
    // nil-result error when no quota is left.
    self->manager<KWUIManager>()
        ->navigate(kKWSetUsernamePasswordRoute)
        .subscribe([](const rx::Unit&) {}, [](const platform::Error&) {})
        .detach();
  };
  // The new account's avatar: chosen on the sign-up step, uploaded with its Next.
  services->chooseAvatar = [weak](platform::ui::ViewController& from) {
    auto hub = weak.lock();
    if (!hub) return rx::Signal<std::shared_ptr<platform::ui::Image>>::empty();
    return KWAvatarChangeFlow::chooseAvatar(*hub->ports().get<KWAvatarChangeFlow::Media>(), from);
  };
  services->uploadAvatar = [weak](std::shared_ptr<platform::ui::Image> image) {
    return KWAvatarChangeFlow::uploadAvatar(weak, std::move(image));
  };
  return services;
}

}  // namespace tolvan
