/*
 * Builds the widgets once, stacks them from top to bottom and passes their events to the presenter
 * while there is one. Checks use the field's whole text, whereas the code request takes number,
 * calling code and country as separate values, both from Next and from the captcha callback. The
 * hub is locked again at each use, since it may be gone by then. The e-mail sign-up does not
 * involve the presenter: the screen pushes the web page itself and leaves the stack once that page
 * has appeared.
 */
#include "account/screens/signup/KWSignUpMobileNumberModuleViewController.h"

#include "platform/foundation/WeakSelf.h"

#include "account/screens/login/KWLoginScreenServices.h"
#include "account/screens/signup/KWCaptchaViewController.h"
#include "account/screens/signup/KWSignUpMobileNumberModulePresenter.h"
#include "account/signup/KWSignupManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWTOSLabelHelper.h"
#include "ui/views/ViewHud.h"
#include "util/PhraseFormatter.h"
#include "web/screens/KWEmailSignupWebViewController.h"
#include "web/screens/KWWebNavigation.h"

namespace tolvan {

namespace {
const platform::ui::Color kTOSLinkColor = platform::ui::Color::fromRGBHex(0xeb3737);
}  // namespace

using namespace platform::ui;

KWSignUpMobileNumberModuleViewController::~KWSignUpMobileNumberModuleViewController() {
  // The module goes with its screen: the presenter lets its wireframe go.
  if (presenter_) presenter_->releaseWireframe();
}

void KWSignUpMobileNumberModuleViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setTitlePhrase("ky_title_signup");
  auto theme = kwAppThemeOf(context_);
  auto self = platform::sharedSelf(this);
  // The handlers below are kept by views that this screen owns. Capturing the weak handle avoids a
  // cycle in which the screen would keep itself alive.
  std::weak_ptr<KWSignUpMobileNumberModuleViewController> weak = self;

  textField_ = KWSignupTextField::create<KWSignupPhoneTextField>();
  textField_->setPlaceholder(kwPhraseOf(context_, "ky_label_phone_number"));
  textField_->setDelegate(self);
  textField_->setCallingCodeDelegate(self);
  textField_->field()->setAccessibilityIdentifier(kFieldID);
  view()->addSubview(textField_);

  nextButton_ = Button::make();
  KWThemeRoundActionButton::themeActionButton(*nextButton_);
  nextButton_->setTitle(kwPhraseOf(context_, "ky_label_next"));
  // Next starts disabled, as no number has been checked yet; a valid answer enables it through
  // enableNextButton.
  nextButton_->setEnabled(false);
  nextButton_->setAccessibilityIdentifier(kNextID);
  nextButton_->addTarget(weak, ControlEventTouchUpInside, [weak](Control&) {
    if (auto me = weak.lock()) me->didTapNextButton();
  });
  view()->addSubview(nextButton_);

  privacyLabel_ = std::make_shared<Label>();
  privacyLabel_->setTextColor(theme->common()->primaryLighterTextColor());
  privacyLabel_->setFont(KWTheme::fontOfSize(11));
  privacyLabel_->setNumberOfLines(0);
  configureTOSLabel();
  privacyLabel_->setLinkTapHandler([weak](Label&, const Label::Link& link) {
    // A document opens over the sign-up, which it leaves as it was: the page
    // screen presented in a navigation controller of its own.
    auto me = weak.lock();
    // The port is asked for only while the hub is alive; after that a tap on a link does nothing.
    if (!me || !me->context_.lockHub()) return;
    me->context_.port<KWWebNavigation>()->presentWebViewController(link.url);
  });
  view()->addSubview(privacyLabel_);

  dividerView_ = std::make_shared<View>();
  dividerView_->setBackgroundColor(theme->common()->cellSeparatorColor());
  view()->addSubview(dividerView_);

  emailButton_ = Button::make();
  KWThemeRoundActionButton::themeActionButton(*emailButton_, theme->common()->separatorColor(),
                                              theme->common()->primaryTextColor(), 2 * KWTheme::pixel(),
                                              std::nullopt);
  emailButton_->setTitle(kwPhraseOf(context_, "ky_register_email"));
  emailButton_->setAccessibilityIdentifier(kEmailID);
  emailButton_->addTarget(weak, ControlEventTouchUpInside, [weak](Control&) {
    if (auto me = weak.lock()) me->didTapEmailRegister();
  });
  view()->addSubview(emailButton_);
  // The flag may have been set before the view existed, when the setter could only store it.
  // Applying it here brings the button and the divider in line.
  setEnableEmailSignup(enableEmailSignup_);
}

