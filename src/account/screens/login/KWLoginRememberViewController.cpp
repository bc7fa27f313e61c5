#include "account/screens/login/KWLoginRememberViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "account/login/KWLoginRememberManager.h"
#include "account/screens/login/KWLoginRememberAvatarUser.h"
#include "account/screens/login/KWLoginSplashImage.h"
#include "account/screens/signup/KWCaptchaViewController.h"
#include "hub/KWClientStream.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/KWColorAdditions.h"
#include "ui/views/KWKeyboardShift.h"
#include "ui/views/KWScale.h"

namespace tolvan {

using namespace platform::ui;

namespace {

constexpr double kSideInset = 25;
constexpr double kStatusBarFallback = 20;

Color hexColor(std::string_view hex) {
  return colorFromHexString(hex).value_or(Color::clear());
}

// The status bar's height; this platform draws none, so the phone's 20.
double statusBarHeight() {
  return kStatusBarFallback;
}

}  // namespace

KWLoginRememberViewController::KWLoginRememberViewController(KWScreenContext context)
    : context_(std::move(context)) {
  setTitlePhrase("ky_bt_login");
}

KWLoginRememberViewController::~KWLoginRememberViewController() {
  if (keyboardResize_) keyboardResize_->unregister();
  captchaInvalidateSignal_.sendCompleted();
}

std::shared_ptr<KWLoginRememberManager> KWLoginRememberViewController::rememberManager() const {
  auto hub = stream();
  return hub ? hub->manager<KWLoginRememberManager>() : nullptr;
}

void KWLoginRememberViewController::setFromAuthorization(bool v) {
  fromAuthorization_ = v;
  if (dismissButton()) dismissButton()->setHidden(!v);
}

// --- Layout numbers ------------------------------------------------------------------

double KWLoginRememberViewController::avatarAreaRequiredHeight() {
  return KWScale::screenType() == 0 ? 134 : 169;
}
double KWLoginRememberViewController::actionButtonAreaHeight() {
  return KWScale::screenType() == 0 ? 128 : 156;
}
double KWLoginRememberViewController::signupHeight() {
  return KWScale::screenType() == 0 ? 28 : 56;
}

double KWLoginRememberViewController::rememeberTableViewHeight() const {
  auto root = viewIfLoaded();
  if (!root) return 0;
  const double room =
      root->frame().height() - usernameView_->frame().maxY() - textfieldContainers_->frame().y();
  return std::min(room, rememberTableView_->contentSize().height);
}

// --- Loading the view -------------------------------------------------------------------

void KWLoginRememberViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  buildViews();
  dismissButton_->setHidden(!fromAuthorization_);
  auto self = platform::sharedSelf(this);
  std::weak_ptr<KWLoginRememberViewController> weak = self;
  auto tap = std::make_shared<TapGestureRecognizer>();
  tap->addAction([weak](GestureRecognizer&) {
    if (auto me = weak.lock()) me->didTapBlank();
  });
  tap->setDelegate(self);
  scrollContainer_->addGestureRecognizer(tap);
  tapGesture_ = tap;
  keyboardResize_ = KWKeyboardResize::make(scrollView_);

  // The initial page: the most recent account decides.
  auto manager = rememberManager();
  auto items = manager ? manager->rememberItems() : std::vector<KWLoginRememberItem>{};
  if (!items.empty() && !items.front().mobileCountryCode.empty() && !items.front().mobileNumber.empty()) {
    setType(TypeMobile);
  } else {
    setType(TypeAccount);
  }

  auto longPress = std::make_shared<LongPressGestureRecognizer>();
  longPress->setNumberOfTouchesRequired(3);
  longPress->addAction([weak](GestureRecognizer& g) {
    if (auto me = weak.lock()) me->didLongPressView(g);
  });
  view()->addGestureRecognizer(longPress);
  longPress_ = longPress;

  prepareForInitialStep();
  setAnimationSteps(initialStep_);
}

