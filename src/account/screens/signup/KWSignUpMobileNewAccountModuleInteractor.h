#pragma once
// The new-account step's work: the chosen avatar uploaded and the nickname
// saved (a failure of either is ignored), then the messenger launched for
// the new user. A sign-up that began with a
// Facebook login connects that account first while its token is valid
// (20 s at most), or offers the Facebook connect screen once launched. One
// save per step: a second request while one runs (or after the launch) is
// ignored.

#include <chrono>
#include <memory>

#include "account/screens/login/KWLoginScreenServices.h"
#include "account/screens/signup/KWSignUpMobileNewAccountModuleProtocols.h"
#include "rx/Signal.h"

namespace tolvan {

struct KWMobileLoginItem;
class KWFBLoginManager;
class KWLoginManager;
class KWUserManager;

class KWSignUpMobileNewAccountModuleInteractor
    : public KWSignUpMobileNewAccountModuleInteractorInputProtocol,
      public std::enable_shared_from_this<KWSignUpMobileNewAccountModuleInteractor> {
 public:
  static constexpr std::chrono::seconds kFacebookConnectTimeout{20};

  void setManagerUser(std::weak_ptr<KWUserManager> m) { managerUser_ = std::move(m); }
  void setManagerLogin(std::weak_ptr<KWLoginManager> m) { managerLogin_ = std::move(m); }
  void setManagerFBLogin(std::weak_ptr<KWFBLoginManager> m) { managerFBLogin_ = std::move(m); }
  // The launch, connect and avatar steps of the hub's login screens (none
  // once the hub is gone: the step then saves and launches nothing).
  void setLoginServices(std::shared_ptr<KWLoginScreenServices> s) { loginServices_ = std::move(s); }
  void setPresenter(std::weak_ptr<KWSignUpMobileNewAccountModuleInteractorOutputProtocol> p) {
    presenter_ = std::move(p);
  }
  void setLoginItem(std::shared_ptr<KWMobileLoginItem> item) { loginItem_ = std::move(item); }
  void setFromFacebookLogin(bool v) { fromFacebookLogin_ = v; }
  bool fromFacebookLogin() const { return fromFacebookLogin_; }

  void updateName(const std::string& name, const std::shared_ptr<platform::ui::Image>& image) override;
  void chooseAvatar(platform::ui::ViewController& from,
                    std::function<void(std::shared_ptr<platform::ui::Image>)> chosen) override;

 private:
  void launch();

  std::weak_ptr<KWUserManager> managerUser_;
  std::weak_ptr<KWLoginManager> managerLogin_;
  std::weak_ptr<KWFBLoginManager> managerFBLogin_;
  std::shared_ptr<KWLoginScreenServices> loginServices_;
  std::weak_ptr<KWSignUpMobileNewAccountModuleInteractorOutputProtocol> presenter_;
  std::shared_ptr<KWMobileLoginItem> loginItem_;
  bool fromFacebookLogin_ = false;
  bool saving_ = false;
  rx::Subscription update_;
  rx::Subscription connect_;
  rx::Subscription choose_;
};

}  // namespace tolvan
