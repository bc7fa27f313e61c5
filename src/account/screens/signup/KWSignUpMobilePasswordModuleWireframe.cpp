/*
 * Builds the password step, puts its screen on the caller's navigation stack and later moves on to
 * the new-account step. The factory joins wireframe, presenter and interactor first and gives the
 * interactor its login item and sign-up manager. Showing the step then makes the screen, ties it
 * to that presenter and pushes it, and the wireframe keeps only a weak reference to it.
 */
#include "account/screens/signup/KWSignUpMobilePasswordModuleWireframe.h"

#include "account/login/KWMobileLoginItem.h"
#include "account/screens/signup/KWSignUpMobileNewAccountModuleWireframe.h"
#include "account/screens/signup/KWSignUpMobilePasswordModuleInteractor.h"
#include "account/screens/signup/KWSignUpMobilePasswordModulePresenter.h"
#include "account/screens/signup/KWSignUpMobilePasswordModuleViewController.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "util/KWDispatch.h"
#include "util/KWLog.h"

namespace tolvan {

void KWSignUpMobilePasswordModuleWireframe::showFromViewController(
    const std::shared_ptr<platform::ui::ViewController>& from) {
  // With no navigation controller to push on, nothing is made and viewController_ keeps its old
  // value.
  auto* nav = from ? from->navigationController() : nullptr;
  if (!nav) return;
  auto screen = KWViewController::make<KWSignUpMobilePasswordModuleViewController>(context_);
  viewController_ = screen;
  screen->setPresenter(presenter_);
  presenter_->setUserInterface(screen);
  // shared_from_this needs a wireframe already owned by a shared_ptr, as the factory's make_shared
  // provides.
  presenter_->setWireframe(shared_from_this());
  nav->pushViewController(screen, true);
  std::vector<std::shared_ptr<platform::ui::ViewController>> kept;
  // On a stack that was empty before the push, the new screen is itself the first one and must not
  // be listed twice.
  if (!nav->viewControllers().empty() && nav->viewControllers().front() != screen)
    kept.push_back(nav->viewControllers().front());
  kept.push_back(screen);
  // Back from here abandons the sign-up: the number and code steps leave the stack.
  auto weakNav = platform::weakSelf(nav);
  // Weak references keep the pending trim from holding screens alive. A screen freed within that
  // second drops out, so the stack may shrink to the first screen alone.
  std::vector<std::weak_ptr<platform::ui::ViewController>> weakKept(kept.begin(), kept.end());
  KWDispatchMain::dispatchDelay(
      [weakNav, weakKept] {
        auto n = weakNav.lock();
        if (!n) return;
        std::vector<std::shared_ptr<platform::ui::ViewController>> stack;
        for (const auto& w : weakKept)
          if (auto vc = w.lock()) stack.push_back(vc);
        if (!stack.empty()) n->setViewControllers(stack, false);
      },
      kStackTrimDelaySeconds);
}

void KWSignUpMobilePasswordModuleWireframe::navigateToNewAccountPageWithLoginItem(
    const std::shared_ptr<KWMobileLoginItem>& item) {
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWSignUpMobilePasswordModuleWireframe"),
                       "navigateToNewAccountPageWithLoginItem:", 4, "");
  // The screen may be gone by the time the password is accepted; there is then nothing to show the
  // next step from.
  auto screen = viewController_.lock();
  if (!screen) return;
  KWModuleRouter::showStepWithClass<KWSignUpMobileNewAccountModuleFactory>(
      screen, {fromFacebookSignup_, item, context_});
}

std::shared_ptr<KWModuleWireframeProtocol> KWSignUpMobilePasswordModuleFactory::wireframe() {
  auto wireframe = std::make_shared<KWSignUpMobilePasswordModuleWireframe>(stepContext());
  auto presenter = std::make_shared<KWSignUpMobilePasswordModulePresenter>();
  auto interactor = std::make_shared<KWSignUpMobilePasswordModuleInteractor>();
  joinStep(wireframe, presenter, interactor);
  interactor->setLoginItem(userInfo() ? userInfo()->loginItem : nullptr);
  if (auto hub = wireframe->context().lockHub())
    interactor->setManagerSignup(hub->manager<KWSignupManager>());
  return wireframe;
}

}  // namespace tolvan
