/*
 * Shows a sign-up step's captcha screen and passes its answers to the step's callback. The weak
 * reference to that screen decides each path: while it locks, a demand reuses the open screen, and
 * otherwise it pushes a new one.
 */
#include "account/screens/signup/KWSignupCaptchaHandoff.h"

#include "account/screens/signup/KWCaptchaViewController.h"
#include "platform/ui/NavigationController.h"
#include "ui/KWScreenLooks.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

void KWSignupCaptchaHandoff::demand(platform::ui::ViewController& step, Submit submit) {
  // A repeated demand ignores its submit argument; the callback from the first demand stays
  // subscribed.
  if (auto captcha = screen_.lock()) {
    hudHideInView(*captcha->view());
    captcha->presentViewController(KWAlertViewController::alertWithErrorMessage(
                                       kwPhraseOf(captcha.get(), "ky_signup_enter_valid_captcha")),
                                   true);
    captcha->refreshCaptcha();
    return;
  }
  auto* nav = step.navigationController();
  if (!nav) return;
  auto captcha = KWViewController::make<KWCaptchaViewController>();
  screen_ = captcha;
  submissions_ = captcha->submittedCaptcha().subscribeNext(
      [submit = std::move(submit)](KWCaptchaViewController* const& screen) {
        if (screen && submit) submit(*screen);
      });
  nav->pushViewController(captcha, true);
}

void KWSignupCaptchaHandoff::hideHud() {
  if (auto captcha = screen_.lock()) hudHideInView(*captcha->view());
}

void KWSignupCaptchaHandoff::pop(platform::ui::ViewController& step) {
  if (!screen_.lock()) return;
  if (auto* nav = step.navigationController()) nav->popViewController(true);
  // Cleared at once, since the animated pop may keep the screen alive for a while and a new demand
  // must not reuse it.
  screen_.reset();
}

void KWSignupCaptchaHandoff::showErrorOn(platform::ui::ViewController& step, const std::string& text) {
  step.presentViewController(KWAlertViewController::alertWithErrorMessage(text), true);
  // The alert is shown either way; only an open captcha screen needs the return to the step.
  if (!screen_.lock()) return;
  if (auto* nav = step.navigationController()) nav->popToViewController(&step, true);
  screen_.reset();
}

}  // namespace tolvan
