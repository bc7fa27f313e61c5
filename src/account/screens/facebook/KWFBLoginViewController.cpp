#include "account/screens/facebook/KWFBLoginViewController.h"

#include "platform/foundation/WeakSelf.h"

#include "account/screens/authorize/KWAuthorizationScreenServices.h"
#include "account/screens/facebook/KWFBLinkConflict.h"
#include "account/screens/facebook/KWFBPasswordTextField.h"
#include "account/screens/login/KWLoginScreenServices.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "net/KWLoginErrors.h"
#include "net/KWLoginManager.h"
#include "net/MoxTCPError.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBorderedTextField.h"
#include "ui/views/ViewHud.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

// The game catalogue as the games feature provides it on the screen's hub.
std::shared_ptr<const KWAuthorizationScreenServices> fbLoginGameCatalogue(
    const std::weak_ptr<KWClientStream>& stream) {
  auto hub = stream.lock();
  return hub && hub->ports().has<KWAuthorizationScreenServices>()
             ? hub->ports().get<KWAuthorizationScreenServices>()
             : nullptr;
}

}  // namespace

namespace {

using platform::ui::Control;
using platform::ui::ControlEventTouchUpInside;

constexpr std::uint32_t kResultAuthFailed = 3;
constexpr std::uint32_t kResultNoAccount = 101;

}  // namespace

KWFBLoginViewController::KWFBLoginViewController(KWScreenContext context) : context_(std::move(context)) {}

void KWFBLoginViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  accessToken_ = KWFBLoginManager::currentAccessToken();
  setTitlePhrase("ky_title_zub_account");
  auto weak = platform::weakSelf(this);
  scrollView_ = std::make_shared<platform::ui::ScrollView>();
  view()->addSubview(scrollView_);
  usernameView_ = KWBorderedTextField::create({});
  usernameView_->setPlaceholder(kwPhraseOf(context_, "ky_hint_username"));
  usernameView_->setAccessibilityIdentifier(kUsernameID);
  scrollView_->addSubview(usernameView_);
  passwordView_ = KWFBPasswordTextField::create({0, 0, 100, 48});
  passwordView_->setPlaceholder(kwPhraseOf(context_, "ky_hint_password"));
  passwordView_->setAccessibilityIdentifier(kPasswordID);
  scrollView_->addSubview(passwordView_);
  loginButton_ = platform::ui::Button::make();
  loginButton_->setTitle(kwPhraseOf(context_, "ky_bt_login"));
  KWThemeRoundActionButton::themeActionButton(*loginButton_);
  loginButton_->setAccessibilityIdentifier(kLoginID);
  loginButton_->addTarget(weak, ControlEventTouchUpInside, [weak](Control&) {
    if (auto me = weak.lock()) me->didTapLogin();
  });
  scrollView_->addSubview(loginButton_);
}

void KWFBLoginViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const auto b = view()->bounds();
  scrollView_->setFrame(b);
  const double w = b.width() - 50;
  usernameView_->setFrame({25, 15, w, 48});
  passwordView_->setFrame({25, usernameView_->frame().maxY() + 10, w, 48});
  loginButton_->setFrame(
      {25, passwordView_->frame().maxY() + 18, w, KWThemeRoundActionButton::actionButtonHeight()});
  scrollView_->setContentSize({b.width(), loginButton_->frame().maxY() + 15});
}

bool KWFBLoginViewController::fieldsValid() const {
  return !usernameView_->text().empty() && !passwordView_->text().empty();
}

