#include "account/screens/facebook/KWFBPasswordViewController.h"

#include "platform/foundation/WeakSelf.h"

#include "account/facebook/KWFBErrors.h"
#include "account/screens/facebook/KWFBAccountScreenSupport.h"
#include "account/screens/facebook/KWFBConfirmPasswordView.h"
#include "account/screens/facebook/KWFBPasswordTextField.h"
#include "account/screens/facebook/KWFBUsernameViewController.h"
#include "account/signup/KWSignupManager.h"
#include "hub/KWClientStream.h"
#include "net/MoxTCPError.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "protocol/MoxDataUserAccountInfoGetReply.h"
#include "store/KWCurrentUser.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/ViewHud.h"

namespace tolvan {
namespace {

// The screen's keyboard-closing tap leaves the account table alone, so its
// row stays tappable.
class KWFBPasswordTapGate : public platform::ui::GestureRecognizerDelegate {
 public:
  explicit KWFBPasswordTapGate(std::weak_ptr<KWFBPasswordViewController> screen)
      : screen_(std::move(screen)) {}
  bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override {
    auto screen = screen_.lock();
    if (!screen || !screen->tableView() || !screen->isViewLoaded()) return true;
    const auto point = recognizer.locationInView(screen->view().get());
    const auto table = screen->tableView()->convertRect(screen->tableView()->bounds(), screen->view().get());
    return !table.contains(point);
  }

 private:
  std::weak_ptr<KWFBPasswordViewController> screen_;
};

}  // namespace

KWFBPasswordViewController::KWFBPasswordViewController(KWScreenContext context)
    : context_(std::move(context)) {
  // The quotas in the store are refreshed (and the account red dot with them).
  if (auto hub = context_.lockHub(); hub && hub->manager<KWUserManager>())
    accountInfo_ = hub->manager<KWUserManager>()->updateUserAccountInfo().subscribe(
        [](const std::shared_ptr<MoxDataUserAccountInfoGetReply>&) {});
}

int KWFBPasswordViewController::usernameQuota() const {
  auto hub = context_.lockHub();
  auto user = hub ? kw_currentUserVM(*hub) : nullptr;
  return user ? user->usernameQuota : 0;
}

bool KWFBPasswordViewController::usernameRowHasNextPage() const {
  return usernameQuota() > 0;
}

void KWFBPasswordViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setTitlePhrase("ky_title_zub_account");
  auto weak = platform::weakSelf(this);
  scrollView_ = std::make_shared<platform::ui::ScrollView>();
  view()->addSubview(scrollView_);
  disclaimer_ = std::make_shared<platform::ui::Label>();
  disclaimer_->setText(kwPhraseOf(context_, "ky_set_password_disclaimer"));
  disclaimer_->setFont(KWTheme::fontOfSize(12));
  disclaimer_->setNumberOfLines(0);
  scrollView_->addSubview(disclaimer_);
  tableView_ =
      std::make_shared<platform::ui::TableView>(platform::ui::Rect{}, platform::ui::TableViewStyle::Plain);
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  tableView_->setBounces(false);
  scrollView_->addSubview(tableView_);
  datasource_ = RZElementsDatasource::create(tableView_, [weak](RZRootElement& root) {
    if (auto me = weak.lock()) me->buildElements(root);
  });
  datasource_->setAutoDeselect(true);
  passwordsView_ = std::make_shared<KWFBConfirmPasswordView>();
  passwordsView_->setEditable(true);
  passwordsView_->passwordField()->setAccessibilityIdentifier(kPasswordID);
  passwordsView_->confirmPasswordField()->setAccessibilityIdentifier(kConfirmPasswordID);
  scrollView_->addSubview(passwordsView_);
  confirmButton_ = platform::ui::Button::make();
  confirmButton_->setTitle(kwPhraseOf(context_, "ky_bt_confirm"));
  KWThemeRoundActionButton::themeActionButton(*confirmButton_);
  confirmButton_->setAccessibilityIdentifier(kConfirmID);
  confirmButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto me = weak.lock()) me->didTapConfirm();
  });
  scrollView_->addSubview(confirmButton_);
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tapGate_ = std::make_shared<KWFBPasswordTapGate>(weak);
  tap->setDelegate(tapGate_);
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    auto me = weak.lock();
    if (!me) return;
    me->passwordsView_->dismissKeyboard();
  });
  view()->addGestureRecognizer(tap);
  // The row follows the user record: a new name or quota rebuilds it.
  if (auto hub = context_.lockHub())
    userSubscription_ = hub->didUpdateCurrentUser().subscribeNext([weak](const rx::Unit&) {
      auto me = weak.lock();
      if (!me || !me->datasource_) return;
      me->datasource_->refresh();
      me->view()->setNeedsLayout();
    });
  datasource_->refresh();
  configureTheme();
}

