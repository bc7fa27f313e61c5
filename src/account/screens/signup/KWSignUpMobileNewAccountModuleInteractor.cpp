#include "account/screens/signup/KWSignUpMobileNewAccountModuleInteractor.h"

#include "account/facebook/KWFBLoginManager.h"
#include "account/screens/login/KWLoginScreenServices.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/WeakSelf.h"
#include "store/KWUserManager.h"

namespace tolvan {

void KWSignUpMobileNewAccountModuleInteractor::updateName(const std::string& name,
                                                          const std::shared_ptr<platform::ui::Image>& image) {
  if (saving_) return;
  saving_ = true;
  auto user = managerUser_.lock();
  const auto services = loginServices_;
  const bool sendsAvatar = image && services;
  if (!sendsAvatar && (name.empty() || !user)) {
    launch();
    return;
  }
  if (auto p = presenter_.lock()) p->hudShowLoadingInView();
  std::weak_ptr<KWSignUpMobileNewAccountModuleInteractor> weak = platform::weakSelf(this);
  // The avatar and the nickname are optional: a failure to save either does
  // not stop the sign-up.
  auto next = [weak] {
    if (auto self = weak.lock()) self->launch();
  };
  // The new account's login may still be coming up: the changes go once
  // the messenger is logged in, so they are not sent into a connection that
  // drops them (the upload needs that login too).
  auto login = managerLogin_.lock();
  std::weak_ptr<KWUserManager> weakUser = user;
  auto loggedIn = login ? login->onTCPLogin().take(1).timeout(kFacebookConnectTimeout)
                        : rx::Signal<rx::Unit>::just(rx::Unit());
  update_ = loggedIn
                .flattenMap([weakUser, name, image, services, sendsAvatar](const rx::Unit&) {
                  auto avatar =
                      sendsAvatar
                          ? services->uploadAvatar(image).take(1).catchError(
                                [](const platform::Error&) { return rx::Signal<rx::Unit>::just(rx::Unit()); })
                          : rx::Signal<rx::Unit>::just(rx::Unit());
                  return avatar.flattenMap([weakUser, name](const rx::Unit&) {
                    auto u = weakUser.lock();
                    if (name.empty() || !u) return rx::Signal<rx::Unit>::just(rx::Unit());
                    return u->updateNickname(name);
                  });
                })
                .take(1)
                .subscribe([](const rx::Unit&) {}, [next](const platform::Error&) { next(); }, next);
}

void KWSignUpMobileNewAccountModuleInteractor::chooseAvatar(
    platform::ui::ViewController& from, std::function<void(std::shared_ptr<platform::ui::Image>)> chosen) {
  if (!loginServices_ || saving_) return;
  // A failed choice leaves the avatar as it was.
  choose_ = loginServices_->chooseAvatar(from).take(1).subscribe(
      [chosen](const std::shared_ptr<platform::ui::Image>& image) {
        if (chosen && image) chosen(image);
      },
      [](const platform::Error&) {});
}

void KWSignUpMobileNewAccountModuleInteractor::launch() {
  const auto services = loginServices_;
  auto fb = managerFBLogin_.lock();
  if (fromFacebookLogin_ && fb && fb->isTokenStillValid()) {
    if (auto p = presenter_.lock()) p->hudShowLoadingInView();
    // Launching rebuilds the root screens: this step and its stack go away.
    auto launch = [services] {
      if (services) services->launchKW();
    };
    auto offerConnect = [launch, services] {
      launch();
      if (services) services->navigateToFBConnect();
    };
    connect_ = fb->loginAndConnect()
                   .take(1)
                   .timeout(kFacebookConnectTimeout)
                   .subscribe([launch](const rx::Unit&) { launch(); },
                              [offerConnect](const platform::Error&) { offerConnect(); });
    return;
  }
  if (auto p = presenter_.lock()) p->hudHideInView();
  if (!services) return;
  services->launchKW();
  if (fromFacebookLogin_) services->navigateToFBConnect();
}

}  // namespace tolvan