void KWLoginRememberViewController::buildViews() {
  auto theme = kwAppThemeOf(context_);
  const auto& common = theme->common();
  auto self = platform::sharedSelf(this);
  std::weak_ptr<KWLoginRememberViewController> weak = self;
  auto on = [weak](void (KWLoginRememberViewController::*action)()) {
    return [weak, action](Control&) {
      if (auto me = weak.lock()) ((*me).*action)();
    };
  };
  auto& root = *view();

  splashScreen_ = std::make_shared<ImageView>(KWLoginSplashImage::image());
  root.addSubview(splashScreen_);

  dismissButton_ = Button::make();
  dismissButton_->setImage(common->imgDelete());
  dismissButton_->setAccessibilityIdentifier(kDismissButtonID);
  dismissButton_->addTarget(weak, ControlEventTouchUpInside,
                            on(&KWLoginRememberViewController::dismissAuthorization));
  root.addSubview(dismissButton_);

  scrollView_ = std::make_shared<ScrollView>();
  root.addSubview(scrollView_);
  scrollContainer_ = std::make_shared<View>();
  scrollView_->addSubview(scrollContainer_);

  avatarContainer_ = std::make_shared<View>();
  scrollContainer_->addSubview(avatarContainer_);
  avatarView_ = KWAvatarView::create({0, 0, 99, 99});
  avatarView_->setShowBorder(true);
  avatarView_->setSingleBorderColor(common->separatorColor());
  avatarView_->setSingleBorderWidth(KWTheme::pixel());
  avatarView_->setShouldNavigateToProfile(false);
  avatarContainer_->addSubview(avatarView_);
  logoView_ = std::make_shared<ImageView>(ImageAssets::shared().named("loginLogo"));
  logoView_->setContentMode(ContentMode::Center);
  avatarContainer_->addSubview(logoView_);

  textfieldContainers_ = std::make_shared<View>();
  scrollContainer_->addSubview(textfieldContainers_);
  backButton_ = Button::make();
  if (auto arrow = ImageAssets::shared().named("arrow_arrowSmallLeft_white"))
    backButton_->setImage(arrow->withRenderingMode(ImageRenderingMode::AlwaysTemplate));
  backButton_->setTitle(kwPhraseOf(context_, "ky_bt_back"));
  backButton_->titleLabel()->setFont(KWTheme::fontOfSize(12));
  backButton_->setTitleColor(common->primaryLighterTextColor());
  backButton_->setTintColor(common->primaryLighterTextColor());
  backButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
  backButton_->setAccessibilityIdentifier(kBackButtonID);
  backButton_->addTarget(weak, ControlEventTouchUpInside,
                         on(&KWLoginRememberViewController::didTapBackButton));
  textfieldContainers_->addSubview(backButton_);
  mobileView_ = KWLoginMobileView::create();
  mobileView_->setDelegate(self);
  textfieldContainers_->addSubview(mobileView_);
  usernameView_ = KWLoginUsernameView::create();
  usernameView_->setDelegate(self);
  textfieldContainers_->addSubview(usernameView_);
  passwordView_ = KWLoginPasswordView::create();
  passwordView_->setDelegate(self);
  textfieldContainers_->addSubview(passwordView_);

  actionButtonContainers_ = std::make_shared<View>();
  scrollContainer_->addSubview(actionButtonContainers_);
  btnLogin_ = Button::make();
  btnLogin_->setTitle(kwPhraseOf(context_, "ky_bt_login"));
  btnLogin_->setTitleColor(Color::whiteColor());
  btnLogin_->titleLabel()->setFont(KWTheme::fontOfSize(14));
  btnLogin_->setBackgroundImage(KWTheme::imageForColor(hexColor("#eb3737")));
  btnLogin_->layer()->setCornerRadius(22);
  btnLogin_->setClipsToBounds(true);
  btnLogin_->setAccessibilityIdentifier(kLoginButtonID);
  btnLogin_->addTarget(weak, ControlEventTouchUpInside, on(&KWLoginRememberViewController::didTapLogin));
  actionButtonContainers_->addSubview(btnLogin_);
  forgotPasswordButton_ = Button::make();
  forgotPasswordButton_->setTitle(kwPhraseOf(context_, "ky_label_forgot_password"));
  forgotPasswordButton_->titleLabel()->setFont(KWTheme::fontOfSize(12));
  forgotPasswordButton_->setTitleColor(common->primaryLighterTextColor());
  forgotPasswordButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
  forgotPasswordButton_->setAccessibilityIdentifier(kForgotButtonID);
  forgotPasswordButton_->addTarget(weak, ControlEventTouchUpInside,
                                   on(&KWLoginRememberViewController::didTapForgotPassword));
  actionButtonContainers_->addSubview(forgotPasswordButton_);
  loginAsGuestButton_ = Button::make();
  loginAsGuestButton_->setTitle(kwPhraseOf(context_, "ky_login_guest"));
  loginAsGuestButton_->titleLabel()->setFont(KWTheme::fontOfSize(12));
  loginAsGuestButton_->setTitleColor(common->primaryLighterTextColor());
  loginAsGuestButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Right);
  loginAsGuestButton_->setAccessibilityIdentifier(kGuestButtonID);
  loginAsGuestButton_->addTarget(weak, ControlEventTouchUpInside,
                                 on(&KWLoginRememberViewController::didTapGuestLogin));
  actionButtonContainers_->addSubview(loginAsGuestButton_);
  fbButton_ = Button::make();
  KWThemeRoundActionButton::themeActionButton(*fbButton_, hexColor("#5077d1"), hexColor("#5077d1"),
                                              2 * KWTheme::pixel(), std::nullopt);
  fbButton_->setTitle(kwPhraseOf(context_, "ky_label_login_with_fb"));
  fbButton_->setAccessibilityIdentifier(kFacebookButtonID);
  fbButton_->addTarget(weak, ControlEventTouchUpInside, on(&KWLoginRememberViewController::didTapFBLogin));
  actionButtonContainers_->addSubview(fbButton_);

  signupButton_ = Button::make();
  AttributedString signup;
  TextAttributes lead;
  lead.font = KWTheme::fontOfSize(14);
  lead.foregroundColor = common->primaryLighterTextColor();
  signup.append(AttributedString(kwPhraseOf(context_, "ky_no_account") + " ", lead));
  TextAttributes link;
  link.font = KWTheme::fontOfSize(14);
  link.foregroundColor = hexColor("#e72f2f");
  link.underline = UnderlineStyle::Single;
  signup.append(AttributedString(kwPhraseOf(context_, "ky_title_signup"), link));
  signupButton_->setAttributedTitle(signup);
  signupButton_->setAccessibilityIdentifier(kSignupButtonID);
  signupButton_->addTarget(weak, ControlEventTouchUpInside, on(&KWLoginRememberViewController::didTapSignup));
  scrollContainer_->addSubview(signupButton_);

  rememberTableView_ = std::make_shared<TableView>(TableViewStyle::Plain);
  rememberTableView_->setBackgroundColor(common->bgColor());
  rememberTableView_->layer()->setBorderColor(common->separatorColor());
  rememberTableView_->setTableFooterView(std::make_shared<View>());
  rememberTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
  rememberTableView_->setAccessibilityIdentifier(kRememberTableID);
  scrollContainer_->addSubview(rememberTableView_);
}

