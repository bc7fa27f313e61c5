#include "account/screens/signup/KWSignUpMobileNewAccountModuleInteractor.h"

#include "account/facebook/KWFBLoginManager.h"
#include "account/screens/login/KWLoginScreenServices.h"
#include "net/KWLoginManager.h"
#include "store/KWUserManager.h"

namespace tolvan {

void KWSignUpMobileNewAccountModuleInteractor::updateName(const std::string& name,
                                                          const std::shared_ptr<platform::ui::Image>&) {
  if (saving_) return;
  saving_ = true;
  auto user = managerUser_.lock();
  if (name.empty() || !user) {
    launch();
    return;
  }
  if (auto p = presenter_.lock()) p->hudShowLoadingInView();
  std::weak_ptr<KWSignUpMobileNewAccountModuleInteractor> weak = weak_from_this();
  // The nickname is optional: a failure to save it does not stop the sign-up.
  auto next = [weak] {
    if (auto self = weak.lock()) self->launch();
  };
  // The new account's login may still be coming up: the nickname goes once
  // the messenger is logged in, so it is not sent into a connection that
  // drops it.
  auto login = managerLogin_.lock();
  std::weak_ptr<KWUserManager> weakUser = user;
  auto loggedIn = login ? login->onTCPLogin().take(1).timeout(kFacebookConnectTimeout)
                        : rx::Signal<rx::Unit>::just(rx::Unit());
  update_ = loggedIn
                .flattenMap([weakUser, name](const rx::Unit&) {
                  auto u = weakUser.lock();
                  return u ? u->updateNickname(name) : rx::Signal<rx::Unit>::empty();
                })
                .take(1)
                .subscribe([](const rx::Unit&) {}, [next](const platform::Error&) { next(); }, next);
}

void KWSignUpMobileNewAccountModuleInteractor::launch() {
  const auto services = loginServices_;
  auto fb = managerFBLogin_.lock();
  if (fromFacebookLogin_ && fb && fb->isTokenStillValid()) {
    if (auto p = presenter_.lock()) p->hudShowLoadingInView();
    // Launching rebuilds the root screens: this step and its stack go away.
    auto launch = [services] {
      if (services->launchKW) services->launchKW();
    };
    auto offerConnect = [launch, services] {
      launch();
      if (services->navigateToFBConnect) services->navigateToFBConnect();
    };
    connect_ = fb->loginAndConnect()
                   .take(1)
                   .timeout(kFacebookConnectTimeout)
                   .subscribe([launch](const rx::Unit&) { launch(); },
                              [offerConnect](const platform::Error&) { offerConnect(); });
    return;
  }
  if (auto p = presenter_.lock()) p->hudHideInView();
  if (services->launchKW) services->launchKW();
  if (fromFacebookLogin_ && services->navigateToFBConnect) services->navigateToFBConnect();
}

}  // namespace tolvan
