#include "app/KWLoginScreenHooks.h"

#include <memory>
#include <string>

#include "account/screens/login/KWLoginScreenServices.h"
#include "app/core/KWClientStream.h"
#include "app/ui/KWUIManager.h"
#include "net/KWServerConfigObj.h"
#include "platform/foundation/Configuration.h"

namespace tolvan {
namespace {

// A page of the single-sign-on site of the servers in use.
std::string ssoPage(const char* path) {
  const auto env = imServerUseTest() ? platform::Environment::Test : platform::Environment::Live;
  auto sso = platform::Configuration::current()->service(env, "sso");
  return sso ? sso->baseURL() + path : std::string();
}

}  // namespace

void installLoginScreenServices(KWClientStream& hub) {
  std::weak_ptr<KWClientStream> weak = hub.weak_from_this();
  KWLoginScreenServices services;
  // The application delegate's launchKW: the hub launches with the user.
  services.launchKW = [weak] {
    if (auto self = weak.lock()) self->launchWithUser();
  };
  services.launchAsGuest = [weak] {
    if (auto self = weak.lock()) self->launchAsGuest();
  };
  services.clearAuthorizationUserCancel = [weak] {
    auto self = weak.lock();
    if (self && self->managerUI()) self->managerUI()->clearAuthorizationUserCancel();
  };
  services.emailSignupURL = [] { return ssoPage("/universal/register"); };
  services.forgotPasswordURL = [] { return ssoPage("/ui/forgot"); };
  KWLoginScreenServices::install(std::move(services));
}

}  // namespace tolvan