// --- Entrance ----------------------------------------------------------------------------

void KWLoginRememberViewController::prepareForInitialStep() {
  const int s = initialStep_;
  if (s == 1) {
    layoutSplashScreen();
  } else if (s >= 2 && s <= 4) {
    splashScreen_->removeFromSuperview();
    layoutClearSplashScreen();
    if (s >= 3) layoutEnterTextViews();
    if (s == 4) layoutEnterRest();
  }
}

void KWLoginRememberViewController::setAnimationSteps(int n) {
  animationSteps_ = n;
  auto weak = platform::weakSelf(this);
  auto& root = *view();
  switch (n) {
    case 0:
      root.setNeedsLayout();
      root.layoutIfNeeded();
      setAnimationSteps(1);
      break;
    case 1:
      View::animate(
          0.4, [this] { splashScreen_->setAlpha(0); },
          [weak](bool) {
            auto me = weak.lock();
            if (!me) return;
            me->splashScreen_->removeFromSuperview();
            me->view()->setNeedsLayout();
            me->view()->layoutIfNeeded();
            me->setAnimationSteps(2);
          });
      break;
    case 2:
    case 3:
      View::animateWithSpring(
          n == 2 ? 0.35 : 0.75, 0, 0.8, 0,
          [weak] {
            if (auto me = weak.lock()) {
              me->view()->setNeedsLayout();
              me->view()->layoutIfNeeded();
            }
          },
          [weak, n](bool) {
            if (auto me = weak.lock()) me->setAnimationSteps(n + 1);
          });
      break;
    case 4:
      // The entrance is over: the next layout pass places the account list
      // (layoutDone). Without it the list kept the zero frame it was made
      // with until something else laid the screen out, and opening it showed
      // nothing.
      root.setNeedsLayout();
      break;
    default:
      break;
  }
}

void KWLoginRememberViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  runLayoutForStep();
}

void KWLoginRememberViewController::runLayoutForStep() {
  switch (animationSteps_) {
    case 0:
      layoutSplashScreen();
      break;
    case 1:
      layoutClearSplashScreen();
      break;
    case 2:
      layoutEnterTextViews();
      break;
    case 3:
      layoutEnterRest();
      break;
    case 4:
      layoutDone();
      break;
    default:
      break;
  }
}

void KWLoginRememberViewController::layoutSplashScreen() {
  splashScreen_->setFrame(view()->bounds());
}

void KWLoginRememberViewController::layoutClearSplashScreen() {
  const Rect b = view()->bounds();
  const double W = b.width(), H = b.height();
  const double A = avatarAreaRequiredHeight(), F = textFieldAreaHeight(), B = actionButtonAreaHeight();
  const double S = signupHeight();
  const double inner = W - 2 * kSideInset;
  scrollView_->setFrame(b);
  scrollView_->setContentSize(b.size);
  scrollContainer_->setFrame(b);
  avatarContainer_->setFrame({0, -A, W, A});
  avatarView_->setFrame({(W - 99) / 2, (A - 99) / 2, 99, 99});
  logoView_->setFrame(avatarView_->frame());
  textfieldContainers_->setFrame({kSideInset, H, inner, F});
  backButton_->setFrame({0, 0, inner, 10});
  usernameView_->setFrame({0, 25, inner, 45});
  passwordView_->setFrame({0, 85, inner, 45});
  mobileView_->setFrame(usernameView_->frame());
  actionButtonContainers_->setFrame({kSideInset, H, inner, B});
  btnLogin_->setFrame({0, 0, inner, 44});
  if (showLoginAsGuest_) {
    loginAsGuestButton_->setHidden(false);
    forgotPasswordButton_->setFrame({0, 58, inner / 2, 12});
    forgotPasswordButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    loginAsGuestButton_->setFrame({inner / 2, 58, inner / 2, 12});
  } else {
    loginAsGuestButton_->setHidden(true);
    forgotPasswordButton_->setFrame({0, 58, inner, 12});
    forgotPasswordButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Center);
  }
  const double G = KWScale::screenType() == 0 ? 14 : 42;
  fbButton_->setFrame({0, 70 + G, inner, 44});
  signupButton_->setFrame({0, H, W, S});
}

void KWLoginRememberViewController::layoutEnterTextViews() {
  const Rect b = view()->bounds();
  textfieldContainers_->setFrame(
      {kSideInset, avatarAreaRequiredHeight() + statusBarHeight(), b.width() - 2 * kSideInset, 130});
}

void KWLoginRememberViewController::layoutEnterRest() {
  const Rect b = view()->bounds();
  const double H = b.height(), T = statusBarHeight();
  const double A = avatarAreaRequiredHeight(), B = actionButtonAreaHeight(), S = signupHeight();
  avatarContainer_->setFrame({0, T, b.width(), A});
  const double inputBottom = textfieldContainers_->frame().maxY();
  const double gap = std::clamp((H - inputBottom - B - S) / 2, 15.0, 30.0);
  Rect buttons = actionButtonContainers_->frame();
  actionButtonContainers_->setFrame({buttons.x(), inputBottom + gap, buttons.width(), buttons.height()});
  Rect signup = signupButton_->frame();
  signupButton_->setFrame({signup.x(), H - S, signup.width(), signup.height()});
  if (auto dismiss = dismissButton()) {
    auto image = dismiss->image(ControlStateNormal);
    const Size size = image ? image->size() : Size{0, 0};
    dismiss->setFrame({b.width() - size.width - kSideInset, T + 20, size.width, size.height});
    view()->bringSubviewToFront(dismiss.get());
  }
}

