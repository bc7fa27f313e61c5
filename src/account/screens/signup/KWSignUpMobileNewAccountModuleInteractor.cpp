#include "account/screens/signup/KWSignUpMobileNewAccountModuleInteractor.h"

#include "account/facebook/KWFBLoginManager.h"
#include "account/screens/login/KWLoginScreenServices.h"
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
  update_ = user->updateNickname(name).take(1).subscribe([](const rx::Unit&) {},
                                                         [next](const platform::Error&) { next(); }, next);
}

void KWSignUpMobileNewAccountModuleInteractor::launch() {
  const auto& services = KWLoginScreenServices::current();
  auto fb = managerFBLogin_.lock();
  if (fromFacebookLogin_ && fb && fb->isTokenStillValid()) {
    if (auto p = presenter_.lock()) p->hudShowLoadingInView();
    // Launching rebuilds the root screens: this step and its stack go away.
    auto launch = [] {
      if (const auto& launchKW = KWLoginScreenServices::current().launchKW) launchKW();
    };
    auto offerConnect = [launch] {
      launch();
      if (const auto& connect = KWLoginScreenServices::current().navigateToFBConnect) connect();
    };
    connect_ = fb->loginAndConnect()
                   .take(1)
                   .timeout(kFacebookConnectTimeout)
                   .subscribe([launch](const rx::Unit&) { launch(); },
                              [offerConnect](const platform::Error&) { offerConnect(); });
    return;
  }
  if (auto p = presenter_.lock()) p->hudHideInView();
  if (services.launchKW) services.launchKW();
  if (fromFacebookLogin_ && services.navigateToFBConnect) services.navigateToFBConnect();
}

}  // namespace tolvan