void KWSignUpMobileNumberModuleViewController::setEnableEmailSignup(bool enable) {
  enableEmailSignup_ = enable;
  // The button is tested as well as the view, because the view can already be loaded while
  // viewDidLoad has not yet made the button.
  if (!isViewLoaded() || !emailButton_) return;
  emailButton_->setHidden(!enable);
  // The divider only separates the e-mail button from what is above it, so it is hidden along with
  // it.
  dividerView_->setHidden(emailButton_->isHidden());
}

void KWSignUpMobileNumberModuleViewController::configureTOSLabel() {
  // The conduct rules are named too in traditional Chinese.
  auto hub = context_.lockHub();
  auto signup = hub ? hub->manager<KWSignupManager>() : nullptr;
  // Only the exact locale "zh-Hant" counts as traditional; without a hub the result is false.
  const bool traditional = hub && hub->locale() == std::optional<std::string>("zh-Hant");
  // Takes a pointer to one of the service's URL getters, so that the case of no service, which
  // gives an empty URL, is handled in one place for every document.
  auto url = [&](std::string (KWSignupManager::*document)() const) {
    return signup ? ((*signup).*document)() : std::string();
  };
  std::vector<KWTOSDocument> documents{
      {kwPhraseOf(context_, "ky_signup_tos"), url(&KWSignupManager::tosURL)}};
  // The conduct rules go between the terms and the privacy document, making three entries instead
  // of two. The label phrase below is chosen by the same flag, so list and phrase have to change
  // together.
  if (traditional) documents.push_back({kwPhraseOf(context_, "ky_signup_bp"), url(&KWSignupManager::bpURL)});
  documents.push_back({kwPhraseOf(context_, "ky_signup_pp"), url(&KWSignupManager::ppURL)});
  kw_configureTOSLabel(
      *privacyLabel_,
      kwPhraseOf(context_, traditional ? "ky_signup_tos_pp_label_tw" : "ky_signup_tos_pp_label"), documents,
      kTOSLinkColor);
}

void KWSignUpMobileNumberModuleViewController::viewDidAppear(bool animated) {
  KWViewController::viewDidAppear(animated);
  // Runs at every appearance, the first included, so the captcha hand-off starts afresh whenever
  // this screen is in front again.
  captcha_.forget();
}

void KWSignUpMobileNumberModuleViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  // Leaves 25 points on each side. Each frame below starts from the bottom of the one before, so
  // the order of the steps matters. With a view 375 wide, a top inset of 20 and a field 50 high,
  // the field is 325 wide and lies at y 60, and Next follows at 60 + 50 + 20 = 130.
  const double w = view()->bounds().width() - 50;
  const double top = view()->safeAreaInsets().top;
  const double fieldHeight = textField_->sizeThatFits({w, 1000}).height;
  textField_->setFrame({25, top + 40, w, fieldHeight});
  nextButton_->setFrame(
      {25, textField_->frame().maxY() + 20, w, KWThemeRoundActionButton::actionButtonHeight()});
  const Size label = privacyLabel_->sizeThatFits({view()->bounds().width() - 40, 1000});
  privacyLabel_->setFrame({25, nextButton_->frame().maxY() + 10, w, label.height});
  dividerView_->setFrame({25, privacyLabel_->frame().maxY() + 20, w, KWTheme::pixel()});
  emailButton_->setFrame(
      {25, dividerView_->frame().maxY() + 20, w, KWThemeRoundActionButton::actionButtonHeight()});
}

// --- What the presenter asks ------------------------------------------------------------------

void KWSignUpMobileNumberModuleViewController::enableNextButton() {
  nextButton_->setEnabled(true);
}
void KWSignUpMobileNumberModuleViewController::disableNextButton() {
  nextButton_->setEnabled(false);
}
void KWSignUpMobileNumberModuleViewController::setCallingCodeItem(const KWCountryPhoneCodeItem& item) {
  textField_->setItem(item);
}

// An error text from an earlier check is left in place while the new one runs; the answer then
// replaces or clears it.
void KWSignUpMobileNumberModuleViewController::setMobileNumberFieldIsLoading() {
  textField_->setFieldState(KWSignupTextField::FieldStateLoading);
  view()->setNeedsLayout();
}

void KWSignUpMobileNumberModuleViewController::setMobileNumberFieldIsValid() {
  textField_->setFieldState(KWSignupTextField::FieldStateValid);
  if (textField_->errorText()) textField_->setErrorText(std::nullopt);
  // The field's height is measured during layout, so a change of state or error text asks for a
  // new pass that also moves everything below the field.
  view()->setNeedsLayout();
}

void KWSignUpMobileNumberModuleViewController::setMobileNumberFieldIsIdle() {
  textField_->setFieldState(KWSignupTextField::FieldStateNone);
  if (textField_->errorText()) textField_->setErrorText(std::nullopt);
  view()->setNeedsLayout();
}