void KWLoginRememberViewController::layoutDone() {
  const double px = KWTheme::pixel();
  const double top = usernameView_->frame().maxY() + textfieldContainers_->frame().y();
  const double width = textfieldContainers_->frame().width();
  const double x = (scrollContainer_->bounds().width() - width) / 2;
  if (state_ == 1 || state_ == 3) {
    rememberTableView_->setFrame({x, top - px, width, rememeberTableViewHeight()});
    rememberTableView_->layer()->setBorderWidth(px);
  } else if (state_ == 0 || state_ == 2) {
    rememberTableView_->setFrame({x, top, width, 0});
    rememberTableView_->layer()->setBorderWidth(0);
  }
}

// --- Pages, selection and the list --------------------------------------------------------

void KWLoginRememberViewController::setType(int t) {
  type_ = t;
  auto manager = rememberManager();
  std::optional<KWLoginRememberItem> entry;
  if (t == TypeAccount) {
    showPhonePageEnabled(false);
    if (manager) entry = manager->firstUsernameItem();
  } else if (t == TypeMobile) {
    showPhonePageEnabled(true);
    if (manager) entry = manager->firstMobileNumberItem();
  }
  const bool selected = entry.has_value();
  setSelectedItem(std::move(entry));
  setState(selected ? 2 : 0);
  refreshArrowState();
  rebuildDatasource();
}

void KWLoginRememberViewController::rebuildDatasource() {
  rememberDatasource_ = KWLoginRememberDatasource::create(rememberTableView_, rememberManager());
  rememberDatasource_->setDelegate(platform::sharedSelf(this));
  rememberDatasource_->buildElements();
  rememberTableView_->reloadData();
}

void KWLoginRememberViewController::showPhonePageEnabled(bool mobile) {
  backButton_->setHidden(!mobile);
  mobileView_->setHidden(!mobile);
  usernameView_->setHidden(mobile);
  if (mobileView_->isHidden()) mobileView_->resignFirstResponder();
  if (usernameView_->isHidden()) usernameView_->resignFirstResponder();
  setState(0);
  passwordView_->setText("");
}

void KWLoginRememberViewController::setSelectedItem(std::optional<KWLoginRememberItem> item) {
  selectedItem_ = std::move(item);
  if (selectedItem_) avatarView_->setUser(std::make_shared<KWLoginRememberAvatarUser>(*selectedItem_));
  passwordView_->setText("");
  if (!selectedItem_) {
    usernameView_->setText("");
    mobileView_->setText("");
  }
}

void KWLoginRememberViewController::setState(int s) {
  state_ = s;
  refreshArrowState();
  if (s < 0 || s > 3) return;
  const bool shown = s >= 2;
  const bool expand = s == 1 || s == 3;
  avatarView_->setHidden(!shown);
  logoView_->setHidden(shown);
  if (expand) collapseKeyboards();
  expandList(expand);
  if (shown && selectedItem_) {
    mobileView_->setText(selectedItem_->mobileNumber);
    usernameView_->setText(selectedItem_->username.value_or(""));
    if (!selectedItem_->mobileCountry.empty())
      mobileView_->setItem(KWCountryPhoneCodeItem::withCountryCode(selectedItem_->mobileCountry));
  }
}

void KWLoginRememberViewController::expandList(bool expand) {
  const Rect f = rememberTableView_->frame();
  const double height = expand ? rememeberTableViewHeight() : 0;
  std::weak_ptr<TableView> table = rememberTableView_;
  View::animate(0.3, [table, f, height] {
    if (auto t = table.lock()) t->setFrame({f.x(), f.y(), f.width(), height});
  });
}

void KWLoginRememberViewController::refreshArrowState() {
  auto manager = rememberManager();
  const bool remembered = manager && !manager->uidToRememberItem().empty();
  const int arrow = !remembered ? 0 : (state_ == 1 || state_ == 3) ? 2 : 1;
  usernameView_->setArrowState(arrow);
  mobileView_->setState(arrow);
}

