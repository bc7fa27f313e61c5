/*
 * Drives sign-in from several entry points into one guarded path. The login button, the password
 * field's return key and a submitted captcha end up in runLogin, which checks the fields, asks
 * KWLoginManager for a signal and routes its single answer to the success or error handlers. A
 * plain attempt carries a pointer to its captcha variant, so the captcha road can rerun the same
 * kind of login. Facebook sign-in has its own handlers but shares the busy flag and the login
 * subscription. Whatever needs the hub takes it from the context at the moment of use and copes
 * with its absence.
 */
#pragma once
// The login screen: sign in with an account name or a mobile number and a
// password, with the accounts remembered on this device offered in a list
// under the input rows. Two pages (0 account name, 1 mobile number), a list
// state (0-3: whether a remembered account is shown, whether the list is
// open) and an entrance in steps 0-4 (launch image, blocks outside, input
// block in, the rest in, done). A login goes through the login manager; its
// value launches the app for the user (the root is rebuilt, the screen
// never dismisses itself); a code 105 goes through the captcha screen; any
// other failure ends in an error alert.
//
// One login at a time: while a login (or its captcha retry) runs, the login
// button and the return key do nothing. A captcha screen is never pushed
// while it is already on the stack.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "account/screens/login/KWLoginMobileView.h"
#include "account/screens/login/KWLoginPasswordView.h"
#include "account/screens/login/KWLoginRememberDatasource.h"
#include "account/screens/login/KWLoginUsernameView.h"
#include "account/screens/signup/KWCallingCodeViewController.h"
#include "hub/KWScreenContext.h"
#include "net/KWLoginRememberItem.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/GestureRecognizer.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "ui/screens/KWViewController.h"

namespace platform {
class Error;
}
namespace platform::ui {
class Button;
class ImageView;
class ScrollView;
class TableView;
}  // namespace platform::ui

