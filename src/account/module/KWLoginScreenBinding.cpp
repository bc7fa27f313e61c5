/*
 * Carries out the login screens' requests through the hub's launches, the UI manager's routes, the
 * sign-up manager and the avatar flow. It keeps no state but the weak hub, which most calls lock
 * afresh, so a screen that outlives the hub can still call it.
 */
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

void KWLoginScreenBinding::launchKW() {
  if (auto hub = hub_.lock()) hub->launchWithUser();
}

void KWLoginScreenBinding::launchAsGuest() {
  if (auto hub = hub_.lock()) hub->launchAsGuest();
}

void KWLoginScreenBinding::clearAuthorizationUserCancel() {
  auto hub = hub_.lock();
  if (hub && hub->manager<KWUIManager>()) hub->manager<KWUIManager>()->clearAuthorizationUserCancel();
}

// The sign-up service knows the sign-on site's pages.
std::string KWLoginScreenBinding::emailSignupURL() {
  auto hub = hub_.lock();
  // An empty string means there is no address to open, whether the hub or the sign-up manager is
  // missing.
  return hub && hub->manager<KWSignupManager>() ? hub->manager<KWSignupManager>()->emailSignupURL()
                                                : std::string();
}

std::string KWLoginScreenBinding::forgotPasswordURL() {
  auto hub = hub_.lock();
  return hub && hub->manager<KWSignupManager>() ? hub->manager<KWSignupManager>()->forgotPasswordURL()
                                                : std::string();
}

void KWLoginScreenBinding::navigateToFBConnect() {
  auto hub = hub_.lock();
  // Nobody waits for the outcome: the screen that asked gets no word of whether the route opened.
  if (hub && hub->manager<KWUIManager>())
    kw_subscribeEmpty(hub->manager<KWUIManager>()->navigate(kKWFBConnectRoute));
}

void KWLoginScreenBinding::navigateToSetUsernamePassword() {
  auto hub = hub_.lock();
  if (!hub || !hub->manager<KWUIManager>()) return;
  // Ends by itself: once the step's screen has appeared, or with the
  // nil-result error when no quota is left.
  hub->manager<KWUIManager>()
      ->navigate(kKWSetUsernamePasswordRoute)
      .subscribe([](const rx::Unit&) {}, [](const platform::Error&) {})
      .detach();
}

// The new account's avatar: chosen on the sign-up step, uploaded with its Next.
rx::Signal<std::shared_ptr<platform::ui::Image>> KWLoginScreenBinding::chooseAvatar(
    platform::ui::ViewController& from) {
  auto hub = hub_.lock();
  // An empty signal completes without a picture, so the sign-up step sees an end and not an error.
  if (!hub) return rx::Signal<std::shared_ptr<platform::ui::Image>>::empty();
  // The media port is dereferenced without a test, so it must have been provided on the hub before
  // the avatar step can be reached.
  return KWAvatarChangeFlow::chooseAvatar(*hub->ports().get<KWAvatarChangeFlow::Media>(), from);
}

rx::Signal<rx::Unit> KWLoginScreenBinding::uploadAvatar(std::shared_ptr<platform::ui::Image> image) {
  // Passes on the weak hub itself and not a locked one, so this call does not keep the hub alive
  // for the length of an upload.
  return KWAvatarChangeFlow::uploadAvatar(hub_, std::move(image));
}

}  // namespace tolvan