int KWLoginRememberViewController::typeFromItem(const KWLoginRememberItem& item) {
  return !item.mobileCountryCode.empty() && !item.mobileNumber.empty() ? TypeMobile : TypeAccount;
}

std::string KWLoginRememberViewController::username() const {
  return usernameView_->text();
}

void KWLoginRememberViewController::setUsername(const std::string& text) {
  usernameView_->setText(text);
  usernameViewDidChangeText(*usernameView_, text);
}

std::string KWLoginRememberViewController::password() const {
  return passwordView_->text();
}
void KWLoginRememberViewController::setPassword(const std::string& text) {
  passwordView_->setText(text);
}

void KWLoginRememberViewController::collapseKeyboards() {
  usernameView_->resignFirstResponder();
  passwordView_->resignFirstResponder();
}

// --- Callbacks of the rows, the list and the recognizers -------------------------------------

bool KWLoginRememberViewController::usernameViewShouldReturn(KWLoginUsernameView&) {
  passwordView_->becomeFirstResponder();
  return true;
}

void KWLoginRememberViewController::usernameViewDidTapArrow(KWLoginUsernameView&) {
  static constexpr int kToggled[] = {1, 0, 3, 2};
  if (state_ >= 0 && state_ <= 3) setState(kToggled[state_]);
}

void KWLoginRememberViewController::mobileViewDidTapMenuButton(KWLoginMobileView&) {
  usernameViewDidTapArrow(*usernameView_);
}

void KWLoginRememberViewController::usernameViewDidChangeText(KWLoginUsernameView&, const std::string& text) {
  auto manager = rememberManager();
  auto entry = manager ? manager->itemForUsername(text) : std::nullopt;
  if (entry) {
    setSelectedItem(std::move(entry));
    setState(2);
  } else {
    setState(0);
  }
}

void KWLoginRememberViewController::usernameViewDidEndEditingText(KWLoginUsernameView&,
                                                                  const std::string& text) {
  const bool digits =
      !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) return;
  setType(TypeMobile);
  mobileView_->setText(text);
}

void KWLoginRememberViewController::mobileViewDidChangeText(KWLoginMobileView& mobile,
                                                            const std::string& text) {
  auto manager = rememberManager();
  auto entry = manager ? manager->itemForMobileCountryCode(mobile.mobileCountryCode(), text) : std::nullopt;
  if (entry) {
    setSelectedItem(std::move(entry));
    setState(2);
  } else {
    setState(0);
  }
}

void KWLoginRememberViewController::datasourceDidSelectItem(KWLoginRememberDatasource&,
                                                            const KWLoginRememberItem& item) {
  const int type = typeFromItem(item);
  if (type != type_) setType(type);
  setSelectedItem(item);
  setState(2);
}

void KWLoginRememberViewController::datasourceDidClearItem(KWLoginRememberDatasource&,
                                                           const KWLoginRememberItem& item) {
  auto manager = rememberManager();
  if (manager) manager->removeRememberItemForUID(item.userId);
  if (rememberDatasource_) rememberDatasource_->refresh();
  refreshArrowState();
  if (selectedItem_ && selectedItem_->username == item.username) {
    const bool remain = manager && !manager->uidToRememberItem().empty();
    selectedItem_.reset();
    setSelectedItem(std::nullopt);
    setState(remain ? 1 : 0);
  }
  view()->setNeedsLayout();
}

bool KWLoginRememberViewController::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
  if (&recognizer != tapGesture_.get()) return true;
  if (state_ == 0 || state_ == 2) return true;
  if (state_ == 1 || state_ == 3) {
    const Point p = recognizer.locationInView(scrollContainer_.get());
    const Rect list = rememberTableView_->frame();
    const bool inside = p.x >= list.minX() && p.x < list.maxX() && p.y >= list.minY() && p.y < list.maxY();
    return !inside;
  }
  return true;
}

void KWLoginRememberViewController::didTapBackButton() {
  setType(TypeAccount);
}

void KWLoginRememberViewController::didTapBlank() {
  collapseKeyboards();
}

}  // namespace tolvan