void KWFBLoginViewController::didTapLogin() {
  usernameView_->resignFirstResponder();
  passwordView_->resignFirstResponder();
  hudShowLoadingInViewWithoutTimeout(*view());
  auto weak = platform::weakSelf(this);
  if (!fieldsValid()) {
    handleError(login_invalidCredentialsError());
    return;
  }
  auto hub = context_.lockHub();
  auto login = hub ? hub->manager<KWLoginManager>() : nullptr;
  // No session to log in with: the HUD goes and the failure shows.
  if (!login) return handleError(KWErrorUtility::wrongSessionError());
  std::weak_ptr<KWClientStream> weakHub = hub;
  // The text exactly as typed: no trimming, no case change.
  auto signal = login->loginWithAccount(usernameView_->text(), passwordView_->text())
                    .take(1)
                    .flattenMap([weakHub](const rx::Unit&) -> rx::Signal<rx::Unit> {
                      auto h = weakHub.lock();
                      // The login made a new session: its own Facebook manager connects.
                      auto facebook = h ? h->manager<KWFBLoginManager>() : nullptr;
                      if (!facebook) return rx::Signal<rx::Unit>::error(platform::Error::cancelled());
                      return facebook->requestConnectFBToZub();
                    });
  loginSubscription_ = signal.take(1).subscribe(
      [weak, services = kwHubProvider<KWLoginScreenServices>(context_.lockHub())](const rx::Unit&) {
        if (auto me = weak.lock()) hudHideInView(*me->view());
        // Even when the screen is gone: the user is signed in and linked.
        if (services) services->launchKW();
      },
      [weak](const platform::Error& error) {
        if (auto me = weak.lock()) me->handleError(error);
      });
}

void KWFBLoginViewController::handleError(const platform::Error& error) {
  hudHideInView(*view());
  showAlertForError(error);
  auto hub = context_.lockHub();
  if (!hub) return;
  if (auto login = hub->manager<KWLoginManager>(); login && login->isUserSession()) login->logoutWithoutUI();
  // The session's end cleared the kit's token: the one of this screen comes back.
  if (auto facebook = hub->manager<KWFBLoginManager>(); facebook && accessToken_)
    (void)facebook->setUpWithToken(accessToken_, false);
  else if (accessToken_)
    KWFBLoginManager::setCurrentAccessToken(accessToken_);
}

void KWFBLoginViewController::presentMessage(const std::string& message) {
  presentViewController(KWAlertViewController::alertWithErrorMessage(message), true);
}

void KWFBLoginViewController::showAlertForError(const platform::Error& error) {
  if (login_isInvalidCredentialsError(error))
    return presentMessage(kwPhraseOf(context_, "ky_alert_login_empty"));
  if (isTCPErrorOfErrorCode(error, kResultAuthFailed) || isTCPErrorOfErrorCode(error, kResultNoAccount))
    return presentMessage(kwPhraseOf(context_, "ky_hud_wrong_credentials"));
  if (isTCPErrorOfErrorCode(error, kFBResultFacebookHasOtherAccount)) {
    auto hub = context_.lockHub();
    if (hub && hub->manager<KWFBLoginManager>()) hub->manager<KWFBLoginManager>()->logout();
    auto* nav = navigationController();
    auto root = nav && !nav->viewControllers().empty() ? nav->viewControllers().front() : nullptr;
    if (nav) nav->popToRootViewController(true);
    // Over the screen then in front.
    auto alert = KWAlertViewController::alertWithErrorMessage(
        kwPhraseOf(context_, "ky_error_fb_already_connected_to_other_zub"));
    if (root) root->presentViewController(alert, true);
    return;
  }
  if (isTCPErrorOfErrorCode(error, kFBResultAccountHasOtherFacebook))
    return presentMessage(kwPhraseOf(context_, "ky_error_zub_already_connected_to_other_fb"));
  if (isTCPErrorOfErrorCode(error, kFBResultGrantConflict)) {
    auto weak = platform::weakSelf(this);
    gameSubscription_ =
        presentFBGrantConflict(context_, fbLoginGameCatalogue(context_.hub()), error,
                               "ky_error_fb_connect_conflict_tolvan", [weak](const std::string& message) {
                                 if (auto me = weak.lock()) me->presentMessage(message);
                               });
    return;
  }
  presentMessage(kwPhraseOf(context_, "ky_alert_login_failed"));
}

}  // namespace tolvan
