/*
 * Builds a small scrolling form, checks the typed name locally and then sends it to the user
 * manager. viewDidLoad creates the views, viewDidLayoutSubviews stacks them from the top down, and
 * the confirm button leads into didTapConfirm. A name that breaks the rule and a request that
 * fails both end in handleError, which picks the phrase to show. request_ holds the running work:
 * first the name update, later perhaps the quota refresh that takes its place.
 */
#include "account/screens/facebook/KWFBUsernameViewController.h"

#include "platform/foundation/WeakSelf.h"

#include "account/facebook/KWFBErrors.h"
#include "account/screens/facebook/KWFBAccountScreenSupport.h"
#include "hub/KWClientStream.h"
#include "net/MoxTCPError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "store/KWCurrentUser.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/KWBorderedTextField.h"
#include "ui/views/ViewHud.h"
#include "util/SearchClassification.h"

namespace tolvan {

namespace {

// The TCP result code that handleError tells apart from other failures, so that a taken name gets
// its own phrase.
constexpr std::uint32_t kResultExists = 8;

}  // namespace

KWFBUsernameViewController::KWFBUsernameViewController(KWScreenContext context)
    : context_(std::move(context)) {}

void KWFBUsernameViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setTitlePhrase("ky_label_zub_id");
  auto weak = platform::weakSelf(this);
  scrollView_ = std::make_shared<platform::ui::ScrollView>();
  view()->addSubview(scrollView_);
  textFieldContainer_ = std::make_shared<platform::ui::View>();
  scrollView_->addSubview(textFieldContainer_);
  textField_ = KWBorderedTextField::create({});
  textField_->setPlaceholder(kwPhraseOf(context_, "ky_fb_username_placeholder"));
  textField_->setFont(KWTheme::fontOfSize(17));
  textField_->setAccessibilityIdentifier(kFieldID);
  textFieldContainer_->addSubview(textField_);
  disclaimer_ = std::make_shared<platform::ui::Label>();
  disclaimer_->setText(kwPhraseOf(context_, "ky_set_username_disclaimer"));
  disclaimer_->setFont(KWTheme::fontOfSize(12));
  disclaimer_->setNumberOfLines(0);
  textFieldContainer_->addSubview(disclaimer_);
  confirm_ = platform::ui::Button::make();
  confirm_->setTitle(kwPhraseOf(context_, "ky_bt_confirm"));
  KWThemeRoundActionButton::themeActionButton(*confirm_);
  confirm_->setAccessibilityIdentifier(kConfirmID);
  // The controller owns the button and the button keeps this closure, so a strong capture would
  // make a cycle that keeps both alive.
  confirm_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto me = weak.lock()) me->didTapConfirm();
  });
  scrollView_->addSubview(confirm_);
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto me = weak.lock()) me->textField_->resignFirstResponder();
  });
  view()->addGestureRecognizer(tap);
  // Runs last because the colour is applied to disclaimer_, which has to exist by now.
  configureTheme();
}

void KWFBUsernameViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const auto b = view()->bounds();
  // Leaves 25 on each side: a view 375 wide gives 325 for the field, the disclaimer and the
  // button.
  const double w = b.width() - 50;
  // The label wraps freely, so its height is measured at the final width with a height limit too
  // large to matter.
  const double d = disclaimer_->sizeThatFits({w, 100000}).height;
  scrollView_->setFrame(b);
  // The field ends at 24 + 42 = 66 and the disclaimer runs from 72 to 72 + d, so 95 leaves 23
  // below the text. The button then starts at d + 110.
  textFieldContainer_->setFrame({0, 0, b.width(), d + 95});
  textField_->setFrame({25, 24, w, 42});
  disclaimer_->setFrame({25, textField_->frame().maxY() + 6, w, d});
  confirm_->setFrame(
      {25, textFieldContainer_->frame().maxY() + 15, w, KWThemeRoundActionButton::actionButtonHeight()});
  scrollView_->setContentSize({b.width(), confirm_->frame().maxY()});
}

void KWFBUsernameViewController::configureTheme() {
  KWViewController::configureTheme();
  // disclaimer_ is null until viewDidLoad has created it; a theme call before that only reaches
  // the base class.
  if (disclaimer_) disclaimer_->setTextColor(kwAppThemeOf(context_)->common()->primaryLighterTextColor());
}

void KWFBUsernameViewController::didTapConfirm() {
  hudShowLoadingInView(*view());
  textField_->resignFirstResponder();
  // The rule applies to the text exactly as typed.
  const std::string name = textField_->text();
  if (!isUserName(name)) {
    // No request is sent for a bad name. The error is built with code 2 so that handleError hides
    // the loading HUD and shows the valid-username phrase.
    handleError(fb_accountError(2));
    return;
  }
  auto hub = context_.lockHub();
  auto users = hub ? hub->manager<KWUserManager>() : nullptr;
  if (!users) return;
  auto weak = platform::weakSelf(this);
  // The emitted value is ignored and success is handled on completion, which take(1) brings right
  // after the first value.
  request_ = users->updateUsername(name).take(1).subscribe(
      [](const rx::Unit&) {},
      [weak](const platform::Error& error) {
        if (auto me = weak.lock()) me->handleError(error);
      },
      [weak] {
        // One lock covers the whole handler, so the controller stays alive through the pop at the
        // end.
        auto me = weak.lock();
        if (!me) return;
        hudHideInView(*me->view());
        hudShowSuccessInView(*me->view(), kwPhraseOf(me->context_, "ky_username_set_success"));
        me->textField_->setEnabled(false);
        if (auto* nav = me->navigationController()) nav->popViewController(true);
      });
}

void KWFBUsernameViewController::presentMessage(const std::string& phraseKey) {
  hudHideInView(*view());
  presentFBAccountAlert(*this, phraseKey);
}

void KWFBUsernameViewController::handleError(const platform::Error& error) {
  (void)view()->endEditing(true);
  // Both the error's kind and its code must match, since another kind of error may also carry code
  // 2.
  if (fb_isAccountError(error) && error.code() == 2) return presentMessage("ky_signup_enter_valid_username");
  if (isTCPErrorOfErrorCode(error, kFBAccountResultQuotaLimit)) {
    // Replaces the update that has just failed. The callback gives the helper the quota to look
    // at, and a missing current user counts as 0.
    request_ = refreshQuotaThenAlert(context_.lockHub(), platform::weakSelf(this),
                                     [](const std::shared_ptr<KWClientStream>& h) {
                                       auto user = kw_currentUserVM(*h);
                                       return user ? user->usernameQuota : 0;
                                     });
    return;
  }
  // Result 8 gives the already-exists phrase; whatever is left, such as a lost connection, gives
  // the general failure.
  presentMessage(isTCPErrorOfErrorCode(error, kResultExists) ? "ky_err_username_already_exists"
                                                             : "hud_action_failed");
}

}  // namespace tolvan
