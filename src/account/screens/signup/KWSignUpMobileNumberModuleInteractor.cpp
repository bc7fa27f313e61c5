/*
 * Runs the number check and the code request against the sign-up service and turns each outcome
 * into a presenter call. The service and the presenter are both held weakly, so they are locked at
 * the moment of use. The number, calling code and country travel inside the closure and come back
 * with the answer, which lets the presenter build the next step without storing them.
 */
#include "account/screens/signup/KWSignUpMobileNumberModuleInteractor.h"

#include "account/signup/KWSignupManager.h"
#include "account/signup/KWSignupParams.h"
#include "platform/foundation/WeakSelf.h"

namespace tolvan {

namespace {
constexpr std::int32_t kFieldMobile = 1;
}

void KWSignUpMobileNumberModuleInteractor::requestOTPForMobileNumber(
    const std::string& number, const std::string& countryCode, const std::string& country,
    const std::optional<std::string>& captchaKey, const std::optional<std::string>& captchaText) {
  auto signup = managerSignup_.lock();
  auto presenter = presenter_.lock();
  if (!signup) {
    // No service: the screen must not wait for an answer that never comes.
    if (presenter)
      presenter->responseOTPForMobileNumber(number, countryCode, country,
                                            platform::Error(KWSignupManager::kErrorDomain, 0));
    return;
  }
  std::weak_ptr<KWSignUpMobileNumberModuleInteractor> weak = platform::weakSelf(this);
  auto answer = [weak, number, countryCode, country](const std::optional<platform::Error>& error) {
    auto self = weak.lock();
    auto p = self ? self->presenter_.lock() : nullptr;
    if (p) p->responseOTPForMobileNumber(number, countryCode, country, error);
  };
  // take(1) ends the stream after its first value, so one request reports success at most once.
  request_ = signup->signupOTPWithMobileNumber(number, countryCode, country, captchaKey, captchaText)
                 .take(1)
                 .subscribe([answer](const rx::Unit&) { answer(std::nullopt); },
                            [answer](const platform::Error& e) { answer(e); });
}

void KWSignUpMobileNumberModuleInteractor::checkMobileNumberIsValid(const std::string& text) {
  auto signup = managerSignup_.lock();
  if (!signup) return;
  std::weak_ptr<KWSignUpMobileNumberModuleInteractor> weak = platform::weakSelf(this);
  auto answer = [weak](bool valid, const std::optional<platform::Error>& error) {
    auto self = weak.lock();
    auto p = self ? self->presenter_.lock() : nullptr;
    if (p) p->mobileNumberIsValid(valid, error);
  };
  check_ = signup->checkText(text, kFieldMobile)
               .take(1)
               .subscribe([answer](const KWSignupCheckItem& item) { answer(!item.error, item.error); },
                          [answer](const platform::Error& e) { answer(false, e); });
}

// Asks the class, not an instance, so the result does not depend on the service still being alive.
bool KWSignUpMobileNumberModuleInteractor::shouldCheckMobileNumberIsValid(const std::string& text) const {
  return KWSignupManager::shouldStartCheckingForText(text, kFieldMobile);
}

}  // namespace tolvan