void KWFBPasswordViewController::buildElements(RZRootElement& root) {
  auto hub = context_.lockHub();
  auto user = hub ? kw_currentUserVM(*hub) : nullptr;
  auto row =
      KWLabelElement::create(kwPhraseOf(context_, "ky_label_zub_id"), user ? user->username : std::nullopt,
                             platform::ui::ImageAssets::shared().named("logo_zubSmallRed"));
  row->setKey(kUsernameRowID);
  row->setAccessibilityLabel(kUsernameRowID);
  row->setHasNextPage(usernameRowHasNextPage());
  auto weak = platform::weakSelf(this);
  row->setOnTap([weak](RZElement&) {
    if (auto me = weak.lock()) me->didTapUsername();
  });
  root.setSections({RZSectionElement::create({row})});
}

void KWFBPasswordViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const auto b = view()->bounds();
  scrollView_->setFrame(b);
  const auto passwords = passwordsView_->sizeThatFits({b.width() - 50, 100000});
  const double pw = passwords.width;
  auto centred = [&b](double width) { return (b.width() - width) / 2; };
  const double d = disclaimer_->sizeThatFits({pw, 100000}).height;
  disclaimer_->setFrame({centred(pw), 15, pw, d});
  tableView_->layoutIfNeeded();
  tableView_->setFrame({0, disclaimer_->frame().maxY() + 15, b.width(), tableView_->contentSize().height});
  passwordsView_->setFrame({centred(pw), tableView_->frame().maxY() + 25, pw, passwords.height});
  confirmButton_->setFrame({centred(pw), passwordsView_->frame().maxY() + 15, pw, 50});
  scrollView_->setContentSize({b.width(), confirmButton_->frame().maxY()});
}

void KWFBPasswordViewController::configureTheme() {
  KWViewController::configureTheme();
  // The theme's lighter text, as on the user-name screen: a fixed pale white
  // could not be read on the light theme's background.
  if (disclaimer_) disclaimer_->setTextColor(kwAppThemeOf(context_)->common()->primaryLighterTextColor());
  if (datasource_) datasource_->refresh();
}

std::optional<platform::Error> KWFBPasswordViewController::validatePasswords() const {
  const std::string password = passwordsView_->passwordField()->text();
  const std::string confirmation = passwordsView_->confirmPasswordField()->text();
  if (password.empty() || confirmation.empty()) return fb_accountError(1);
  // The comparison comes before the rule.
  if (password != confirmation) return fb_accountError(0);
  if (KWSignupManager::errorFromPassword(password, std::nullopt)) return fb_accountError(1);
  return std::nullopt;
}

void KWFBPasswordViewController::didTapUsername() {
  if (usernameQuota() <= 0) return;
  auto* nav = navigationController();
  if (nav) nav->pushViewController(KWViewController::make<KWFBUsernameViewController>(context_), true);
}

void KWFBPasswordViewController::didTapConfirm() {
  if (auto error = validatePasswords()) {
    handleError(*error);
    return;
  }
  auto hub = context_.lockHub();
  auto users = hub ? hub->manager<KWUserManager>() : nullptr;
  if (!users) return;
  hudShowLoadingInView(*view());
  auto weak = platform::weakSelf(this);
  request_ =
      users->requestSetPassword(passwordsView_->passwordField()->text())
          .take(1)
          .subscribe([](const rx::Unit&) {},
                     [weak](const platform::Error& error) {
                       if (auto me = weak.lock()) me->handleError(error);
                     },
                     [weak] {
                       auto me = weak.lock();
                       if (!me) return;
                       hudHideInView(*me->view());
                       hudShowSuccessInView(*me->view(), kwPhraseOf(me->context_, "ky_password_set_success"));
                       me->passwordsView_->setEditable(false);
                       if (auto* nav = me->navigationController()) nav->popViewController(true);
                     });
}

void KWFBPasswordViewController::handleError(const platform::Error& error) {
  passwordsView_->dismissKeyboard();
  if (fb_isAccountError(error)) {
    presentFBAccountAlert(
        *this, error.code() == 0 ? "ky_err_passwords_not_matching" : "ky_signup_enter_valid_password");
    return;
  }
  if (isTCPErrorOfErrorCode(error, kFBAccountResultQuotaLimit)) {
    request_ = refreshQuotaThenAlert(context_.lockHub(), platform::weakSelf(this),
                                     [](const std::shared_ptr<KWClientStream>& h) {
                                       auto user = kw_currentUserVM(*h);
                                       return user ? user->passwordQuota : 0;
                                     });
    return;
  }
  hudHideInView(*view());
  presentFBAccountAlert(*this, "hud_action_failed");
}

}  // namespace tolvan