void KWSignUpMobileNumberModuleViewController::setMobileNumberFieldError(const std::string& text) {
  textField_->setFieldState(KWSignupTextField::FieldStateInvalid);
  textField_->setErrorText(text);
  view()->setNeedsLayout();
}

void KWSignUpMobileNumberModuleViewController::viewHudShowLoadingInView() {
  hudShowLoadingInView(*view());
}
// The request may have been sent from this screen or from the captcha screen, and each shows a HUD
// of its own, so both are hidden.
void KWSignUpMobileNumberModuleViewController::viewHudHideInView() {
  hudHideInView(*view());
  captcha_.hideHud();
}

void KWSignUpMobileNumberModuleViewController::handleManualCaptcha() {
  auto weak = platform::weakSelf(this);
  captcha_.demand(*this, [weak](KWCaptchaViewController& screen) {
    auto me = weak.lock();
    if (!me || !me->presenter_) return;
    hudShowLoadingInView(*screen.view());
    // The number is read from the field when the callback runs, then sent the same way as a tap on
    // Next, now with the captcha's key and text. If the service turns the captcha down, the
    // presenter calls handleManualCaptcha again.
    me->presenter_->didTapNextButtonWithMobileNumber(
        me->textField_->mobileNumber(), me->textField_->mobileCountryCode(), me->textField_->mobileCountry(),
        screen.captchaKey(), screen.captchaText());
  });
}

void KWSignUpMobileNumberModuleViewController::showAlertViewWithErrorMessage(const std::string& text) {
  captcha_.showErrorOn(*this, text);
}

// Gives the presenter the same text that a pause or the end of editing would pass, for the check
// after a new calling code is chosen.
std::string KWSignUpMobileNumberModuleViewController::mobileNumberText() const {
  return textField_->text();
}

// --- The field's events ---------------------------------------------------------------------

void KWSignUpMobileNumberModuleViewController::textFieldDidChangeText(KWSignupTextField&,
                                                                      const std::string& text) {
  if (presenter_) presenter_->textFieldDidChangeText(text);
}

void KWSignUpMobileNumberModuleViewController::textFieldDidPauseEditing(KWSignupTextField&) {
  if (presenter_) presenter_->textFieldDidPauseEditing(textField_->text());
}

void KWSignUpMobileNumberModuleViewController::textFieldDidEndEditing(KWSignupTextField&) {
  if (presenter_) presenter_->textFieldDidEndEditing(textField_->text());
}

void KWSignUpMobileNumberModuleViewController::refreshLayoutDuringAnimation() {
  view()->setNeedsLayout();
  // Laying out at once, within the caller's animation, lets the new frames move with it; the
  // request alone would leave them to a later pass.
  view()->layoutIfNeeded();
}

void KWSignUpMobileNumberModuleViewController::textFieldDidTapCallingCode(KWSignupPhoneTextField&) {
  if (presenter_) presenter_->didTapCallingCode();
}

void KWSignUpMobileNumberModuleViewController::didTapNextButton() {
  textField_->resignFirstResponder();
  if (presenter_)
    presenter_->didTapNextButtonWithMobileNumber(textField_->mobileNumber(), textField_->mobileCountryCode(),
                                                 textField_->mobileCountry(), std::nullopt, std::nullopt);
}

void KWSignUpMobileNumberModuleViewController::didTapEmailRegister() {
  auto hub = context_.lockHub();
  if (!hub) return;
  auto page = KWViewController::make<KWEmailSignupWebViewController>(context_);
  const auto services = kwHubProvider<KWLoginScreenServices>(hub);
  // Without the login services the page still opens, with an empty address.
  page->setLoadURL(services ? services->emailSignupURL() : std::string(), false);
  page->setHidesBottomBarWhenPushed(true);
  // Once the page has appeared the number step leaves the stack, so that
  // going back skips it.
  auto weak = platform::weakSelf(this);
  // The closure hangs on the page's own signal, so it holds the page weakly and does not keep it
  // alive.
  std::weak_ptr<KWEmailSignupWebViewController> weakPage = page;
  // Subscribed before the push, so the first appearance cannot be missed; take(1) keeps later
  // appearances from editing the stack again.
  page->viewAppeared()
      .take(1)
      .subscribe([weak, weakPage](const rx::Unit&) {
        auto self = weak.lock();
        auto shown = weakPage.lock();
        auto* nav = shown ? shown->navigationController() : nullptr;
        // If the number screen or the page has gone, or the page is in no navigation controller,
        // the stack is left alone.
        if (!self || !nav) return;
        // Works on a copy and then hands it back whole: a stack of root, number step and page
        // becomes root and page. No animation is needed, since the page on top stays the same.
        auto kept = nav->viewControllers();
        std::erase(kept, std::static_pointer_cast<platform::ui::ViewController>(self));
        nav->setViewControllers(kept, false);
      })
      .detach();
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

}  // namespace tolvan