namespace tolvan {

class KWAvatarView;
class KWCaptchaViewController;
class KWClientStream;
class KWKeyboardResize;
class KWLoginRememberManager;

// Asynchronous callbacks capture this screen weakly and give up if it is gone, while the
// calling-code picker receives it as a shared delegate. Both need an instance under shared
// ownership, so don't create one on the stack.
class KWLoginRememberViewController : public KWViewController,
                                      public KWLoginUsernameViewDelegate,
                                      public KWLoginPasswordViewDelegate,
                                      public KWLoginMobileViewProtocol,
                                      public KWLoginRememberDatasourceDelegate,
                                      public KWCallingCodeViewControllerDelegate,
                                      public platform::ui::GestureRecognizerDelegate {
 public:
  static constexpr const char* kLoginButtonID = "login.button";
  static constexpr const char* kGuestButtonID = "login.guest";
  static constexpr const char* kForgotButtonID = "login.forgot";
  static constexpr const char* kFacebookButtonID = "login.facebook";
  static constexpr const char* kSignupButtonID = "login.signup";
  static constexpr const char* kBackButtonID = "login.back";
  static constexpr const char* kDismissButtonID = "login.dismiss";
  static constexpr const char* kRememberTableID = "login.remember";

  enum Type { TypeAccount = 0, TypeMobile = 1 };

  explicit KWLoginRememberViewController(KWScreenContext context);
  ~KWLoginRememberViewController() override;
  std::string className() const override { return "KWLoginRememberViewController"; }

  // --- Configuration (set before the view loads) -----------------------------
  int initialStep() const { return initialStep_; }
  void setInitialStep(int step) { initialStep_ = step; }
  bool showLoginAsGuest() const { return showLoginAsGuest_; }
  void setShowLoginAsGuest(bool v) { showLoginAsGuest_ = v; }
  bool fromAuthorization() const { return fromAuthorization_; }
  void setFromAuthorization(bool v);

  // --- State ------------------------------------------------------------------
  int type() const { return type_; }
  void setType(int type);
  int state() const { return state_; }
  void setState(int state);
  int animationSteps() const { return animationSteps_; }
  void setAnimationSteps(int steps);
  const std::optional<KWLoginRememberItem>& selectedItem() const { return selectedItem_; }
  void setSelectedItem(std::optional<KWLoginRememberItem> item);
  std::string username() const;
  void setUsername(const std::string& text);
  std::string password() const;
  void setPassword(const std::string& text);
  void refreshArrowState();
  // Whether a login (or a captcha retry) is under way.
  bool isLoggingIn() const { return loggingIn_; }

  // The bar is hidden, yet the screen still depends on a navigation controller: the captcha, web,
  // calling-code and Facebook chooser pages are pushed on it, and sign-up starts from it.
  bool showNavigationBar() const override { return false; }

  // --- Views ------------------------------------------------------------------
  const std::shared_ptr<platform::ui::ImageView>& splashScreen() const { return splashScreen_; }
  // Virtual, unlike the other view accessors, so a subclass can supply its own button here.
  virtual const std::shared_ptr<platform::ui::Button>& dismissButton() const { return dismissButton_; }
  const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::ui::View>& scrollContainer() const { return scrollContainer_; }
  const std::shared_ptr<platform::ui::View>& avatarContainer() const { return avatarContainer_; }
  const std::shared_ptr<KWAvatarView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<platform::ui::ImageView>& logoView() const { return logoView_; }
  const std::shared_ptr<platform::ui::View>& textfieldContainers() const { return textfieldContainers_; }
  const std::shared_ptr<platform::ui::Button>& backButton() const { return backButton_; }
  const std::shared_ptr<KWLoginMobileView>& mobileView() const { return mobileView_; }
  const std::shared_ptr<KWLoginUsernameView>& usernameView() const { return usernameView_; }
  const std::shared_ptr<KWLoginPasswordView>& passwordView() const { return passwordView_; }
  const std::shared_ptr<platform::ui::View>& actionButtonContainers() const {
    return actionButtonContainers_;
  }
  const std::shared_ptr<platform::ui::Button>& btnLogin() const { return btnLogin_; }
  const std::shared_ptr<platform::ui::Button>& forgotPasswordButton() const { return forgotPasswordButton_; }
  const std::shared_ptr<platform::ui::Button>& loginAsGuestButton() const { return loginAsGuestButton_; }
  const std::shared_ptr<platform::ui::Button>& fbButton() const { return fbButton_; }
  const std::shared_ptr<platform::ui::Button>& signupButton() const { return signupButton_; }
  const std::shared_ptr<platform::ui::TableView>& rememberTableView() const { return rememberTableView_; }
  const std::shared_ptr<KWLoginRememberDatasource>& rememberDatasource() const { return rememberDatasource_; }
  // Null outside a captcha exchange, and reset each time this screen appears, so don't keep the
  // result across screen changes.
  const std::shared_ptr<KWCaptchaViewController>& captchaVC() const { return captchaVC_; }

  // --- Layout numbers ------------------------------------------------------------
  static double avatarAreaRequiredHeight();
  static constexpr double textFieldAreaHeight() { return 130; }
  static double actionButtonAreaHeight();
  static double signupHeight();
  double rememeberTableViewHeight() const;

  // --- Actions ----------------------------------------------------------------
  void didTapLogin();
  void didTapBackButton();
  void didTapBlank();
  // Ignored while a login runs, so a guest launch can't overlap a user's launch.
  void didTapGuestLogin();
  void didTapSignup();
  void didTapForgotPassword();
  // Sets the same busy flag as the password logins, so neither can start during the other. An
  // identity without a linked account leads to the chooser page; other failures, a cancelled
  // sign-in included, show the general alert without moving focus to the password.
  void didTapFBLogin();
  // Empties the custom landing block and clears the stored authorisation cancel. It doesn't remove
  // this screen from the stack.
  void dismissAuthorization();
  void didLongPressView(platform::ui::GestureRecognizer& recognizer);
  // Drops the keyboard focus before the attempt; the captcha variants skip this because they are
  // started from the captcha screen.
  void loginWithAccount();
  void loginWithMobile();
  // Serves as the retry target for a captcha submission. The key and text are read from captchaVC_
  // at call time; if that is null, the login goes out without them.
  void loginWithAccountAndCaptcha();
  void loginWithMobileAndCaptcha();
  void collapseKeyboards();

  // --- Life cycle -----------------------------------------------------------------
  void viewDidLoad() override;
  // Releases the captcha screen once this one is back in view, so a later code 105 builds a new
  // one instead of reusing the old.
  void viewDidAppear(bool animated) override;
  void viewWillLayoutSubviews() override;

  // --- Delegates ------------------------------------------------------------------
  bool usernameViewShouldReturn(KWLoginUsernameView&) override;
  void usernameViewDidTapArrow(KWLoginUsernameView&) override;
  void usernameViewDidChangeText(KWLoginUsernameView&, const std::string& text) override;
  void usernameViewDidEndEditingText(KWLoginUsernameView&, const std::string& text) override;
  // Stricter than the button: with an empty password the return key only closes the keyboard,
  // whereas the button shows the empty-fields alert. A missing country code isn't tested here, so
  // that case does reach the alert through didTapLogin.
  bool passwordViewShouldReturn(KWLoginPasswordView&) override;
  void mobileViewDidTapCountryButton(KWLoginMobileView&) override;
  void mobileViewDidTapMenuButton(KWLoginMobileView&) override;
  void mobileViewDidChangeText(KWLoginMobileView&, const std::string& text) override;
  void datasourceDidSelectItem(KWLoginRememberDatasource&, const KWLoginRememberItem& item) override;
  void datasourceDidClearItem(KWLoginRememberDatasource&, const KWLoginRememberItem& item) override;
  void callingCodeVCDidSelectCallingCode(KWCallingCodeViewController&,
                                         const KWCountryPhoneCodeItem& item) override;
  bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;

 protected:
  // May return null once the hub is gone; test the result before using it.
  std::shared_ptr<KWClientStream> stream() const { return context_.lockHub(); }
  std::shared_ptr<KWLoginRememberManager> rememberManager() const;
  // The close button of a subclass takes the dismiss button's place.
  void setDismissButton(std::shared_ptr<platform::ui::Button> button) { dismissButton_ = std::move(button); }

 private:
  using Retry = void (KWLoginRememberViewController::*)();
  // Selects the fields to check, the manager call and the captcha retry. didTapLogin chooses it by
  // whether mobileView_ is hidden, not by type_.
  enum class LoginKind { Account, Mobile };

  void buildViews();
  void prepareForInitialStep();
  void runLayoutForStep();
  void layoutSplashScreen();
  void layoutClearSplashScreen();
  void layoutEnterTextViews();
  void layoutEnterRest();
  void layoutDone();
  void showPhonePageEnabled(bool mobile);
  void expandList(bool expand);
  static int typeFromItem(const KWLoginRememberItem& item);
  void rebuildDatasource();

  // The login road: the check, the HUD and one subscription.
  bool fieldsFilled(LoginKind kind) const;
  void showEmptyFieldsAlert();
  // The busy flag and the HUD are set before subscribing, because a signal that answers at once
  // would otherwise clear the flag first and leave it stuck on. The flag is cleared before an
  // error handler runs, since a captcha retry returns early while it is set.
  void runLogin(LoginKind kind, bool withCaptcha);
  void loginDidSucceed();
  // Hides the HUD first, so every branch leaves the screen usable. Interruption is tested before
  // anything is shown, then code 105, then errors for which the manager shows its own interface;
  // only what remains gets the alert.
  void handleLoginError(const platform::Error& error, Retry retry);
  // A repeated 105 keeps the captcha screen and puts the alert on it, refreshing the captcha on
  // OK. Other errors pop back to this screen before the alert, which would otherwise be presented
  // from a screen beneath the captcha.
  void handleCaptchaLoginError(const platform::Error& error);
  // Ends the previous submission listener before adding one, so a single submission can't trigger
  // two retries. Example: an account login answered with 105 subscribes
  // loginWithAccountAndCaptcha; a wrong captcha gives 105 again, and the next submission calls the
  // same retry through the same subscription.
  void startCaptchaExchange(Retry retry);
  // Takes a phrase key, not display text. With focusPassword set, the cursor moves to the password
  // only after OK is tapped.
  void presentErrorAlert(const std::string& phraseKey, bool focusPassword);
  void launchKW();

  KWScreenContext context_;
  int initialStep_ = 0;
  bool showLoginAsGuest_ = true;
  bool fromAuthorization_ = false;
  int type_ = 0;
  int state_ = 0;
  int animationSteps_ = 0;
  std::optional<KWLoginRememberItem> selectedItem_;
  // Shared by password, captcha and Facebook logins. Any new login path must clear it on both
  // success and failure, or the login actions stay dead.
  bool loggingIn_ = false;

  std::shared_ptr<platform::ui::ImageView> splashScreen_;
  std::shared_ptr<platform::ui::Button> dismissButton_;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<platform::ui::View> scrollContainer_;
  std::shared_ptr<platform::ui::View> avatarContainer_;
  std::shared_ptr<KWAvatarView> avatarView_;
  std::shared_ptr<platform::ui::ImageView> logoView_;
  std::shared_ptr<platform::ui::View> textfieldContainers_;
  std::shared_ptr<platform::ui::Button> backButton_;
  std::shared_ptr<KWLoginMobileView> mobileView_;
  std::shared_ptr<KWLoginUsernameView> usernameView_;
  std::shared_ptr<KWLoginPasswordView> passwordView_;
  std::shared_ptr<platform::ui::View> actionButtonContainers_;
  std::shared_ptr<platform::ui::Button> btnLogin_;
  std::shared_ptr<platform::ui::Button> forgotPasswordButton_;
  std::shared_ptr<platform::ui::Button> loginAsGuestButton_;
  std::shared_ptr<platform::ui::Button> fbButton_;
  std::shared_ptr<platform::ui::Button> signupButton_;
  std::shared_ptr<platform::ui::TableView> rememberTableView_;
  std::shared_ptr<KWLoginRememberDatasource> rememberDatasource_;
  std::shared_ptr<platform::ui::GestureRecognizer> tapGesture_;
  std::shared_ptr<platform::ui::GestureRecognizer> longPress_;
  std::shared_ptr<KWKeyboardResize> keyboardResize_;

  std::shared_ptr<KWCaptchaViewController> captchaVC_;
  // Fired at the start of each exchange; takeUntil then ends the listener of the one before.
  rx::Subject<rx::Unit> captchaInvalidateSignal_;
  // Not limited to one value, unlike the login subscription, so the user can submit again after a
  // wrong captcha.
  platform::Subscription captchaSubmissions_;
  platform::Subscription loginSubscription_;
};

}  // namespace tolvan
